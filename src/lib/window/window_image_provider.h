#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

namespace lib
{

/// Serves a window's image properties to QML as "image://window/<property>?<serial>" addresses; a new serial per
/// change makes the QML image reload.
class WindowImageProvider final : public QQuickImageProvider
{
public:
    WindowImageProvider();

    /// Stores the image and gives the address to put into the property; an empty image gives the empty text.
    [[nodiscard]] QString store(const QString& name, const QImage& image);
    [[nodiscard]] QImage image(const QString& name) const;

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;

private:
    // The QML image loader may ask from its own thread.
    mutable QMutex m_lock;
    QHash<QString, QImage> m_images;
    quint64 m_serial = 0;
};

} // namespace lib
