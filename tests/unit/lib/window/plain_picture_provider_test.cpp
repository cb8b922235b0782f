#include "lib/window/plain_picture_provider.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <string>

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

// Asked for another size, a picture comes drawn at it: laid on a background one pixel to a pixel, it shows the very
// pixels the picture of its own size showed, drawn smoothed at that size on every frame.
TEST(PlainPictureProvider, GivesAPictureAtTheRequestedSizeAsItWouldBeDrawnThere)
{
    lib::PlainPictureProvider provider;
    for (const QSize wanted : {QSize(186, 31), QSize(372, 62), QSize(50, 80)}) {
        for (const char* name : {"wordmark-glow", "wordmark-outline"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(wanted.width()));
            const QString id = QString::fromLatin1(name);
            QSize size;
            const QImage served = provider.requestImage(id, &size, wanted);
            EXPECT_EQ(served.size(), wanted);
            EXPECT_EQ(size, lib::PlainPictureProvider::picture(id).size()) << "the picture's own size is reported";
            const auto on_background = [&](const QImage& picture, bool scale) {
                QImage shown(wanted, QImage::Format_ARGB32_Premultiplied);
                shown.fill(QColor(20, 120, 60));
                QPainter painter(&shown);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                const QPixmap pixmap = QPixmap::fromImage(picture);
                if (scale)
                    painter.drawPixmap(QRectF(shown.rect()), pixmap, QRectF(pixmap.rect()));
                else
                    painter.drawPixmap(0, 0, pixmap);
                return shown;
            };
            EXPECT_TRUE(on_background(served, false) == on_background(lib::PlainPictureProvider::picture(id), true));
        }
    }
    QSize size;
    EXPECT_EQ(provider.requestImage(QStringLiteral("wordmark-glow"), &size, QSize(-1, -1)).size(), size)
        << "no size asked for: the picture's own";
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
