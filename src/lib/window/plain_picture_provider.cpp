#include "lib/window/plain_picture_provider.h"

#include "lib/window/plain_png.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace lib
{

namespace
{

bool plain_name(const QString& name)
{
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
}

} // namespace

PlainPictureProvider::PlainPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PlainPictureProvider::picture(const QString& name)
{
    if (!plain_name(name))
        return {};
    const QString path = QStringLiteral(":/zorvik/") + name + QStringLiteral(".png");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage plain = read_plain_png(file.readAll());
    if (!plain.isNull())
        return plain;
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage PlainPictureProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size)
{
    QImage found = picture(id);
    if (size)
        *size = found.size();
    if (found.isNull() || requested_size.isEmpty() || requested_size == found.size())
        return found;
    // Drawn at the requested size once, as the window's painter draws a smoothed picture of another size: its
    // pixels are those the picture of its own size showed, and no frame scales it again.
    QImage scaled(requested_size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(scaled.rect()),
        found.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QRectF(found.rect()));
    return scaled;
}

} // namespace lib
