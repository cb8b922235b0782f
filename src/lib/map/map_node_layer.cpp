#include "lib/map/map_node_layer.h"

#include "lib/map/image_node.h"
#include "lib/map/map_device_rows.h"
#include "lib/map/map_node_geometry.h"
#include "lib/map/model_changes.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleObject>
#include <QCursor>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <memory>
#include <utility>

namespace lib
{

namespace
{

// A node's parts in its own coordinates, as a small map's node lays them out.
using map_node::address_below_title;
using map_node::line_width;
using map_node::name_width;
using map_node::own_title_top;
constexpr QRectF picture_box = map_node::picture;
constexpr QRectF badge_box = map_node::badge;
constexpr QRectF pill_box = map_node::pill;
// The name's left in the node.
constexpr double name_left = map_node::pill.x() + map_node::name_left;

QFont label_font(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

// Where a node takes clicks, in its own coordinates: the picture and the name pill.
bool node_takes(const QPointF& at)
{
    const QRectF& picture = map_node::picture_click;
    return at.y() >= picture.top()
        && ((at.x() >= picture.left() && at.x() <= picture.right() && at.y() <= picture.bottom())
            || (at.x() >= pill_box.left() && at.x() <= pill_box.right() && at.y() >= pill_box.top()
                && at.y() <= pill_box.bottom()));
}

// A line of text as a plain label of that font and box shows it: cut at the right to the box's width, placed at the
// box's left or in its middle, and its line standing at the box's top.
void draw_line(QPainter& painter,
    const QFontMetricsF& metrics,
    const QString& text,
    const QPointF& top_left,
    double width,
    bool centred)
{
    if (text.isEmpty())
        return;
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    const double x = centred ? top_left.x() + (width - metrics.horizontalAdvance(shown)) / 2 : top_left.x();
    painter.drawText(QPointF(x, top_left.y() + metrics.ascent()), shown);
}

// Makes the item's nodes readable to assistive tools (at the end of this file).
void read_out_nodes();

} // namespace

MapNodeLayer::MapNodeLayer(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    read_out_nodes();
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(QCursor(Qt::PointingHandCursor));
    connect(this, &QQuickItem::widthChanged, this, [this] {
        update();
        Q_EMIT texts_moved();
    });
    connect(this, &QQuickItem::heightChanged, this, [this] {
        update();
        Q_EMIT texts_moved();
    });
    // The colours are plain members that QML sets; a new one draws the nodes again.
    connect(this, &MapNodeLayer::colours_changed, this, [this] {
        update();
    });
}

QAbstractItemModel* MapNodeLayer::devices() const
{
    return m_devices;
}

void MapNodeLayer::set_devices(QAbstractItemModel* devices)
{
    if (m_devices == devices)
        return;
    if (m_devices)
        disconnect(m_devices, nullptr, this, nullptr);
    m_devices = devices;
    if (m_devices) {
        reread_on_any_change(m_devices, this, [this] {
            read_nodes();
        });
    }
    read_nodes();
    Q_EMIT devices_changed();
}

QString MapNodeLayer::pedestal_colours() const
{
    return m_pedestal_colours;
}

void MapNodeLayer::set_pedestal_colours(const QString& colours)
{
    if (m_pedestal_colours == colours)
        return;
    m_pedestal_colours = colours;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const PictureValues& v = m_picture_values[i];
        m_nodes[i].picture = picture_id(v.kind, v.online, v.warning, v.wifi, v.linked, v.trusted);
    }
    polish();
    update();
    Q_EMIT colours_changed();
}

int MapNodeLayer::node_count() const
{
    return static_cast<int>(m_nodes.size());
}

QPointF MapNodeLayer::corner_of(const Node& node) const
{
    return QPointF(width() * node.place.x(), height() * node.place.y()) - map_node::point;
}

QString
MapNodeLayer::picture_id(const QString& kind, bool online, bool warning, bool wifi, bool linked, bool trusted) const
{
    // As DevicePictureImage names it.
    const QString marks_kind =
        kind == QLatin1String("internet") || kind == QLatin1String("router") ? kind : QStringLiteral("other");
    const auto flag = [](bool on) {
        return on ? QLatin1Char('1') : QLatin1Char('0');
    };
    return QStringLiteral("picture/") + flag(online) + QLatin1Char('/') + m_pedestal_colours + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(kind)) + QLatin1Char('/') + marks_kind + QLatin1Char('/')
        + flag(warning) + flag(wifi) + flag(linked) + flag(trusted);
}

