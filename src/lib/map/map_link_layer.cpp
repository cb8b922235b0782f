#include "lib/map/map_link_layer.h"

#include "lib/map/image_node.h"
#include "lib/map/map_device_rows.h"
#include "lib/map/map_still_pictures.h"
#include "lib/map/model_changes.h"
#include "lib/map/stroke_painter.h"
#include "lib/rows/map_group_label.h"
#include "lib/window/row_model.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QQuickWindow>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

namespace lib
{

namespace
{

// The three strokes of a link, drawn in this order: each is shifted down by its offset.
struct Stroke {
    double offset;
    double width;
};
constexpr std::array<Stroke, 3> strokes{{{4, 7}, {0, 6}, {-1, 2}}};

// The pen of one of a link's strokes.
QPen link_stroke_pen(const Stroke& stroke)
{
    QPen pen;
    pen.setWidthF(stroke.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(4);
    return pen;
}
const QColor shadow_colour(0, 0, 0, 0x66);

} // namespace

MapLinkLayer::MapLinkLayer(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        changed();
    });
    connect(this, &QQuickItem::heightChanged, this, [this] {
        changed();
    });
    // The colours are plain members that QML sets; a new one draws the links again.
    connect(this, &MapLinkLayer::colours_changed, this, [this] {
        changed();
    });
    connect(this, &MapLinkLayer::orbits_changed, this, [this] {
        changed();
    });
}

QAbstractItemModel* MapLinkLayer::devices() const
{
    return m_devices;
}

void MapLinkLayer::set_devices(QAbstractItemModel* devices)
{
    if (m_devices == devices)
        return;
    if (m_devices)
        disconnect(m_devices, nullptr, this, nullptr);
    m_devices = devices;
    if (m_devices) {
        reread_on_any_change(m_devices, this, [this] {
            read_links();
        });
    }
    read_links();
    Q_EMIT devices_changed();
}

QAbstractItemModel* MapLinkLayer::groups() const
{
    return m_groups;
}

void MapLinkLayer::set_groups(QAbstractItemModel* groups)
{
    if (m_groups == groups)
        return;
    if (m_groups)
        disconnect(m_groups, nullptr, this, nullptr);
    m_groups = groups;
    if (m_groups) {
        reread_on_any_change(m_groups, this, [this] {
            read_groups();
        });
    }
    read_groups();
    Q_EMIT groups_changed();
}

void MapLinkLayer::read_groups()
{
    m_group_ends.clear();
    if (const auto* labels = dynamic_cast<const RowModel<MapGroupLabel>*>(m_groups.data())) {
        for (const MapGroupLabel& label : labels->rows()) {
            // A group shown in full has no link of its own: its devices' links bend at its label.
            if (label.collapsed)
                m_group_ends.emplace_back(label.x, label.y);
        }
    }
    changed();
}

double MapLinkLayer::centre_x() const
{
    return m_centre_x;
}

void MapLinkLayer::set_centre_x(double x)
{
    if (m_centre_x == x)
        return;
    m_centre_x = x;
    changed();
    Q_EMIT centre_changed();
}

double MapLinkLayer::centre_y() const
{
    return m_centre_y;
}

void MapLinkLayer::set_centre_y(double y)
{
    if (m_centre_y == y)
        return;
    m_centre_y = y;
    changed();
    Q_EMIT centre_changed();
}

int MapLinkLayer::link_count() const
{
    return static_cast<int>(m_links.size());
}

QVariantList MapLinkLayer::points_of(int row) const
{
    const auto found = std::lower_bound(m_link_rows.cbegin(), m_link_rows.cend(), row);
    if (found == m_link_rows.cend() || *found != row)
        return {};
    const Link& link = m_links[static_cast<std::size_t>(found - m_link_rows.cbegin())];
    const double w = width();
    const double h = height();
    QVariantList points{QPointF(m_centre_x * w, m_centre_y * h)};
    if (link.bent)
        points.push_back(QPointF(link.corner.x() * w, link.corner.y() * h));
    points.push_back(QPointF(link.end.x() * w, link.end.y() * h));
    return points;
}

void MapLinkLayer::read_links()
{
    const int before = link_count();
    m_links.clear();
    m_link_rows.clear();
    const std::vector<DeviceInfo>& devices = map_device_rows(m_devices);
    m_links.reserve(devices.size());
    m_link_rows.reserve(devices.size());
    for (std::size_t row = 0; row < devices.size(); ++row) {
        const DeviceInfo& device = devices[row];
        // The router, at the centre, has no link; neither has a device the map leaves out.
        if (device.entry_kind == QLatin1String("router") || device.map_flag)
            continue;
        Link link;
        link.end = QPointF(device.map_x, device.map_y);
        link.corner = QPointF(device.map_alt_x, device.map_alt_y);
        // A corner below 0 means a straight link.
        link.bent = link.corner.x() >= 0;
        link.online = device.is_online;
        m_links.push_back(link);
        m_link_rows.push_back(static_cast<int>(row));
    }
    changed();
    if (link_count() != before)
        Q_EMIT link_count_changed();
}

bool MapLinkLayer::Link::operator==(const Link& other) const
{
    return end == other.end && corner == other.corner && bent == other.bent && online == other.online;
}

