#include "lib/map/map_still_pictures.h"

#include "lib/map/image_node.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lib
{

namespace
{

constexpr double backdrop_corner_radius = 6;
constexpr int orbit_count = 4;
const QColor orbit_outline(0x8f, 0xe6, 0xa3, 0x55);
const QColor orbit_fill(0xff, 0xff, 0xff, 0x0c);

// The rounded box from (0, 0) to (w, h), from the top edge's left end clockwise, as the background's path runs.
QPainterPath rounded_backdrop_path(double w, double h, double r)
{
    QPainterPath path;
    path.moveTo(r, 0);
    path.lineTo(w - r, 0);
    path.arcTo(QRectF(w - 2 * r, 0, 2 * r, 2 * r), 90, -90);
    path.lineTo(w, h - r);
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(0, r);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

MapStillPicture::MapStillPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    connect(this, &QQuickItem::widthChanged, this, &MapStillPicture::changed);
    connect(this, &QQuickItem::heightChanged, this, &MapStillPicture::changed);
}

bool MapStillPicture::in_star_field() const
{
    return m_in_star_field;
}

void MapStillPicture::set_in_star_field(bool in_star_field)
{
    if (m_in_star_field == in_star_field)
        return;
    m_in_star_field = in_star_field;
    update();
    Q_EMIT in_star_field_changed();
}

void MapStillPicture::changed()
{
    m_stale = true;
    update();
    Q_EMIT picture_changed();
}

QImage MapStillPicture::picture()
{
    QQuickWindow* shown_in = window();
    if (!shown_in || width() <= 0 || height() <= 0)
        return {};
    const double ratio = std::max(shown_in->effectiveDevicePixelRatio(), 1.0);
    const QSize size(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (!m_stale && m_picture.size() == size && m_picture.devicePixelRatio() == ratio)
        return m_picture;
    m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (m_picture.isNull())
        return {};
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    draw(m_picture);
    m_stale = false;
    return m_picture;
}

QSGNode* MapStillPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    if (m_in_star_field) {
        delete old;
        return nullptr;
    }
    const qint64 shown = m_picture.cacheKey();
    const QImage picture = this->picture();
    if (old && !picture.isNull() && picture.cacheKey() == shown)
        return old;
    return PictureNode::show(window(), old, picture);
}

MapBackdropPicture::MapBackdropPicture(QQuickItem* parent)
    : MapStillPicture(parent)
{
    connect(this, &MapBackdropPicture::look_changed, this, &MapBackdropPicture::changed);
}

void MapBackdropPicture::draw(QImage& image) const
{
    const double w = width();
    const double h = height();
    if (w <= 2 * backdrop_corner_radius || h <= 2 * backdrop_corner_radius)
        return;
    QRadialGradient gradient(QPointF(w / 2, h / 2), std::hypot(w, h) / 2, QPointF(w / 2, h / 2), 0);
    gradient.setColorAt(0, m_inner);
    gradient.setColorAt(m_middle_at, m_middle);
    gradient.setColorAt(1, m_outer);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(rounded_backdrop_path(w, h, backdrop_corner_radius));
}

void draw_map_orbits(QPainter& painter, const QSizeF& canvas, const QPointF& centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen outline(orbit_outline, 1);
    outline.setCapStyle(Qt::FlatCap);
    outline.setJoinStyle(Qt::MiterJoin);
    outline.setMiterLimit(4);
    const QPointF middle(canvas.width() * centre.x(), canvas.height() * centre.y() + 10);
    for (int number = 1; number <= orbit_count; ++number) {
        // The orbit's box less its outline's width, with one scale for both sides, centred in the box.
        const double box_w = 230.0 * number;
        const double box_h = 140.0 * number;
        const double scale = std::min((box_w - 1) / box_w, (box_h - 1) / box_h);
        const QSizeF size(box_w * scale, box_h * scale);
        painter.setPen(outline);
        painter.setBrush(number == 1 ? QBrush(orbit_fill) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size));
    }
    painter.restore();
}

} // namespace lib