QVariantMap MapNodeLayer::node_of(int row) const
{
    for (const Node& node : m_nodes) {
        if (node.row != row)
            continue;
        const QPointF corner = corner_of(node);
        return {{QStringLiteral("x"), corner.x()},
            {QStringLiteral("y"), corner.y()},
            {QStringLiteral("name"), node.name},
            {QStringLiteral("shown_name"),
                QFontMetricsF(label_font(12)).elidedText(node.name, Qt::ElideRight, name_width)},
            {QStringLiteral("own_title"), node.own_title},
            {QStringLiteral("address"), node.address},
            {QStringLiteral("address_y"), node.own_title.isEmpty() ? own_title_top : address_below_title},
            {QStringLiteral("intruder"), node.intruder},
            {QStringLiteral("picture"), node.picture}};
    }
    return {};
}

int MapNodeLayer::row_at(const QPointF& point) const
{
    for (auto it = m_nodes.crbegin(); it != m_nodes.crend(); ++it) {
        if (node_takes(point - corner_of(*it)))
            return it->row;
    }
    return -1;
}

QString MapNodeLayer::name_at(int index) const
{
    if (index < 0 || index >= node_count())
        return {};
    return m_nodes[static_cast<std::size_t>(index)].name;
}

QRectF MapNodeLayer::box_at(int index) const
{
    if (index < 0 || index >= node_count())
        return {};
    return QRectF(corner_of(m_nodes[static_cast<std::size_t>(index)]), map_node::size);
}

std::vector<MapNodeLayer::ShownText> MapNodeLayer::texts_at(int index) const
{
    if (index < 0 || index >= node_count())
        return {};
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    const PictureValues& values = m_picture_values[static_cast<std::size_t>(index)];
    const QPointF corner = corner_of(node);
    const QPointF picture = corner + picture_box.topLeft();
    std::vector<ShownText> texts;
    // The clock on the smart display's screen, which its drawing shows as text.
    if (values.kind == QLatin1String("echoshow"))
        texts.push_back({QStringLiteral("10:09"), QRectF(picture + QPointF(20.5, 11.5), QSizeF(61, 22))});
    // The marks' texts where the picture's marks show them.
    if (values.warning)
        texts.push_back({QStringLiteral("!"), QRectF(picture + QPointF(6, 5), QSizeF(26, 20))});
    if (values.kind != QLatin1String("internet")) {
        texts.push_back({values.trusted ? QString(QChar(0x2713)) : QStringLiteral("!"),
            QRectF(picture + QPointF(86, 2), QSizeF(20, 20))});
    }
    if (node.intruder)
        texts.push_back({QStringLiteral("Intruder"), badge_box.translated(corner)});
    const double name_height = QFontMetricsF(label_font(12)).height();
    const double line_height = QFontMetricsF(label_font(11)).height();
    if (!node.name.isEmpty()) {
        texts.push_back({node.name,
            QRectF(corner + QPointF(name_left, pill_box.y() + (pill_box.height() - name_height) / 2),
                QSizeF(name_width, name_height))});
    }
    if (!node.own_title.isEmpty())
        texts.push_back({node.own_title, QRectF(corner + QPointF(0, own_title_top), QSizeF(line_width, line_height))});
    if (!node.address.isEmpty()) {
        texts.push_back({node.address,
            QRectF(corner + QPointF(0, node.own_title.isEmpty() ? own_title_top : address_below_title),
                QSizeF(line_width, line_height))});
    }
    return texts;
}

quint64 MapNodeLayer::nodes_version() const
{
    return m_nodes_version;
}

