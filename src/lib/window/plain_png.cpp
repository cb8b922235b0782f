#include "lib/window/plain_png.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace lib
{

namespace
{

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype signature_size = 8;
constexpr std::uint32_t largest_side = 4096;

std::uint32_t read_u32(const char* at)
{
    return qFromBigEndian<std::uint32_t>(at);
}

} // namespace

QImage read_plain_png(const QByteArray& bytes)
{
    if (bytes.size() < signature_size || std::memcmp(bytes.constData(), signature, signature_size) != 0)
        return {};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool header_read = false;
    bool ended = false;
    QByteArray packed;
    qsizetype at = signature_size;
    while (!ended) {
        // Length and type, the data, and the check sum.
        if (bytes.size() - at < 12)
            return {};
        const std::uint32_t length = read_u32(bytes.constData() + at);
        if (length > static_cast<std::uint64_t>(bytes.size() - at - 12))
            return {};
        const QByteArray type = bytes.mid(at + 4, 4);
        const char* data = bytes.constData() + at + 8;
        if (type == "IHDR") {
            // Width, height, bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlacing.
            if (length != 13 || header_read)
                return {};
            width = read_u32(data);
            height = read_u32(data + 4);
            if (width == 0 || height == 0 || width > largest_side || height > largest_side || data[8] != 8
                || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return {};
            header_read = true;
        } else if (type == "IDAT") {
            if (!header_read)
                return {};
            packed.append(data, static_cast<qsizetype>(length));
        } else if (type == "IEND") {
            ended = true;
        } else if ((type.at(0) & 0x20) == 0) {
            // A critical chunk this reader does not know (a palette, say) may change the pixels.
            return {};
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    if (!header_read || packed.isEmpty())
        return {};

    // Unpacked a row at a time straight into the picture: unpacking the whole stream first would touch a second
    // picture-sized buffer.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const std::size_t row_bytes = 1 + static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> row(row_bytes);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    bool sound = true;
    int status = Z_OK;
    for (std::uint32_t y = 0; sound && y < height; ++y) {
        stream.next_out = row.data();
        stream.avail_out = static_cast<uInt>(row_bytes);
        while (stream.avail_out > 0 && status == Z_OK)
            status = inflate(&stream, Z_NO_FLUSH);
        // The last row may end the stream; any other end, an error or a filtered row is not the plain kind.
        sound = stream.avail_out == 0 && (status == Z_OK || (status == Z_STREAM_END && y + 1 == height)) && row[0] == 0;
        if (!sound)
            break;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* pixel = row.data() + 1 + static_cast<std::size_t>(x) * 4;
            line[x] = qRgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
    }
    // Nothing may follow the last row.
    if (sound && status == Z_OK) {
        unsigned char extra = 0;
        stream.next_out = &extra;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        sound = status == Z_STREAM_END && stream.avail_out == 1;
    }
    inflateEnd(&stream);
    if (!sound)
        return {};
    return image;
}

} // namespace lib
