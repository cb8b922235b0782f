#include "lib/map/star_field_layer.h"

#include "lib/map/model_changes.h"
#include "lib/rows/star_row.h"
#include "lib/window/row_model.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lib
{

namespace
{

int role_of(const QAbstractItemModel& model, const QByteArray& name)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

// The field's node: it holds the pictures its nodes show, and lets them go with the nodes, on the thread that draws
// them.
class SheetNode : public QSGNode
{
public:
    SheetNode() = default;
    ~SheetNode() override
    {
        qDeleteAll(textures);
    }
    SheetNode(const SheetNode&) = delete;
    SheetNode& operator=(const SheetNode&) = delete;
    SheetNode(SheetNode&&) = delete;
    SheetNode& operator=(SheetNode&&) = delete;

    std::vector<QSGTexture*> textures;
};

// What one of the field's nodes shows: `cell` of its texture, at `place` in the item.
struct NodePart {
    QSGTexture* texture = nullptr;
    QRectF cell;
    QRectF place;
};

// A box of one colour with round corners of `radius` (at most half its shorter side, in whole pixels), drawn as a
// Rectangle item of that colour draws itself with the software renderer: the corners from one antialiased disc,
// the rest filled.
void paint_rounded_box(QPainter& painter, const QRect& rect, double radius, const QColor& colour)
{
    const int whole = static_cast<int>(std::floor(std::min(std::min(rect.width(), rect.height()) * 0.5, radius)));
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (whole > 0) {
        QImage disc(whole * 2, whole * 2, QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        {
            QPainter disc_painter(&disc);
            disc_painter.setRenderHint(QPainter::Antialiasing);
            disc_painter.setCompositionMode(QPainter::CompositionMode_Source);
            disc_painter.setPen(Qt::NoPen);
            disc_painter.setBrush(colour);
            disc_painter.drawRoundedRect(QRectF(0, 0, whole * 2, whole * 2), whole, whole);
        }
        if (whole * 2 >= rect.width() && whole * 2 >= rect.height()) {
            painter.drawImage(QRectF(rect), disc, QRectF(disc.rect()));
        } else {
            const QRectF r(rect);
            const double w = whole;
            const double right = r.x() + r.width() - w;
            const double bottom = r.y() + r.height() - w;
            painter.drawImage(QRectF(r.x(), r.y(), w, w), disc, QRectF(0, 0, w, w));
            painter.drawImage(QRectF(right, r.y(), w, w), disc, QRectF(w, 0, w, w));
            painter.drawImage(QRectF(r.x(), bottom, w, w), disc, QRectF(0, w, w, w));
            painter.drawImage(QRectF(right, bottom, w, w), disc, QRectF(w, w, w, w));
            painter.fillRect(QRectF(r.x() + w, r.y(), r.width() - 2 * w, r.height()), colour);
            painter.fillRect(QRectF(r.x(), r.y() + w, w, r.height() - 2 * w), colour);
            painter.fillRect(QRectF(r.x() + r.width() - w, r.y() + w, w, r.height() - 2 * w), colour);
        }
    } else {
        painter.fillRect(rect, colour);
    }
    painter.setRenderHints(hints);
}

// Where the box's own coordinates land in the item's: moved to its corner and turned about its left middle, as an
// item turned about its left edge.
QTransform placing(const StarFieldLayer::Box& box)
{
    QTransform transform;
    transform.translate(box.rect.x(), box.rect.y());
    if (box.rotation != 0) {
        transform.translate(0, box.rect.height() / 2);
        transform.rotate(box.rotation);
        transform.translate(0, -box.rect.height() / 2);
    }
    return transform;
}

// A turned box is drawn upright into a picture of its own, then turned, as the renderer draws a turned Rectangle.
// The upright pictures are few (their sizes are whole pixels) and kept for the next tick.
const QImage& upright_picture(UprightPictures& kept, const QSize& size, double radius, const QColor& colour)
{
    const int whole = static_cast<int>(std::floor(std::min(std::min(size.width(), size.height()) * 0.5, radius)));
    // Each part fits in 21 bits: a picture is never that many pixels across.
    const auto bits_of = [](int value) {
        return static_cast<std::uint64_t>(value) & 0x1fffffU;
    };
    const std::uint64_t key = bits_of(size.width()) << 42U | bits_of(size.height()) << 21U | bits_of(whole);
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() > 512)
            kept.clear();
        QImage upright(size, QImage::Format_ARGB32_Premultiplied);
        if (!upright.isNull()) {
            upright.fill(Qt::transparent);
            QPainter upright_painter(&upright);
            paint_rounded_box(upright_painter, QRect(QPoint(0, 0), size), whole, colour);
        }
        found = kept.emplace(key, std::move(upright)).first;
    }
    return found->second;
}

// Draws one star's box with `painter` through `at`, which puts the box's own coordinates in place. As the renderer
// draws a Rectangle, the box is first widened to whole pixels. The painter's state changes only where the star needs
// it to: a tick draws some hundreds of stars, each with a few pixels.
void paint_star(QPainter& painter,
    const StarFieldLayer::Box& box,
    const QTransform& at,
    const QColor& colour,
    UprightPictures& kept)
{
    const QRect own = QRectF(0, 0, box.rect.width(), box.rect.height()).toAlignedRect();
    painter.setTransform(at);
    painter.setOpacity(box.opacity);
    const bool turned = at.isRotating();
    if (painter.testRenderHint(QPainter::SmoothPixmapTransform) != turned)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, turned);
    if (turned) {
        const QImage& upright = upright_picture(kept, own.size(), box.radius, colour);
        if (!upright.isNull())
            painter.drawImage(QRectF(own), upright, QRectF(upright.rect()));
    } else {
        paint_rounded_box(painter, own, box.radius, colour);
    }
}

