#include "lib/shares_side_windows/activity_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace lib
{

namespace
{

constexpr int picture_side = 256;

QImage draw_activity_picture(int phase)
{
    QImage image(picture_side, picture_side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5f, 0xbf, 0x7f), 12));
    painter.setBrush(QColor(0x1f, 0x5e, 0x35));
    painter.drawRoundedRect(QRectF(8, 8, picture_side - 16, picture_side - 16), 44, 44);

    const bool idle = phase < 1 || phase > 3;
    const QColor idle_colour(0x8f, 0xe0, 0xa8);
    const QColor lit_colour(0xea, 0xff, 0xf0);
    const QColor dim_colour(0x3f, 0x8f, 0x5a);
    constexpr std::array<qreal, 3> centres{76, 128, 180};
    for (int chevron = 0; chevron < 3; ++chevron) {
        const QColor colour = idle ? idle_colour : (chevron + 1 == phase ? lit_colour : dim_colour);
        QPainterPath path;
        path.moveTo(centres[chevron] - 18, 84);
        path.lineTo(centres[chevron] + 22, 128);
        path.lineTo(centres[chevron] - 18, 172);
        painter.setPen(QPen(colour, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    return image;
}

} // namespace

QImage activity_picture(int phase)
{
    static const std::array<QImage, 4> pictures{draw_activity_picture(0),
        draw_activity_picture(1),
        draw_activity_picture(2),
        draw_activity_picture(3)};
    return pictures[phase >= 1 && phase <= 3 ? phase : 0];
}

ActivityPictureProvider::ActivityPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage ActivityPictureProvider::requestImage(const QString& id, QSize* size, const QSize& requested_size)
{
    const QString prefix = QStringLiteral("activity/");
    const int phase = id.startsWith(prefix) ? id.mid(prefix.size()).toInt() : 0;
    QImage picture = activity_picture(phase);
    if (requested_size.isValid() && !requested_size.isEmpty())
        picture = picture.scaled(requested_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = picture.size();
    return picture;
}

} // namespace lib
