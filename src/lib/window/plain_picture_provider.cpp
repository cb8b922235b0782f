#include "lib/window/plain_picture_provider.h"

#include "lib/window/plain_png.h"

#include <QFile>
#include <QImageReader>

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
    // Shown at its own size, as the picture file would be: a requested size is left to the image item.
    (void)requested_size;
    QImage found = picture(id);
    if (size)
        *size = found.size();
    return found;
}

} // namespace lib