// The pixels the box touches, one more all round for the smoothed edges; empty for a box that shows nothing.
QRect place_of(const StarFieldLayer::Box& box, const QTransform& at)
{
    const QRectF bounds = at.mapRect(QRectF(QRectF(QPointF(0, 0), box.rect.size()).toAlignedRect()));
    if (!std::isfinite(bounds.x()) || !std::isfinite(bounds.y()) || box.rect.width() <= 0 || box.rect.height() <= 0
        || box.opacity <= 0)
        return {};
    const int left = static_cast<int>(std::floor(bounds.left())) - 1;
    const int top = static_cast<int>(std::floor(bounds.top())) - 1;
    const int right = static_cast<int>(std::ceil(bounds.right())) + 1;
    const int bottom = static_cast<int>(std::ceil(bounds.bottom())) + 1;
    return QRect(left, top, right - left, bottom - top).intersected(QRect(-64, -64, 1 << 16, 1 << 16));
}

// The part of `picture` from row `first` to the row before `end` as a picture of its own on the same pixels: the
// renderer copies it straight where it is `opaque`, and draws nothing under it there.
QImage rows_of(const QImage& picture, int first, int end, bool opaque)
{
    return QImage(picture.constBits() + static_cast<qsizetype>(first) * picture.bytesPerLine(),
        picture.width(),
        end - first,
        picture.bytesPerLine(),
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

} // namespace

StarFieldLayer::StarFieldLayer(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

StarFieldLayer::~StarFieldLayer() = default;

QAbstractItemModel* StarFieldLayer::stars() const
{
    return m_stars;
}

void StarFieldLayer::set_stars(QAbstractItemModel* stars)
{
    if (m_stars == stars)
        return;
    if (m_stars)
        disconnect(m_stars, nullptr, this, nullptr);
    m_stars = stars;
    if (m_stars) {
        reread_on_any_change(m_stars, this, [this] {
            read_stars();
        });
    }
    read_stars();
    Q_EMIT stars_changed();
}

bool StarFieldLayer::animated() const
{
    return m_animated;
}

void StarFieldLayer::set_animated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    update();
    Q_EMIT animated_changed();
}

QColor StarFieldLayer::colour() const
{
    return m_colour;
}

void StarFieldLayer::set_colour(const QColor& colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    m_upright.clear();
    update();
    Q_EMIT colour_changed();
}

int StarFieldLayer::star_count() const
{
    return static_cast<int>(m_rows.size());
}

MapStillPicture* StarFieldLayer::backdrop() const
{
    return m_backdrop;
}

void StarFieldLayer::set_backdrop(MapStillPicture* backdrop)
{
    if (m_backdrop == backdrop)
        return;
    disconnect(m_backdrop_followed);
    m_backdrop = backdrop;
    if (backdrop)
        m_backdrop_followed = connect(backdrop, &MapStillPicture::picture_changed, this, &QQuickItem::update);
    update();
    Q_EMIT backdrop_changed();
}

MapNodeLayer* StarFieldLayer::nodes() const
{
    return m_nodes;
}

void StarFieldLayer::set_nodes(MapNodeLayer* nodes)
{
    if (m_nodes == nodes)
        return;
    disconnect(m_nodes_followed);
    m_nodes = nodes;
    if (nodes)
        m_nodes_followed = connect(nodes, &MapNodeLayer::texts_moved, this, &QQuickItem::update);
    update();
    Q_EMIT nodes_changed();
}

void StarFieldLayer::read_stars()
{
    m_rows.clear();
    if (const auto* own = dynamic_cast<const RowModel<StarRow>*>(m_stars.data())) {
        // The window's own star rows are read as they are, without a value made for each role of each row.
        m_rows.reserve(own->rows().size());
        for (const StarRow& row : own->rows())
            m_rows.push_back({row.opacity, row.x, row.y, row.size, row.trail_x, row.trail_y});
    } else if (m_stars) {
        const QAbstractItemModel& model = *m_stars;
        const int opacity = role_of(model, "opacity");
        const int x = role_of(model, "x");
        const int y = role_of(model, "y");
        const int size = role_of(model, "size");
        const int trail_x = role_of(model, "trail_x");
        const int trail_y = role_of(model, "trail_y");
        const int rows = model.rowCount();
        m_rows.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model.index(row, 0);
            m_rows.push_back({model.data(index, opacity).toFloat(),
                model.data(index, x).toFloat(),
                model.data(index, y).toFloat(),
                model.data(index, size).toFloat(),
                model.data(index, trail_x).toFloat(),
                model.data(index, trail_y).toFloat()});
        }
    }
    update();
    Q_EMIT stars_read();
}