bool MapLinkLayer::Drawn::operator==(const Drawn& other) const
{
    return area == other.area && size == other.size && ratio == other.ratio && centre == other.centre
        && colours == other.colours && links == other.links && group_ends == other.group_ends && orbits == other.orbits;
}

MapLinkLayer::Drawn& MapLinkLayer::last_drawn()
{
    static Drawn drawn;
    return drawn;
}

MapLinkLayer::Drawn MapLinkLayer::drawn_now(double ratio) const
{
    Drawn now;
    now.area = QSizeF(width(), height());
    now.ratio = ratio > 0 ? ratio : 1.0;
    now.size =
        QSize(static_cast<int>(std::ceil(width() * now.ratio)), static_cast<int>(std::ceil(height() * now.ratio)));
    now.centre = QPointF(m_centre_x, m_centre_y);
    now.colours = {m_body_on, m_body_off, m_highlight_on, m_highlight_off};
    now.links = m_links;
    now.group_ends = m_group_ends;
    now.orbits = m_orbits;
    return now;
}

void MapLinkLayer::changed()
{
    update();
    // Once the changes of this turn of the event loop are in, the links are drawn on a thread of their own while the
    // rest of the page is made and drawn; updatePaintNode() takes that picture.
    if (m_drawing_due)
        return;
    m_drawing_due = true;
    QTimer::singleShot(0, this, [this] {
        m_drawing_due = false;
        start_drawing();
    });
}

void MapLinkLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // Made with the page, the layer has its devices, size and colours now: the links are drawn while the rest of the
    // page is made, not from the next turn of the event loop.
    start_drawing();
}

void MapLinkLayer::start_drawing()
{
    if (!window() || width() <= 0 || height() <= 0)
        return;
    Drawn now = drawn_now(window()->effectiveDevicePixelRatio());
    const Drawn& last = last_drawn();
    if ((now == last && !last.image.isNull()) || (m_drawing && m_drawing->drawn == now))
        return;
    // The thread has copies of everything it draws from; waiting for an earlier picture no longer wanted is the
    // price of never leaving one behind.
    m_drawing.reset();
    try {
        std::future<QImage> image = std::async(std::launch::async, [now] {
            return draw_links(now);
        });
        m_drawing = Drawing{std::move(now), std::move(image)};
    } catch (const std::system_error&) {
        // No thread to be had: updatePaintNode() draws the links itself.
    }
}

QSGNode* MapLinkLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    // The page is made anew on each visit: the links as they were last drawn are kept, and a map that shows the same
    // links again shows that picture rather than stroking them all once more.
    // Drawn at the window's pixels, so a screen of several pixels to a point shows sharp links.
    QQuickWindow* shown_in = window();
    if (!shown_in || width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    Drawn now = drawn_now(shown_in->effectiveDevicePixelRatio());
    Drawn& last = last_drawn();
    if (!(now == last) || last.image.isNull()) {
        if (m_drawing && m_drawing->drawn == now)
            now.image = m_drawing->image.get();
        else
            now.image = draw_links(now);
        last = std::move(now);
    }
    m_drawing.reset();
    return PictureNode::show(shown_in, old, last.image);
}

QImage MapLinkLayer::draw_links(const Drawn& drawn)
{
    QImage image(drawn.size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawn.ratio);
    image.fill(Qt::transparent);
    if (image.isNull())
        return image;
    if (drawn.orbits) {
        QPainter orbits(&image);
        draw_map_orbits(orbits, drawn.area, drawn.centre);
    }
    StrokePainter painter(image);
    const double w = drawn.area.width();
    const double h = drawn.area.height();
    const QPointF start(drawn.centre.x() * w, drawn.centre.y() * h);
    QPolygonF line;
    // The shadow, then the body and the highlight in the colours of a link that is on or off.
    const auto colour_of = [&drawn](std::size_t layer, bool online) -> const QColor& {
        return layer == 0 ? shadow_colour : layer == 1 ? drawn.colours[online ? 0 : 1] : drawn.colours[online ? 2 : 3];
    };
    for (std::size_t layer = 0; layer < strokes.size(); ++layer) {
        const Stroke& stroke = strokes[layer];
        QPen pen = link_stroke_pen(stroke);
        painter.set_transform(QTransform::fromTranslate(0, stroke.offset));
        for (const Link& link : drawn.links) {
            const QColor& colour = colour_of(layer, link.online);
            if (colour.alpha() == 0)
                continue;
            pen.setColor(colour);
            line.clear();
            line.append(start);
            if (link.bent)
                line.append(QPointF(link.corner.x() * w, link.corner.y() * h));
            line.append(QPointF(link.end.x() * w, link.end.y() * h));
            painter.stroke(line, pen);
        }
    }
    // The folded groups' links over all of them, layer by layer, straight and always in the online colours.
    for (std::size_t layer = 0; layer < strokes.size(); ++layer) {
        const Stroke& stroke = strokes[layer];
        const QColor& colour = colour_of(layer, true);
        if (colour.alpha() == 0)
            continue;
        QPen pen = link_stroke_pen(stroke);
        pen.setColor(colour);
        painter.set_transform(QTransform::fromTranslate(0, stroke.offset));
        for (const QPointF& end : drawn.group_ends) {
            line.clear();
            line.append(start);
            line.append(QPointF(end.x() * w, end.y() * h));
            painter.stroke(line, pen);
        }
    }
    return image;
}

} // namespace lib
