#include "lib/window/plain_png.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

QByteArray big_endian(std::uint32_t value)
{
    char bytes[4];
    qToBigEndian<std::uint32_t>(value, bytes);
    return QByteArray(bytes, 4);
}

/// A chunk with a zero check sum: the reader under test does not check it.
QByteArray chunk(const char* type, const QByteArray& data)
{
    return big_endian(static_cast<std::uint32_t>(data.size())) + QByteArray(type, 4) + data + big_endian(0);
}

QByteArray header(std::uint32_t width, std::uint32_t height, char depth = 8, char colour_type = 6, char interlace = 0)
{
    QByteArray data = big_endian(width) + big_endian(height);
    data += QByteArray(1, depth) + QByteArray(1, colour_type) + QByteArray(2, '\0') + QByteArray(1, interlace);
    return data;
}

/// A PNG file the way the build writes them: the rows (filter byte, then RGBA pixels) packed in one IDAT.
QByteArray png_file(const QByteArray& head, const QByteArray& rows, const QByteArray& extra_chunks = {})
{
    const QByteArray packed = qCompress(rows).mid(4); // qCompress puts the unpacked size first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", head) + extra_chunks + chunk("IDAT", packed)
        + chunk("IEND", {});
}

/// Two by one: opaque red, then half-transparent green.
QByteArray two_pixel_rows(char filter = 0)
{
    return QByteArray(1, filter) + QByteArray("\xff\x00\x00\xff\x00\xff\x00\x80", 8);
}

/// `file` with its IDAT chunk's length made larger than what follows it.
QByteArray data_chunk_longer_than_the_file(QByteArray file)
{
    const qsizetype type_at = file.indexOf("IDAT");
    const QByteArray length = big_endian(static_cast<std::uint32_t>(file.size()));
    file.replace(type_at - 4, 4, length);
    return file;
}

} // namespace

TEST(PlainPng, TheProgramIconReadsAsQtsReaderReadsIt)
{
    QFile file(QStringLiteral(":/zorvik/program-icon.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage plain = lib::read_plain_png(bytes);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.size(), QSize(256, 256));

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, QByteArrayLiteral("png"));
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(plain.format(), read.format());
    EXPECT_TRUE(plain == read) << "the pixels differ from the PNG reader's";
}

TEST(PlainPng, KeepsStraightAlphaPixels)
{
    const QImage image = lib::read_plain_png(png_file(header(2, 1), two_pixel_rows()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 255, 0, 128));
}

TEST(PlainPng, OtherOrDamagedFilesGiveANullImage)
{
    const QByteArray good = png_file(header(2, 1), two_pixel_rows());
    struct Case {
        std::string name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a PNG", QByteArray("GIF89a not a png at all")},
        {"cut short", good.left(good.size() - 20)},
        {"no end chunk", good.left(good.size() - 12)},
        {"a header chunk longer than the file", good.left(8) + big_endian(100000) + good.mid(12)},
        // The reader takes the data chunk's bytes as they stand: a length past the end would read beyond the file.
        {"a data chunk longer than the file", data_chunk_longer_than_the_file(good)},
        // The end chunk's data is never read, so only its length tells that the file was cut short.
        {"an end chunk longer than the file",
            good.left(good.size() - 12) + big_endian(100000) + "IEND" + big_endian(0)},
        {"16-bit samples", png_file(header(2, 1, 16), two_pixel_rows())},
        {"RGB without alpha", png_file(header(2, 1, 8, 2), two_pixel_rows())},
        {"interlaced", png_file(header(2, 1, 8, 6, 1), two_pixel_rows())},
        {"a filtered row", png_file(header(2, 1), two_pixel_rows(1))},
        {"too few rows", png_file(header(2, 2), two_pixel_rows())},
        {"too wide to be real", png_file(header(100000, 1), two_pixel_rows())},
        {"a palette chunk", png_file(header(2, 1), two_pixel_rows(), chunk("PLTE", QByteArray(3, '\0')))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(lib::read_plain_png(c.bytes).isNull());
    }
    // An ancillary chunk says nothing about the pixels and is passed over.
    EXPECT_FALSE(lib::read_plain_png(png_file(header(2, 1), two_pixel_rows(), chunk("tEXt", "Comment\0x"))).isNull());
}