void StarFieldLayer::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry)
{
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size())
        update();
}

StarFieldLayer::Box StarFieldLayer::box_of(const Star& star) const
{
    // As a star item lays itself out: the values are single precision, as the rows hold them, and the sums are
    // worked out in double precision, as a binding works them out.
    const double size = star.size;
    const double head_x = star.x * width();
    const double head_y = star.y * height();
    Box box;
    box.opacity = star.opacity;
    if (!m_animated) {
        box.rect = QRectF(head_x - size, head_y - size, 2 * size, 2 * size);
        box.radius = size;
        return box;
    }
    const double tail_x = star.trail_x * width();
    const double tail_y = star.trail_y * height();
    const double length = std::hypot(head_x - tail_x, head_y - tail_y);
    const double angle = std::atan2(head_y - tail_y, head_x - tail_x);
    box.rect = QRectF(tail_x - size * 0.5 * std::cos(angle),
        tail_y - size * 0.5 * std::sin(angle) - size * 0.5,
        length + size,
        size);
    box.radius = size * 0.5;
    box.rotation = angle * 180 / M_PI;
    return box;
}

QVariantMap StarFieldLayer::star_of(int index) const
{
    if (index < 0 || index >= star_count())
        return {};
    const Box box = box_of(m_rows[static_cast<std::size_t>(index)]);
    return {{QStringLiteral("x"), box.rect.x()},
        {QStringLiteral("y"), box.rect.y()},
        {QStringLiteral("width"), box.rect.width()},
        {QStringLiteral("height"), box.rect.height()},
        {QStringLiteral("radius"), box.radius},
        {QStringLiteral("rotation"), box.rotation},
        {QStringLiteral("opacity"), box.opacity}};
}

const QImage& StarFieldLayer::draw_sheet(std::vector<QRect>& cells, std::vector<QRect>& places) const
{
    // Each star's picture covers the pixels its box touches, one more all round for the smoothed edges; the pictures
    // are laid on the sheet in rows.
    constexpr int sheet_width = 512;
    std::vector<Box> boxes;
    std::vector<QTransform> placings;
    boxes.reserve(m_rows.size());
    placings.reserve(m_rows.size());
    cells.clear();
    places.clear();
    int x = 0;
    int y = 0;
    int row_height = 0;
    for (const Star& star : m_rows) {
        const Box box = box_of(star);
        const QTransform at = placing(box);
        QRect place = place_of(box, at);
        place = place.width() > sheet_width ? QRect() : place;
        if (x + place.width() > sheet_width) {
            x = 0;
            y += row_height + 1;
            row_height = 0;
        }
        cells.emplace_back(x, y, place.width(), place.height());
        places.push_back(place);
        boxes.push_back(box);
        placings.push_back(at);
        x += place.width() + 1;
        row_height = std::max(row_height, place.height());
    }
    // Two sheets take turns, so their memory is kept from tick to tick: the texture made from a sheet may share its
    // pixels until the next tick has replaced it, and this tick draws into the other one, which nothing holds.
    QImage& sheet = m_sheets[m_next_sheet];
    m_next_sheet = 1 - m_next_sheet;
    const QSize size(sheet_width, std::max(1, y + row_height));
    if (sheet.size() != size)
        sheet = QImage(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (places[i].isEmpty())
            continue;
        // The cell holds every pixel the star touches, so nothing needs clipping.
        const QPoint shift = cells[i].topLeft() - places[i].topLeft();
        paint_star(painter,
            boxes[i],
            placings[i] * QTransform::fromTranslate(shift.x(), shift.y()),
            m_colour,
            m_upright);
    }
    return sheet;
}

