#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace lib
{

/// Serves the build's own pictures to QML as "image://plain/<name>" addresses: the plain PNG file ":/zorvik/<name>.png"
/// read with read_plain_png, so the first picture a page shows does not make an image reader load every image-format
/// plugin. Qt's PNG reader is the fallback for a file that is not plain. A name is letters, digits and dashes only;
/// any other name, or a missing file, gives a null image. Asked for another size, it gives the picture drawn smoothed
/// at that size.
class PlainPictureProvider final : public QQuickImageProvider
{
public:
    PlainPictureProvider();

    /// The picture of that name as QML's image loader gives it from its file.
    [[nodiscard]] static QImage picture(const QString& name);

    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
};

} // namespace lib