const QImage& MapNodeLayer::texts_picture(double ratio) const
{
    const QSize size(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (m_texts_version == m_nodes_version && m_texts.size() == size && m_texts.devicePixelRatio() == ratio)
        return m_texts;
    m_texts_version = m_nodes_version;
    // The page is made anew on each visit: the texts as they were last drawn are kept, as the nodes are, and a map
    // that shows the same texts in the same places again takes that picture rather than drawing them all once more.
    TextsDrawn now;
    now.item_size = QSizeF(width(), height());
    now.ratio = ratio;
    now.font = QFont().toString();
    now.places.reserve(m_nodes.size());
    now.lines.reserve(m_nodes.size() * 2);
    for (const Node& node : m_nodes) {
        now.places.push_back(node.place);
        now.lines.push_back(node.own_title);
        now.lines.push_back(node.address);
    }
    TextsDrawn& last = last_texts();
    if (!last.image.isNull() && now == last) {
        m_texts = last.image;
        return m_texts;
    }
    m_texts = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (m_texts.isNull())
        return m_texts;
    m_texts.setDevicePixelRatio(ratio);
    m_texts.fill(Qt::transparent);
    QPainter painter(&m_texts);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont line_font = label_font(11);
    const QFontMetricsF line_metrics(line_font);
    painter.setFont(line_font);
    for (const Node& node : m_nodes)
        draw_lines(painter, node, line_metrics, Qt::white, Qt::white);
    painter.end();
    now.image = m_texts;
    last = std::move(now);
    return m_texts;
}

bool MapNodeLayer::contains(const QPointF& point) const
{
    return row_at(point) >= 0;
}

void MapNodeLayer::mousePressEvent(QMouseEvent* event)
{
    m_pressed_row = row_at(event->position());
    if (m_pressed_row < 0)
        event->ignore();
    else
        event->accept();
}

void MapNodeLayer::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = m_pressed_row;
    m_pressed_row = -1;
    if (row < 0)
        return;
    // As a node's own click area: the release counts where that node takes clicks.
    for (const Node& node : m_nodes) {
        if (node.row == row) {
            if (node_takes(event->position() - corner_of(node)))
                Q_EMIT clicked(row);
            break;
        }
    }
}

void MapNodeLayer::mouseUngrabEvent()
{
    m_pressed_row = -1;
}

void MapNodeLayer::read_nodes()
{
    const int before = node_count();
    m_nodes.clear();
    m_picture_values.clear();
    const std::vector<DeviceInfo>& devices = map_device_rows(m_devices);
    m_nodes.reserve(devices.size());
    m_picture_values.reserve(devices.size());
    for (std::size_t row = 0; row < devices.size(); ++row) {
        const DeviceInfo& device = devices[row];
        if (device.map_flag)
            continue;
        Node node;
        node.row = static_cast<int>(row);
        node.place = QPointF(device.map_x, device.map_y);
        node.name = device.shown_name;
        node.own_title = device.own_title;
        node.address = device.address_text;
        // "-" stands for an unknown address, which the map leaves blank.
        if (node.address == QLatin1String("-"))
            node.address.clear();
        node.intruder = device.is_intruder;
        PictureValues values;
        values.kind = device.kind_id;
        values.online = device.is_online;
        values.warning = device.firewall_problem;
        values.wifi = device.on_wifi;
        values.linked = device.has_link;
        values.trusted = device.is_trusted;
        node.picture =
            picture_id(values.kind, values.online, values.warning, values.wifi, values.linked, values.trusted);
        m_nodes.push_back(std::move(node));
        m_picture_values.push_back(std::move(values));
    }
    ++m_nodes_version;
    polish();
    update();
    Q_EMIT texts_moved();
    if (node_count() != before)
        Q_EMIT node_count_changed();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void MapNodeLayer::updatePolish()
{
    // The pictures' shared images are fetched here, on the UI thread, where their provider draws them.
    QSet<QString> wanted;
    for (const Node& node : m_nodes)
        wanted.insert(node.picture);
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (wanted.contains(it.key()))
            ++it;
        else
            it = m_pictures.erase(it);
    }
    QQmlEngine* engine = qmlEngine(this);
    auto* provider =
        engine ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(QStringLiteral("devicepicture"))) : nullptr;
    if (!provider)
        return;
    for (const QString& id : wanted) {
        if (m_pictures.contains(id))
            continue;
        QSize size;
        m_pictures.insert(id, provider->requestImage(id, &size, QSize()));
    }
    update();
}

bool MapNodeLayer::Node::operator==(const Node& other) const
{
    return row == other.row && place == other.place && intruder == other.intruder && name == other.name
        && own_title == other.own_title && address == other.address && picture == other.picture;
}

bool MapNodeLayer::Drawn::operator==(const Drawn& other) const
{
    return size == other.size && ratio == other.ratio && font == other.font && colours == other.colours
        && nodes == other.nodes;
}