SkyPicture& StarFieldLayer::draw_field(const QImage& background, double ratio) const
{
    const QSize size(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (!m_field.set_background(size, background))
        m_field.clear(m_drawn);
    m_drawn.clear();
    const QRect field(QPoint(0, 0), size);
    QPainter painter(&m_field.picture());
    for (const Star& star : m_rows) {
        const Box box = box_of(star);
        const QTransform at = placing(box);
        QRect place = place_of(box, at);
        if (ratio != 1) {
            place = QRectF(place.x() * ratio, place.y() * ratio, place.width() * ratio, place.height() * ratio)
                        .toAlignedRect();
        }
        place = place.intersected(field);
        if (place.isEmpty())
            continue;
        paint_star(painter, box, ratio == 1 ? at : at * QTransform::fromScale(ratio, ratio), m_colour, m_upright);
        m_drawn.push_back(place);
    }
    painter.end();
    // The nodes' texts stand over the field: the stars pass behind every pixel of them.
    if (m_nodes)
        m_field.clear_under(m_drawn, m_nodes->texts_picture(ratio));
    return m_field;
}

QSGNode* StarFieldLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    QQuickWindow* shown_in = window();
    // The software renderer repaints every node within the box round all that changed: flying stars are shown drawn
    // onto the background, whose rows the background covers are shown opaque. Other renderers take a node for each
    // star, which costs them nothing, and upload only the small sheet.
    const bool flying_field =
        m_animated && shown_in && shown_in->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!shown_in || width() <= 0 || height() <= 0 || (m_rows.empty() && !flying_field)) {
        delete old;
        return nullptr;
    }
    std::vector<NodePart> parts;
    if (flying_field) {
        const double ratio = std::max(shown_in->effectiveDevicePixelRatio(), 1.0);
        SkyPicture& field = draw_field(m_backdrop ? m_backdrop->picture() : QImage(), ratio);
        const QImage& picture = field.picture();
        const auto [opaque_first, opaque_end] = field.opaque_rows();
        const auto add_rows = [&](int first, int end, bool opaque) {
            if (end <= first)
                return;
            const QImage rows = rows_of(picture, first, end, opaque);
            parts.push_back({shown_in->createTextureFromImage(rows),
                QRectF(rows.rect()),
                QRectF(0, first / ratio, picture.width() / ratio, (end - first) / ratio)});
        };
        add_rows(0, opaque_first, false);
        add_rows(opaque_first, opaque_end, true);
        add_rows(std::max(opaque_first, opaque_end), picture.height(), false);
    } else {
        // Still stars: one node for each star, in the stars' order. The flying field's pictures are let go.
        m_field = SkyPicture();
        m_drawn.clear();
        std::vector<QRect> cells;
        std::vector<QRect> places;
        QSGTexture* sheet = shown_in->createTextureFromImage(draw_sheet(cells, places));
        for (std::size_t i = 0; i < cells.size(); ++i)
            parts.push_back({sheet, QRectF(cells[i]), QRectF(places[i])});
    }
    auto* root = static_cast<SheetNode*>(old);
    // Nodes join the field's node only before it is shown: the software renderer places a node added under a shown
    // plain node as if that node stood at the window's corner. More nodes than the shown field has make a new one.
    if (root && static_cast<std::size_t>(root->childCount()) < parts.size()) {
        delete root;
        root = nullptr;
    }
    if (!root)
        root = new SheetNode;
    while (static_cast<std::size_t>(root->childCount()) > parts.size())
        delete root->lastChild();
    const auto show = [&](QSGImageNode* node, std::size_t i) {
        node->setTexture(parts[i].texture);
        node->setSourceRect(parts[i].cell);
        node->setRect(parts[i].place);
    };
    std::size_t i = 0;
    for (QSGNode* child = root->firstChild(); child; child = child->nextSibling(), ++i)
        show(static_cast<QSGImageNode*>(child), i);
    // A node is given its texture before it joins the tree: the software renderer reads it as soon as it is added.
    for (; i < parts.size(); ++i) {
        QSGImageNode* node = shown_in->createImageNode();
        node->setOwnsTexture(false);
        node->setFiltering(QSGTexture::Nearest);
        show(node, i);
        root->appendChildNode(node);
    }
    qDeleteAll(root->textures);
    root->textures.clear();
    for (const NodePart& part : parts) {
        if (root->textures.empty() || root->textures.back() != part.texture)
            root->textures.push_back(part.texture);
    }
    return root;
}

} // namespace lib
