#include "lib/window/plain_png.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>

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

    const qsizetype row_bytes = 1 + static_cast<qsizetype>(width) * 4;
    const qsizetype expected = row_bytes * static_cast<qsizetype>(height);
    // qUncompress takes the zlib stream behind the unpacked size, big-endian.
    char size_prefix[4];
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(expected), size_prefix);
    const QByteArray rows = qUncompress(QByteArray(size_prefix, 4) + packed);
    if (rows.size() != expected)
        return {};

    // Made in the reader's format at once: a conversion afterwards would need a second picture-sized buffer.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(rows.constData() + static_cast<qsizetype>(y) * row_bytes);
        if (row[0] != 0)
            return {};
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const uchar* pixel = row + 1 + static_cast<std::size_t>(x) * 4;
            line[x] = qRgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
    }
    return image;
}

} // namespace lib
