#include "lib/window/plain_picture_provider.h"

#include <QImageReader>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

namespace
{

QImage read_with_qt(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    return reader.read();
}

} // namespace

// The map's wordmark pictures come through the provider with the very pixels QML's image loader reads from their files.
TEST(PlainPictureProvider, GivesTheBuildsPicturesAsTheirFilesRead)
{
    lib::PlainPictureProvider provider;
    for (const char* name : {"wordmark-glow", "wordmark-outline"}) {
        SCOPED_TRACE(name);
        QSize size;
        const QImage served = provider.requestImage(QString::fromLatin1(name), &size, QSize());
        ASSERT_FALSE(served.isNull());
        EXPECT_EQ(size, served.size());
        const QImage read = read_with_qt(QStringLiteral(":/zorvik/%1.png").arg(QLatin1String(name)));
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(served.format(), read.format());
        EXPECT_TRUE(served == read) << "the pixels differ from the PNG reader's";
    }
}

// Only a plain name of a built-in picture is served: no other folder, no other file kind, nothing missing.
TEST(PlainPictureProvider, ServesOnlyPlainNamesOfBuiltInPictures)
{
    const char* const refused[] = {"",
        "../zorvik/wordmark-glow",
        "folders/folder-64-green",
        "wordmark-glow.png",
        "wordmark glow",
        "/etc/passwd",
        "no-such-picture"};
    lib::PlainPictureProvider provider;
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        QSize size(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(name), &size, QSize()).isNull());
        EXPECT_FALSE(size.isValid() && !size.isEmpty());
    }
}
