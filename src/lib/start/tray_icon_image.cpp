#include "lib/start/tray_icon_image.h"

#include "core/looks/tray_picture.h"

#include <QImage>
#include <QPixmap>

namespace lib
{

std::optional<QIcon> map_layout_refresh(bool alert)
{
    const core::TrayPicture pixels = core::tray_picture_pixels(alert);
    // copy() detaches the image from the local buffer.
    const QImage image = QImage(pixels.data(),
        core::tray_picture_size,
        core::tray_picture_size,
        core::tray_picture_size * 4,
        QImage::Format_RGBA8888)
                             .copy();
    if (image.isNull())
        return std::nullopt;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return std::nullopt;
    return QIcon(pixmap);
}

} // namespace lib
