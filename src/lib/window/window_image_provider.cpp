#include "lib/window/window_image_provider.h"

#include <QMutexLocker>

namespace lib
{

WindowImageProvider::WindowImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString WindowImageProvider::store(const QString& name, const QImage& image)
{
    QMutexLocker locker(&m_lock);
    if (image.isNull()) {
        m_images.remove(name);
        return {};
    }
    m_images.insert(name, image);
    return QStringLiteral("image://window/%1?%2").arg(name).arg(++m_serial);
}

QImage WindowImageProvider::image(const QString& name) const
{
    QMutexLocker locker(&m_lock);
    return m_images.value(name);
}

QImage WindowImageProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size)
{
    QImage found = image(id.section(QLatin1Char('?'), 0, 0));
    if (size)
        *size = found.size();
    if (!found.isNull() && requested_size.isValid() && !requested_size.isEmpty())
        found = found.scaled(requested_size, Qt::KeepAspectRatio, Qt::FastTransformation);
    return found;
}

} // namespace lib
