#include "lib/map/stroke_painter.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lib
{

namespace
{

// Each of the four channels of `x` times `a` / 255, rounded as Qt's raster engine rounds it.
QRgb byte_mul(QRgb x, unsigned a)
{
    unsigned red_blue = (x & 0xff00ffU) * a;
    red_blue = ((red_blue + ((red_blue >> 8) & 0xff00ffU) + 0x800080U) >> 8) & 0xff00ffU;
    unsigned alpha_green = ((x >> 8) & 0xff00ffU) * a;
    alpha_green = (alpha_green + ((alpha_green >> 8) & 0xff00ffU) + 0x800080U) & 0xff00ff00U;
    return alpha_green | red_blue;
}

// `value`, a whole number already, kept between `low` and `high`.
int clamped(double value, int low, int high)
{
    if (!(value > low))
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}

bool has_place(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

StrokePainter::StrokePainter(QImage& image)
    : m_image(image)
    , m_painter(&image)
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setBrush(Qt::NoBrush);
}

void StrokePainter::set_transform(const QTransform& transform)
{
    m_transform = transform;
    m_painter.setTransform(transform);
    if (m_scratch_painter.isActive())
        m_scratch_painter.setTransform(transform);
}

void StrokePainter::stroke(const QPolygonF& points, const QPen& pen)
{
    if (points.size() < 2)
        return;
    QPainterPath path(points.first());
    for (qsizetype k = 1; k < points.size(); ++k)
        path.lineTo(points[k]);
    const bool solid = pen.brush().style() == Qt::SolidPattern;
    const int alpha = pen.color().alpha();
    if (solid && alpha == 0)
        return;
    // How far the transform can stretch a length, and the pen's width in the image's pixels at most.
    const QTransform device = m_painter.deviceTransform();
    const double scale = std::sqrt(device.m11() * device.m11() + device.m12() * device.m12()
        + device.m21() * device.m21() + device.m22() * device.m22());
    const double width = pen.isCosmetic() ? std::max(pen.widthF(), 1.0) * std::max(scale, 1.0) : pen.widthF() * scale;
    // The engine blends an opaque colour on this thread already. A gradient, a line with no place, and a line about a
    // pixel wide, whose pixels the engine may blend twice where its segments meet, are left to it.
    const bool thin = pen.isCosmetic() ? pen.widthF() < 2 : width < 2;
    if (!solid || alpha == 255 || thin || !std::all_of(points.cbegin(), points.cend(), has_place)
        || m_image.format() != QImage::Format_ARGB32_Premultiplied || !start_scratch()) {
        m_painter.setPen(pen);
        m_painter.drawPath(path);
        return;
    }
    m_scratch_painter.setPen(pen);
    m_scratch_painter.drawPath(path);

    // Where the stroke can have reached: antialiasing shades the pixels next to its outline, a square cap reaches out
    // to its corners, a mitre up to its limit.
    const double reach = width / 2 + 2;
    const double end_reach = width / std::sqrt(2.0) + 2;
    const bool mitred = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    const double corner_reach = std::max(end_reach, mitred ? pen.miterLimit() * width + 2 : 0.0);
    QPointF previous = device.map(points.first());
    reach_box(previous, end_reach);
    for (qsizetype k = 1; k < points.size(); ++k) {
        const QPointF next = device.map(points[k]);
        reach_segment(previous, next, reach);
        reach_box(next, k + 1 < points.size() ? corner_reach : end_reach);
        previous = next;
    }
    blend_scratch();
}

bool StrokePainter::start_scratch()
{
    if (m_scratch_painter.isActive())
        return true;
    m_scratch = QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_scratch.isNull())
        return false;
    m_scratch.setDevicePixelRatio(m_image.devicePixelRatio());
    m_scratch.fill(0);
    m_from.assign(static_cast<std::size_t>(m_scratch.height()), std::numeric_limits<int>::max());
    m_to.assign(static_cast<std::size_t>(m_scratch.height()), -1);
    if (!m_scratch_painter.begin(&m_scratch))
        return false;
    m_scratch_painter.setRenderHint(QPainter::Antialiasing, true);
    m_scratch_painter.setBrush(Qt::NoBrush);
    // Drawn over nothing, Source leaves each pixel the colour times its coverage, as SourceOver would blend it.
    m_scratch_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_scratch_painter.setTransform(m_transform);
    return true;
}

void StrokePainter::reach_segment(QPointF from, QPointF to, double reach)
{
    const double top = std::min(from.y(), to.y()) - reach;
    const double bottom = std::max(from.y(), to.y()) + reach;
    if (bottom < 0 || top >= m_image.height())
        return;
    const int first = clamped(std::floor(top), 0, m_image.height() - 1);
    const int last = clamped(std::ceil(bottom), 0, m_image.height() - 1);
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    for (int row = first; row <= last; ++row) {
        // The stretch of the segment within `reach` of the row, above or below.
        double start = 0;
        double end = 1;
        if (dy != 0) {
            start = (row - reach - from.y()) / dy;
            end = (row + 1 + reach - from.y()) / dy;
            if (start > end)
                std::swap(start, end);
            start = std::max(start, 0.0);
            end = std::min(end, 1.0);
            if (start > end)
                continue;
        }
        const double start_x = from.x() + dx * start;
        const double end_x = from.x() + dx * end;
        reach_row(row, std::min(start_x, end_x) - reach, std::max(start_x, end_x) + reach);
    }
}

void StrokePainter::reach_box(QPointF centre, double reach)
{
    const double top = centre.y() - reach;
    const double bottom = centre.y() + reach;
    if (bottom < 0 || top >= m_image.height())
        return;
    const int first = clamped(std::floor(top), 0, m_image.height() - 1);
    const int last = clamped(std::ceil(bottom), 0, m_image.height() - 1);
    for (int row = first; row <= last; ++row)
        reach_row(row, centre.x() - reach, centre.x() + reach);
}

void StrokePainter::reach_row(int row, double from, double to)
{
    if (to < 0 || from >= m_image.width())
        return;
    const auto at = static_cast<std::size_t>(row);
    m_from[at] = std::min(m_from[at], clamped(std::floor(from), 0, m_image.width() - 1));
    m_to[at] = std::max(m_to[at], clamped(std::ceil(to), 0, m_image.width() - 1));
    m_first_row = std::min(m_first_row, row);
    m_last_row = std::max(m_last_row, row);
}

void StrokePainter::blend_scratch()
{
    for (int row = m_first_row; row <= m_last_row; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (m_from[at] > m_to[at])
            continue;
        auto* scratch = reinterpret_cast<QRgb*>(m_scratch.scanLine(row));
        auto* image = reinterpret_cast<QRgb*>(m_image.scanLine(row));
        for (int x = m_from[at]; x <= m_to[at]; ++x) {
            const QRgb source = scratch[x];
            if (source == 0)
                continue;
            // SourceOver of premultiplied colours; the scratch image is left empty again.
            image[x] = source + byte_mul(image[x], 255U - static_cast<unsigned>(qAlpha(source)));
            scratch[x] = 0;
        }
        m_from[at] = std::numeric_limits<int>::max();
        m_to[at] = -1;
    }
    m_first_row = std::numeric_limits<int>::max();
    m_last_row = -1;
}

} // namespace lib