bool MapNodeLayer::TextsDrawn::operator==(const TextsDrawn& other) const
{
    // The sizes exactly, as the nodes' corners are worked out from them.
    return item_size.width() == other.item_size.width() && item_size.height() == other.item_size.height()
        && ratio == other.ratio && font == other.font && places == other.places && lines == other.lines;
}

MapNodeLayer::TextsDrawn& MapNodeLayer::last_texts()
{
    static TextsDrawn drawn;
    return drawn;
}

MapNodeLayer::Drawn& MapNodeLayer::last_drawn()
{
    static Drawn drawn;
    return drawn;
}

QSGNode* MapNodeLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    // The page is made anew on each visit: the nodes as they were last drawn are kept, and a map that shows the same
    // nodes again shows that picture rather than drawing them all once more.
    QQuickWindow* shown_in = window();
    if (!shown_in || width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    Drawn now;
    now.ratio = shown_in->effectiveDevicePixelRatio();
    if (!(now.ratio > 0))
        now.ratio = 1.0;
    now.size =
        QSize(static_cast<int>(std::ceil(width() * now.ratio)), static_cast<int>(std::ceil(height() * now.ratio)));
    now.font = QFont().toString();
    now.colours = {m_pill_border, m_pill_top, m_pill_bottom, m_own_title_colour, m_address_colour, m_intruder_border};
    now.nodes = m_nodes;
    // A picture still to be fetched is drawn once it is.
    bool complete = true;
    for (const Node& node : m_nodes)
        complete = complete && m_pictures.contains(node.picture);
    Drawn& last = last_drawn();
    if (!complete || !(now == last) || last.image.isNull()) {
        now.image = QImage(now.size, QImage::Format_ARGB32_Premultiplied);
        now.image.setDevicePixelRatio(now.ratio);
        now.image.fill(Qt::transparent);
        if (!now.image.isNull()) {
            QPainter image_painter(&now.image);
            draw_nodes(image_painter, now.ratio);
        }
        if (!complete)
            return PictureNode::show(shown_in, old, now.image);
        last = std::move(now);
    }
    return PictureNode::show(shown_in, old, last.image);
}

void MapNodeLayer::draw_nodes(QPainter& painter, double ratio)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The name pill and the intruder mark are alike on every node: each is drawn once, at the pixels of the item's
    // texture, and laid on every node that shows it.
    const auto drawn_once = [ratio](const QRectF& box, auto draw) {
        QImage image(QSize(static_cast<int>(std::ceil((box.width() + 2) * ratio)),
                         static_cast<int>(std::ceil((box.height() + 2) * ratio))),
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter part(&image);
        part.setRenderHint(QPainter::Antialiasing, true);
        part.setRenderHint(QPainter::TextAntialiasing, true);
        part.translate(1, 1);
        draw(part, QRectF(QPointF(0, 0), box.size()));
        part.end();
        return image;
    };
    const QImage pill = drawn_once(pill_box, [this](QPainter& part, const QRectF& box) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, m_pill_top);
        gradient.setColorAt(1, m_pill_bottom);
        part.setPen(Qt::NoPen);
        part.setBrush(gradient);
        part.drawRoundedRect(box, 6, 6);
        part.setBrush(Qt::NoBrush);
        part.setPen(QPen(m_pill_border, 1));
        part.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
    });
    const QFont badge_font = label_font(11, true);
    const QImage badge = drawn_once(badge_box, [this, &badge_font](QPainter& part, const QRectF& box) {
        part.setPen(Qt::NoPen);
        part.setBrush(QColor(0xd6, 0x28, 0x28));
        part.drawRoundedRect(box, 9, 9);
        part.setBrush(Qt::NoBrush);
        part.setPen(QPen(m_intruder_border, 1));
        part.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8.5, 8.5);
        const QFontMetricsF metrics(badge_font);
        part.setFont(badge_font);
        part.setPen(Qt::white);
        const QString text = QStringLiteral("Intruder");
        draw_line(part, metrics, text, QPointF(0, (box.height() - metrics.height()) / 2), box.width(), true);
    });

    const QFont name_font = label_font(12);
    const QFont line_font = label_font(11);
    const QFontMetricsF name_metrics(name_font);
    const QFontMetricsF line_metrics(line_font);
    const double name_top = pill_box.y() + (pill_box.height() - name_metrics.height()) / 2;
    for (const Node& node : m_nodes) {
        const QPointF corner = corner_of(node);
        const auto picture = m_pictures.constFind(node.picture);
        if (picture != m_pictures.cend() && !picture->isNull())
            painter.drawImage(picture_box.translated(corner), *picture);
        if (node.intruder)
            painter.drawImage(corner + badge_box.topLeft() - QPointF(1, 1), badge);
        painter.drawImage(corner + pill_box.topLeft() - QPointF(1, 1), pill);
        painter.setFont(name_font);
        painter.setPen(Qt::white);
        draw_line(painter, name_metrics, node.name, corner + QPointF(name_left, name_top), name_width, false);
        painter.setFont(line_font);
        draw_lines(painter, node, line_metrics, m_own_title_colour, m_address_colour);
    }
}

void MapNodeLayer::draw_lines(QPainter& painter,
    const Node& node,
    const QFontMetricsF& line_metrics,
    const QColor& own_title,
    const QColor& address) const
{
    const QPointF corner = corner_of(node);
    if (!node.own_title.isEmpty()) {
        painter.setPen(own_title);
        draw_line(painter, line_metrics, node.own_title, corner + QPointF(0, own_title_top), line_width, true);
    }
    painter.setPen(address);
    draw_line(painter,
        line_metrics,
        node.address,
        corner + QPointF(0, node.own_title.isEmpty() ? own_title_top : address_below_title),
        line_width,
        true);
}

namespace
{

// A box in the item's coordinates on the screen.
QRect on_screen(const QQuickItem& item, const QRectF& box)
{
    const QQuickWindow* window = item.window();
    if (!window)
        return {};
    const QRectF scene = item.mapRectToScene(box);
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

// A part of the read-out that stands for no object of its own: it lasts while the nodes it was read from do.
class NodePart : public QAccessibleInterface
{
public:
    NodePart(MapNodeLayer* layer, QAccessibleInterface* parent, int node)
        : m_layer(layer)
        , m_parent(parent)
        , m_node(node)
        , m_version(layer->nodes_version())
    {
    }

    [[nodiscard]] bool isValid() const override
    {
        return m_layer && m_layer->nodes_version() == m_version && m_node < m_layer->node_count();
    }
    [[nodiscard]] QObject* object() const override
    {
        return nullptr;
    }
    [[nodiscard]] QWindow* window() const override
    {
        return m_layer ? m_layer->window() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return m_parent;
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override
    {
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !m_layer->isVisible();
        return state;
    }

protected:
    QPointer<MapNodeLayer> m_layer;
    QAccessibleInterface* m_parent;
    int m_node;
    quint64 m_version;
};

// One text of a node, read out as a plain label reads out its text.
class NodeText : public NodePart
{
public:
    NodeText(MapNodeLayer* layer, QAccessibleInterface* parent, int node, MapNodeLayer::ShownText text)
        : NodePart(layer, parent, node)
        , m_text(std::move(text))
    {
    }

    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override
    {
        return nullptr;
    }
    [[nodiscard]] int childCount() const override
    {
        return 0;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override
    {
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override
    {
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_text.text : QString();
    }
    [[nodiscard]] QRect rect() const override
    {
        return isValid() ? on_screen(*m_layer, m_text.box) : QRect();
    }
    [[nodiscard]] QAccessible::Role role() const override
    {
        return QAccessible::StaticText;
    }

private:
    MapNodeLayer::ShownText m_text;
};

// One node: named by its device, holding the texts it shows.
class NodeGroup : public NodePart
{
public:
    NodeGroup(MapNodeLayer* layer, QAccessibleInterface* parent, int node)
        : NodePart(layer, parent, node)
        , m_name(layer->name_at(node))
    {
        for (MapNodeLayer::ShownText& text : layer->texts_at(node)) {
            auto* part = new NodeText(layer, this, node, std::move(text));
            m_texts.push_back(QAccessible::registerAccessibleInterface(part));
        }
    }
    ~NodeGroup() override
    {
        for (const QAccessible::Id id : m_texts)
            QAccessible::deleteAccessibleInterface(id);
    }
    NodeGroup(const NodeGroup&) = delete;
    NodeGroup& operator=(const NodeGroup&) = delete;
    NodeGroup(NodeGroup&&) = delete;
    NodeGroup& operator=(NodeGroup&&) = delete;

    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::accessibleInterface(m_texts[static_cast<std::size_t>(index)]);
    }
    [[nodiscard]] int childCount() const override
    {
        return static_cast<int>(m_texts.size());
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            if (QAccessible::accessibleInterface(m_texts[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* text = child(i);
            if (text && text->rect().contains(x, y))
                return text;
        }
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_name : QString();
    }
    [[nodiscard]] QRect rect() const override
    {
        return isValid() ? on_screen(*m_layer, m_layer->box_at(m_node)) : QRect();
    }
    [[nodiscard]] QAccessible::Role role() const override
    {
        return QAccessible::Grouping;
    }

private:
    QString m_name;
    std::vector<QAccessible::Id> m_texts;
};

// The item, read out as its nodes: one child for each node it shows, in the nodes' order, made when asked for and
// made anew once the nodes change.
class NodeLayerReadOut : public QAccessibleObject
{
public:
    explicit NodeLayerReadOut(MapNodeLayer* layer)
        : QAccessibleObject(layer)
    {
    }
    ~NodeLayerReadOut() override
    {
        forget();
    }
    NodeLayerReadOut(const NodeLayerReadOut&) = delete;
    NodeLayerReadOut& operator=(const NodeLayerReadOut&) = delete;
    NodeLayerReadOut(NodeLayerReadOut&&) = delete;
    NodeLayerReadOut& operator=(NodeLayerReadOut&&) = delete;

    [[nodiscard]] QWindow* window() const override
    {
        return layer() ? layer()->window() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        const MapNodeLayer* item = layer();
        if (!item)
            return nullptr;
        const QQuickWindow* shown_in = item->window();
        // The nearest item above that is read out, or else the window.
        for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
            if (shown_in && above == shown_in->contentItem())
                break;
            if (QAccessibleInterface* read_out = QAccessible::queryAccessibleInterface(above))
                return read_out;
        }
        return shown_in ? QAccessible::queryAccessibleInterface(const_cast<QQuickWindow*>(shown_in)) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        refresh();
        QAccessible::Id& id = m_nodes[static_cast<std::size_t>(index)];
        if (id == 0) {
            auto* node = new NodeGroup(layer(), const_cast<NodeLayerReadOut*>(this), index);
            id = QAccessible::registerAccessibleInterface(node);
        }
        return QAccessible::accessibleInterface(id);
    }
    [[nodiscard]] int childCount() const override
    {
        return layer() ? layer()->node_count() : 0;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        refresh();
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i] != 0 && QAccessible::accessibleInterface(m_nodes[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
    {
        // The topmost node there.
        for (int i = childCount() - 1; i >= 0; --i) {
            if (on_screen(*layer(), layer()->box_at(i)).contains(x, y))
                return child(i);
        }
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text /*kind*/) const override
    {
        return {};
    }
    [[nodiscard]] QRect rect() const override
    {
        return layer() ? on_screen(*layer(), QRectF(0, 0, layer()->width(), layer()->height())) : QRect();
    }
    [[nodiscard]] QAccessible::Role role() const override
    {
        return QAccessible::Client;
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !layer() || !layer()->isVisible();
        return state;
    }

private:
    [[nodiscard]] MapNodeLayer* layer() const
    {
        return static_cast<MapNodeLayer*>(object());
    }
    // Drops the nodes read from nodes that have changed since.
    void refresh() const
    {
        if (!layer())
            return;
        if (m_version != layer()->nodes_version() || m_nodes.size() != static_cast<std::size_t>(childCount())) {
            forget();
            m_version = layer()->nodes_version();
            m_nodes.assign(static_cast<std::size_t>(childCount()), 0);
        }
    }
    void forget() const
    {
        for (const QAccessible::Id id : m_nodes) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
        m_nodes.clear();
    }

    mutable std::vector<QAccessible::Id> m_nodes;
    mutable quint64 m_version = 0;
};

QAccessibleInterface* node_layer_read_out(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1String(MapNodeLayer::staticMetaObject.className()))
        return nullptr;
    auto* layer = qobject_cast<MapNodeLayer*>(object);
    return layer ? new NodeLayerReadOut(layer) : nullptr;
}

void read_out_nodes()
{
    static const bool installed = [] {
        QAccessible::installFactory(node_layer_read_out);
        return true;
    }();
    (void)installed;
}

} // namespace

} // namespace lib
