#include "lib/app/application.h"
#include "lib/map/map_node_geometry.h"
#include "lib/map/map_node_layer.h"
#include "map_page_fixture.h"
#include "support/event_wait.h"

#include <QAccessible>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using ui_test::MapPageTest;

// What a large map's node layer shows for the device in `row` (MapNodeLayer::node_of).
QVariantMap node_of(QQuickItem* layer, int row)
{
    QVariantMap node;
    QMetaObject::invokeMethod(layer, "node_of", Q_RETURN_ARG(QVariantMap, node), Q_ARG(int, row));
    return node;
}

// The box the star field draws star `index` as (StarFieldLayer::star_of).
QVariantMap star_of(QQuickItem* field, int index)
{
    QVariantMap star;
    QMetaObject::invokeMethod(field, "star_of", Q_RETURN_ARG(QVariantMap, star), Q_ARG(int, index));
    return star;
}

// How far apart two frames are inside `box`: the largest difference of a colour channel, and how many pixels differ
// by more than `allowed`.
std::pair<int, int> apart_in(const QImage& one, const QImage& other, const QRect& box, int allowed)
{
    int most = 0;
    int beyond = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            const int apart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            most = std::max(most, apart);
            beyond += apart > allowed ? 1 : 0;
        }
    }
    return {most, beyond};
}

// What assistive tools read out: a role and a name.
using ReadOut = std::vector<std::pair<QAccessible::Role, QString>>;

// The texts a small map's node item reads out, shown and not blank, in its items' order.
ReadOut read_out_of_items(QQuickItem* item)
{
    ReadOut texts;
    if (item == nullptr || !item->isVisible())
        return texts;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
        const QString name = accessible->text(QAccessible::Name);
        if (!name.isEmpty())
            texts.emplace_back(accessible->role(), name);
    }
    for (QQuickItem* child : item->childItems()) {
        const ReadOut more = read_out_of_items(child);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

// What an accessible's children read out.
ReadOut read_out_of_children(QAccessibleInterface* accessible)
{
    ReadOut texts;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (child == nullptr)
            texts.emplace_back(QAccessible::NoRole, QStringLiteral("(none)"));
        else
            texts.emplace_back(child->role(), child->text(QAccessible::Name));
    }
    return texts;
}

std::string shown_read_out(const ReadOut& texts)
{
    std::string shown;
    for (const auto& [role, name] : texts)
        shown += std::to_string(role) + ":" + name.left(20).toStdString() + " ";
    return shown;
}

// A large map's node layer as assistive tools reach it: from the window's tree, one child for each shown node.
QAccessibleInterface* layer_read_out(QQuickItem* layer)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(layer);
    if (accessible == nullptr || accessible->parent() == nullptr)
        return nullptr;
    QAccessibleInterface* parent = accessible->parent();
    const int index = parent->indexOfChild(accessible);
    return index >= 0 && parent->child(index) == accessible ? accessible : nullptr;
}

TEST_F(MapPageTest, NodesStandOnTheirPlacesAndShowTheirLines)
{
    struct Case {
        const char* name;
        lib::DeviceInfo row;
        QPointF node_at;
        bool own_title_line;
        QString address_line;
        double address_y;
    };
    auto with = [](lib::DeviceInfo row, auto change) {
        change(row);
        return row;
    };
    const QString long_name(10000, QLatin1Char('W'));
    const std::vector<Case> cases = {
        {"the centre puts the node's point on the middle",
            MapPageTest::device("Phone", 0.5F, 0.5F),
            {430, 242},
            false,
            QStringLiteral("192.168.1.20"),
            119},
        {"a place on the left edge reaches past the canvas",
            MapPageTest::device("Edge", 0.0F, 0.2F),
            {-70, 62},
            false,
            QStringLiteral("192.168.1.20"),
            119},
        {"an unknown address leaves an empty line",
            with(MapPageTest::device("No address", 0.2F, 0.8F),
                [](auto& r) {
                    r.address_text = QStringLiteral("-");
                }),
            {130, 422},
            false,
            QString(),
            119},
        {"a dash among other characters is shown",
            with(MapPageTest::device("Dashed", 0.8F, 0.8F),
                [](auto& r) {
                    r.address_text = QStringLiteral("10.0.0-1");
                }),
            {730, 422},
            false,
            QStringLiteral("10.0.0-1"),
            119},
        {"the device's own title moves the address down",
            with(MapPageTest::device("Kitchen", 0.8F, 0.2F),
                [](auto& r) {
                    r.own_title = QStringLiteral("esp-12ab");
                }),
            {730, 62},
            true,
            QStringLiteral("192.168.1.20"),
            133},
        {"markup in a name stays text",
            MapPageTest::device("<b>x</b>", 0.3F, 0.3F),
            {230, 122},
            false,
            QStringLiteral("192.168.1.20"),
            119},
        {"a name of 10,000 characters is cut",
            with(MapPageTest::device("", 0.6F, 0.6F),
                [&](auto& r) {
                    r.shown_name = long_name;
                }),
            {530, 302},
            false,
            QStringLiteral("192.168.1.20"),
            119},
    };
    // A small map makes an item for every node; a large one, with hidden devices after the cases, draws them all in
    // one item, which shows the nodes as the small map's items do.
    std::vector<lib::DeviceInfo> rows;
    for (const Case& c : cases)
        rows.push_back(c.row);
    window->set_network_devices(rows);
    QCoreApplication::processEvents();
    ASSERT_FALSE(page()->property("pictures_as_images").toBool());
    EXPECT_EQ(find("map_node_layer"), nullptr);
    std::vector<ReadOut> items_read_out;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QQuickItem* node = numbered("map_node_", static_cast<int>(i));
        ASSERT_NE(node, nullptr);
        items_read_out.push_back(read_out_of_items(node));
        EXPECT_TRUE(near(canvas_rect(node).topLeft(), c.node_at));
        QQuickItem* name = part(node, "node_name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->property("text").toString(), c.row.shown_name);
        EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_EQ(name->width(), 112);
        EXPECT_EQ(name->property("truncated").toBool(), c.row.shown_name.size() > 100);
        EXPECT_EQ(shown(part(node, "node_own_title")), c.own_title_line);
        QQuickItem* address = part(node, "node_address");
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(address->property("text").toString(), c.address_line);
        EXPECT_EQ(address->y(), c.address_y);
        EXPECT_EQ(address->width(), 140);
    }
    const QImage items = window->window()->grabWindow();

    window->set_network_devices(MapPageTest::as_a_large_map(rows));
    QCoreApplication::processEvents();
    ASSERT_TRUE(page()->property("pictures_as_images").toBool());
    EXPECT_EQ(find("map_node_0"), nullptr) << "no item per node";
    QQuickItem* layer = find("map_node_layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(canvas_rect(layer), QRectF(0, 0, canvas_width, canvas_height));
    EXPECT_EQ(layer->property("node_count").toInt(), static_cast<int>(cases.size()));
    EXPECT_TRUE(node_of(layer, static_cast<int>(cases.size())).isEmpty()) << "a hidden device has no node";
    const QImage drawn = window->window()->grabWindow();
    // Assistive tools read out each drawn node as a group named by its device, holding the texts the small map's
    // items read out, where they are drawn.
    QAccessibleInterface* read_out = layer_read_out(layer);
    ASSERT_NE(read_out, nullptr) << "the layer is in the window's accessible tree";
    EXPECT_EQ(read_out->childCount(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QVariantMap node = node_of(layer, static_cast<int>(i));
        ASSERT_FALSE(node.isEmpty());
        EXPECT_TRUE(
            near(QPointF(node.value(QStringLiteral("x")).toDouble(), node.value(QStringLiteral("y")).toDouble()),
                c.node_at));
        EXPECT_EQ(node.value(QStringLiteral("name")).toString(), c.row.shown_name);
        const QString cut = node.value(QStringLiteral("shown_name")).toString();
        EXPECT_EQ(cut != c.row.shown_name, c.row.shown_name.size() > 100) << cut.toStdString();
        EXPECT_EQ(!node.value(QStringLiteral("own_title")).toString().isEmpty(), c.own_title_line);
        EXPECT_EQ(node.value(QStringLiteral("address")).toString(), c.address_line);
        EXPECT_EQ(node.value(QStringLiteral("address_y")).toDouble(), c.address_y);
        // The node's block as the small map's items drew it, where it lies on the canvas.
        const QRect block =
            QRectF(page()->mapToScene(c.node_at), QSizeF(140, 150))
                .toAlignedRect()
                .intersected(
                    QRectF(page()->mapToScene(QPointF(0, 0)), QSizeF(canvas_width, canvas_height)).toAlignedRect());
        const auto [most, beyond] = apart_in(items, drawn, block, 48);
        // The texts' and edges' antialiasing may round apart; no stroke or letter moves.
        EXPECT_LE(beyond, 8) << "the largest difference is " << most;

        QAccessibleInterface* accessible_node = read_out->child(static_cast<int>(i));
        ASSERT_NE(accessible_node, nullptr);
        EXPECT_EQ(accessible_node->role(), QAccessible::Grouping);
        EXPECT_EQ(accessible_node->text(QAccessible::Name), c.row.shown_name);
        EXPECT_EQ(accessible_node->parent(), read_out);
        EXPECT_EQ(read_out->indexOfChild(accessible_node), static_cast<int>(i));
        const ReadOut texts = read_out_of_children(accessible_node);
        EXPECT_EQ(texts, items_read_out[i])
            << "drawn: " << shown_read_out(texts) << "items: " << shown_read_out(items_read_out[i]);
        const QRect node_on_screen(window->window()->mapToGlobal(page()->mapToScene(c.node_at).toPoint()),
            QSize(140, 150));
        EXPECT_EQ(accessible_node->rect(), node_on_screen);
        for (int t = 0; t < accessible_node->childCount(); ++t) {
            QAccessibleInterface* text = accessible_node->child(t);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->parent(), accessible_node);
            EXPECT_TRUE(node_on_screen.contains(text->rect())) << t;
        }
    }
    // Once the nodes change, what was read from them is gone and the new nodes are read out.
    const QAccessible::Id first = QAccessible::uniqueId(read_out->child(0));
    rows.erase(rows.begin());
    window->set_network_devices(rows);
    QCoreApplication::processEvents();
    ASSERT_EQ(read_out->childCount(), static_cast<int>(cases.size()) - 1);
    ASSERT_NE(read_out->child(0), nullptr);
    EXPECT_EQ(read_out->child(0)->text(QAccessible::Name), cases[1].row.shown_name);
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
}

TEST_F(MapPageTest, ANodeTakesClicksOnItsPictureAndPillOnly)
{
    auto intruder = MapPageTest::device("ESP_998877", 0.3F, 0.5F);
    intruder.is_intruder = true;
    intruder.own_title = QStringLiteral("esp");
    auto hidden = MapPageTest::device("Folded", 0.7F, 0.5F);
    hidden.map_flag = true;
    // A small map, and a large one that draws all its nodes in one item: more hidden devices after the two.
    for (const int more : {0, 64}) {
        SCOPED_TRACE(more == 0 ? "a small map" : "a large map");
        std::vector<lib::DeviceInfo> rows{intruder, hidden};
        rows.insert(rows.end(), static_cast<std::size_t>(more), hidden);
        window->set_network_devices(rows);
        QCoreApplication::processEvents();
        ASSERT_EQ(page()->property("pictures_as_images").toBool(), more > 0);
        QQuickItem* layer = find("map_node_layer");
        if (more == 0) {
            ASSERT_NE(numbered("map_node_", 0), nullptr);
            EXPECT_EQ(text_of("intruder_text"), QStringLiteral("Intruder"));
            EXPECT_FALSE(shown(numbered("map_node_", 1)));
        } else {
            ASSERT_NE(layer, nullptr);
            EXPECT_TRUE(node_of(layer, 0).value(QStringLiteral("intruder")).toBool());
            EXPECT_TRUE(node_of(layer, 1).isEmpty());
        }
        // Where a node stands, shown or not: its point on its device's place.
        const auto node_corner = [&](int row) {
            const lib::DeviceInfo& device = rows[static_cast<std::size_t>(row)];
            return QPointF(canvas_width * device.map_x - 70, canvas_height * device.map_y - 58);
        };
        QSignalSpy clicks(page(), SIGNAL(map_device_clicked(int)));

        struct Case {
            const char* name;
            int node;
            QPointF at; // in the node's own coordinates
            bool taken;
        };
        const std::vector<Case> cases = {
            {"the picture's middle", 0, {70, 44}, true},
            {"the picture area's left end", 0, {21, 60}, true},
            {"the badge's right part counts as the picture", 0, {40, 10}, true},
            {"the name pill", 0, {10, 103}, true},
            {"the name pill's right end", 0, {133, 115}, true},
            {"between the picture and the pill", 0, {70, 89}, false},
            {"beside the picture above the pill", 0, {125, 60}, false},
            {"the badge's left end", 0, {10, 10}, false},
            {"the own-title line", 0, {70, 125}, false},
            {"the address line", 0, {70, 140}, false},
            {"a free corner of the block", 0, {136, 4}, false},
            {"where a hidden node would stand", 1, {70, 44}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            window->set_details_device(-1);
            clicks.clear();
            if (more == 0) {
                EXPECT_TRUE(near(canvas_rect(numbered("map_node_", c.node)).topLeft(), node_corner(c.node)));
            }
            // The pointing hand shows where a click is taken.
            QTest::mouseMove(window->window(), page()->mapToScene(node_corner(c.node) + c.at).toPoint());
            QCoreApplication::processEvents();
            EXPECT_EQ(window->window()->cursor().shape(), c.taken ? Qt::PointingHandCursor : Qt::ArrowCursor);
            click_at(node_corner(c.node) + c.at);
            EXPECT_EQ(clicks.count(), c.taken ? 1 : 0);
            EXPECT_EQ(window->details_device(), c.taken ? c.node : -1);
        }
    }
}

// A large map's one node item takes a click where the topmost node there takes it, and lets every other click reach
// what lies under it, as a small map's overlapping nodes do.
TEST_F(MapPageTest, ALargeMapGivesAClickToTheTopmostNodeAndLetsTheRestThrough)
{
    // The second node stands 20 pixels right of the first, over it.
    std::vector<lib::DeviceInfo> rows{MapPageTest::device("Under", 0.5F, 0.5F),
        MapPageTest::device("Over", 0.52F, 0.5F)};
    window->set_network_devices(MapPageTest::as_a_large_map(rows));
    window->map_page_state().set_map_labels({MapPageTest::group("Phones", 4, 0.2F, 0.8F, true)});
    QCoreApplication::processEvents();
    ASSERT_TRUE(page()->property("pictures_as_images").toBool());
    std::vector<QString> asked;
    window->on_map_group_toggled([&](const QString& group) {
        asked.push_back(group);
    });
    QSignalSpy clicks(page(), SIGNAL(map_device_clicked(int)));

    const QPointF under(430, 242);
    struct Case {
        const char* name;
        QPointF at;
        int row; // -1: no node takes it
    };
    const std::vector<Case> cases = {
        {"the lower node's picture where the upper one's is not", under + QPointF(30, 44), 0},
        {"both pictures: the upper node", under + QPointF(80, 44), 1},
        {"both pills: the upper node", under + QPointF(100, 103), 1},
        {"the lower pill's left end", under + QPointF(10, 103), 0},
        {"between the pictures and the pills", under + QPointF(70, 89), -1},
        {"the address lines", under + QPointF(80, 125), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        window->set_details_device(-1);
        QTest::mouseMove(window->window(), page()->mapToScene(c.at).toPoint());
        QCoreApplication::processEvents();
        EXPECT_EQ(window->window()->cursor().shape(), c.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        click_at(c.at);
        ASSERT_EQ(clicks.count(), c.row >= 0 ? 1 : 0);
        if (c.row >= 0) {
            EXPECT_EQ(clicks.front().front().toInt(), c.row);
        }
    }

    // The group label under the node item still takes its click.
    const QRectF label = canvas_rect(part(numbered("group_label_", 0), "group_click_area"));
    click_at(label.center());
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("Phones")});
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(MapPageTest, LinksRunFromTheCentreToShownDevicesAndFoldedGroups)
{
    auto router = MapPageTest::device("Router", 0.5F, 0.5F);
    router.entry_kind = QStringLiteral("router");
    auto hidden = MapPageTest::device("Hidden", 0.2F, 0.2F);
    hidden.map_flag = true;
    auto cornered = MapPageTest::device("Lamp", 0.8F, 0.7F);
    cornered.map_alt_x = 0.0F;
    cornered.map_alt_y = 0.6F;
    auto offline = MapPageTest::device("Old phone", 0.25F, 0.2F);
    offline.is_online = false;
    auto internet = MapPageTest::device("Internet", 0.5F, 0.13F);
    internet.entry_kind = QStringLiteral("internet");
    window->set_network_devices({router, hidden, cornered, offline, internet});
    window->map_page_state().set_map_labels(
        {MapPageTest::group("Lights", 7, 0.75F, 0.25F, true), MapPageTest::group("Phones", 3, 0.3F, 0.8F, false)});
    QCoreApplication::processEvents();

    struct Case {
        const char* name;
        const char* prefix; // the layer's name without its kind
        int index;
        bool drawn;
        std::vector<QPointF> points;
    };
    const std::vector<Case> cases = {
        {"the router at the centre has none", "device_link", 0, false, {}},
        {"a device the map leaves out has none", "device_link", 1, false, {}},
        {"a corner at x 0 bends the link on the left edge", "device_link", 2, true, {{500, 300}, {0, 360}, {800, 420}}},
        {"a straight link", "device_link", 3, true, {{500, 300}, {250, 120}}},
        {"the Internet entry follows its flag alone", "device_link", 4, true, {{500, 300}, {500, 78}}},
        {"a folded group's label", "group_link", 0, true, {{500, 300}, {750, 150}}},
        {"a group shown in full has none", "group_link", 1, false, {}},
    };
    struct Layer {
        const char* kind;
        double offset;
        double width;
    };
    const Layer layers[] = {{"_shadow_", 4, 7}, {"_line_", 0, 6}, {"_highlight_", -1, 2}};
    for (const Case& c : cases) {
        for (const Layer& layer : layers) {
            const std::string name = std::string(c.prefix) + layer.kind;
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            QQuickItem* link = numbered(name.c_str(), c.index);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->isVisible(), c.drawn);
            if (!c.drawn)
                continue;
            EXPECT_EQ(link->y(), layer.offset);
            EXPECT_EQ(link->property("line_width").toDouble(), layer.width);
            EXPECT_EQ(link->width(), canvas_width);
            std::vector<QPointF> points;
            for (const QVariant& point : link->property("points").toList())
                points.push_back(point.toPointF());
            ASSERT_EQ(points.size(), c.points.size());
            for (std::size_t k = 0; k < points.size(); ++k)
                EXPECT_TRUE(near(points[k], c.points[k])) << "point " << k;
        }
    }
    // An offline device's body and highlight change colour; its shadow does not.
    EXPECT_NE(numbered("device_link_line_", 3)->property("line_colour"),
        numbered("device_link_line_", 2)->property("line_colour"));
    EXPECT_NE(numbered("device_link_highlight_", 3)->property("line_colour"),
        numbered("device_link_highlight_", 2)->property("line_colour"));
    EXPECT_EQ(numbered("device_link_shadow_", 3)->property("line_colour").value<QColor>(), QColor(0, 0, 0, 0x66));
}

// A large map draws every device link in one item, with the points, strokes and colours of a small map's Shapes.
TEST_F(MapPageTest, ALargeMapDrawsTheDeviceLinksInOneLayerThatLooksAsTheShapes)
{
    auto router = MapPageTest::device("Router", 0.5F, 0.5F);
    router.entry_kind = QStringLiteral("router");
    auto hidden = MapPageTest::device("Hidden", 0.2F, 0.2F);
    hidden.map_flag = true;
    auto cornered = MapPageTest::device("Lamp", 0.8F, 0.7F);
    cornered.map_alt_x = 0.0F;
    cornered.map_alt_y = 0.6F;
    auto offline = MapPageTest::device("Old phone", 0.25F, 0.2F);
    offline.is_online = false;
    const std::vector<lib::DeviceInfo> small{router, hidden, cornered, offline};
    window->set_network_devices(small);
    QCoreApplication::processEvents();
    ASSERT_FALSE(page()->property("pictures_as_images").toBool());
    EXPECT_EQ(find("device_links"), nullptr);
    const QImage shapes = window->window()->grabWindow();

    std::vector<lib::DeviceInfo> large = small;
    for (int i = 0; i < 63; ++i)
        large.push_back(hidden);
    window->set_network_devices(large);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page()->property("pictures_as_images").toBool());
    EXPECT_EQ(find("device_link_line_2"), nullptr) << "no Shape per stroke";
    QQuickItem* layer = find("device_links");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->property("link_count").toInt(), 2);
    EXPECT_EQ(canvas_rect(layer), QRectF(0, 0, canvas_width, canvas_height));

    struct Case {
        const char* name;
        int row;
        std::vector<QPointF> points;
    };
    const std::vector<Case> cases = {
        {"the router at the centre has none", 0, {}},
        {"a device the map leaves out has none", 1, {}},
        {"a corner at x 0 bends the link on the left edge", 2, {{500, 300}, {0, 360}, {800, 420}}},
        {"a straight link", 3, {{500, 300}, {250, 120}}},
        {"past the last row", 70, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList points;
        QMetaObject::invokeMethod(layer, "points_of", Q_RETURN_ARG(QVariantList, points), Q_ARG(int, c.row));
        ASSERT_EQ(points.size(), static_cast<qsizetype>(c.points.size()));
        for (std::size_t k = 0; k < c.points.size(); ++k)
            EXPECT_TRUE(near(points[static_cast<qsizetype>(k)].toPointF(), c.points[k])) << "point " << k;
    }

    // Stretches of both links away from every node, an offline one among them: as the Shapes drew them.
    const QImage drawn = window->window()->grabWindow();
    ASSERT_EQ(drawn.size(), shapes.size());
    const QPointF stretches[] = {{375, 210}, {400, 228}, {250, 330}, {650, 409}};
    for (const QPointF& at : stretches) {
        SCOPED_TRACE(QStringLiteral("around %1, %2").arg(at.x()).arg(at.y()).toStdString());
        const QPoint corner = page()->mapToScene(at).toPoint() - QPoint(10, 10);
        int most = 0;
        int differing = 0;
        for (int y = corner.y(); y < corner.y() + 20; ++y) {
            for (int x = corner.x(); x < corner.x() + 20; ++x) {
                const QRgb a = shapes.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                const int apart = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                most = std::max(most, apart);
                differing += apart > 0 ? 1 : 0;
            }
        }
        // Strokes drawn into the layer's picture first round their translucent pixels once more.
        EXPECT_LE(most, 2) << differing << " pixels differ";
    }
}

TEST_F(MapPageTest, TheShowBarOffersThreeChoicesAndTheBadgeSitsBottomRight)
{
    EXPECT_EQ(canvas_rect(item("show_bar")), QRectF(12, 10, 372, 30));
    EXPECT_EQ(text_of("show_label"), QStringLiteral("Show:"));
    const QString labels[] = {QStringLiteral("Everything"),
        QStringLiteral("Cabled only"),
        QStringLiteral("Wi-Fi only")};
    for (int chip = 0; chip < 3; ++chip) {
        SCOPED_TRACE(chip);
        EXPECT_EQ(canvas_rect(numbered("show_chip_", chip)), QRectF(12 + 58 + 102 * chip, 13, 98, 24));
        EXPECT_EQ(part(numbered("show_chip_", chip), "chip_label")->property("text").toString(), labels[chip]);
    }
    QQuickItem* badge = item("wordmark_badge");
    EXPECT_EQ(canvas_rect(badge), QRectF(canvas_width - 200, canvas_height - 41, 186, 31));
    EXPECT_EQ(badge->property("radius").toDouble(), 7);
    EXPECT_EQ(item("wordmark_outline")->property("status").toInt(), 1) << "the wordmark picture is built in";
    // The software renderer these tests draw with is given the pictures at the badge's size.
    for (const char* picture : {"wordmark_glow", "wordmark_outline"}) {
        EXPECT_EQ(item(picture)->property("sourceSize").toSize(), QSize(186, 31)) << picture;
        EXPECT_EQ(item(picture)->property("implicitWidth").toDouble(), 186) << picture;
    }

    std::vector<int> chosen;
    window->on_map_show_chosen([&](int filter) {
        chosen.push_back(filter);
    });
    for (int filter : {0, 1, 2, 3}) {
        SCOPED_TRACE(filter);
        window->map_page_state().set_map_show(filter);
        QCoreApplication::processEvents();
        for (int chip = 0; chip < 3; ++chip) {
            QQuickItem* label = part(numbered("show_chip_", chip), "chip_label");
            const bool selected = chip == filter;
            EXPECT_EQ(numbered("show_chip_", chip)->property("selected").toBool(), selected) << chip;
            EXPECT_EQ(label->property("font").value<QFont>().weight(), selected ? QFont::Bold : QFont::Normal);
        }
        // The choice already shown is asked for again all the same.
        if (filter < 3) {
            chosen.clear();
            click(("show_chip_" + std::to_string(filter)).c_str());
            EXPECT_EQ(chosen, std::vector<int>{filter});
        }
    }
}

TEST_F(MapPageTest, GroupLabelsOpenAndCloseTheirLists)
{
    window->map_page_state().set_map_labels({MapPageTest::group("Phones", 4, 0.25F, 0.5F, true),
        MapPageTest::group("Lights", 3, 0.75F, 0.3F, false),
        MapPageTest::group("<i>Cameras</i>", 9, 0.6F, 0.8F, true)});
    QCoreApplication::processEvents();
    std::vector<QString> asked;
    window->on_map_group_toggled([&](const QString& group) {
        asked.push_back(group);
    });

    struct Case {
        const char* name;
        int label;
        QString expanded;
        QString text;
        double height;
        int pixel_size;
        QString mark; // empty: no mark and no click
        std::vector<QString> click_asks;
    };
    const std::vector<Case> cases = {
        {"a folded group that is closed opens",
            0,
            QString(),
            QStringLiteral("Phones (4)"),
            30,
            13,
            QStringLiteral("▾"),
            {QStringLiteral("Phones")}},
        {"the open group closes",
            0,
            QStringLiteral("Phones"),
            QStringLiteral("Phones (4)"),
            30,
            13,
            QStringLiteral("▴"),
            {QString()}},
        {"another open group gives way",
            0,
            QStringLiteral("Cameras"),
            QStringLiteral("Phones (4)"),
            30,
            13,
            QStringLiteral("▾"),
            {QStringLiteral("Phones")}},
        {"a group shown in full takes no clicks",
            1,
            QStringLiteral("Lights"),
            QStringLiteral("Lights (3)"),
            22,
            12,
            QString(),
            {}},
        {"markup in a heading stays text",
            2,
            QString(),
            QStringLiteral("<i>Cameras</i> (9)"),
            30,
            13,
            QStringLiteral("▾"),
            {QStringLiteral("<i>Cameras</i>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->map_page_state().set_map_expanded_group(c.expanded);
        QCoreApplication::processEvents();
        QQuickItem* label = numbered("group_label_", c.label);
        ASSERT_NE(label, nullptr);
        QQuickItem* text = part(label, "group_label_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), c.text);
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
        const QFont font = text->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.pixel_size);
        EXPECT_EQ(font.weight(), QFont::Bold);
        const bool folded = !c.mark.isEmpty();
        const double text_width = text->implicitWidth();
        const QRectF pill = canvas_rect(label);
        const auto group_row = window->map_page_state().map_labels()->rows()[static_cast<std::size_t>(c.label)];
        EXPECT_EQ(pill.size(), QSizeF(text_width + (folded ? 40 : 20), c.height));
        EXPECT_NEAR(pill.x(), canvas_width * group_row.x - pill.width() / 2, 1e-4);
        EXPECT_NEAR(pill.y(), canvas_height * group_row.y - c.height / 2, 1e-4);
        EXPECT_EQ(text->x(), folded ? 12 : 10);
        QQuickItem* mark = part(label, "group_toggle_mark");
        EXPECT_EQ(shown(mark), folded);
        if (folded) {
            EXPECT_EQ(mark->property("text").toString(), c.mark);
            EXPECT_EQ(mark->x(), pill.width() - 24);
        }
        asked.clear();
        click_at(pill.center());
        EXPECT_EQ(asked, c.click_asks);
    }
}

TEST_F(MapPageTest, AnOpenGroupListsItsMembersUnderItsLabel)
{
    struct Case {
        const char* name;
        int rows;
        float x;
        float y;
        QRectF popup;
        bool scroll_bar;
        double thumb;
    };
    const std::vector<Case> cases = {
        {"no members keeps one row's room", 0, 0.5F, 0.1F, {370, 78, 260, 42}, false, 0},
        {"one row", 1, 0.5F, 0.1F, {370, 78, 260, 42}, false, 0},
        {"nine rows fit", 9, 0.5F, 0.1F, {370, 78, 260, 282}, false, 0},
        {"ten rows scroll", 10, 0.5F, 0.1F, {370, 78, 260, 300}, true, 276.48},
        {"a hundred rows keep the smallest thumb", 100, 0.5F, 0.1F, {370, 78, 260, 300}, true, 34},
        {"at the left edge the list starts at 8", 3, 0.0F, 0.1F, {8, 78, 260, 102}, false, 0},
        {"at the right edge it ends 8 inside", 3, 1.0F, 0.1F, {732, 78, 260, 102}, false, 0},
        {"low on the canvas it stays 8 above the bottom", 12, 0.4F, 0.9F, {270, 292, 260, 300}, true, 230.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->map_page_state().set_map_expanded_group(QString());
        window->map_page_state().set_map_labels({MapPageTest::group("Lights", c.rows, c.x, c.y, true),
            MapPageTest::group("Lights", c.rows, 0.5F, 0.5F, false)});
        window->map_page_state().set_map_nodes(members(c.rows));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown(numbered("group_popup_", 0))) << "no group is open";
        window->map_page_state().set_map_expanded_group(QStringLiteral("Lights"));
        QCoreApplication::processEvents();
        QQuickItem* popup = numbered("group_popup_", 0);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(shown(numbered("group_popup_", 1))) << "a group shown in full never lists";
        ASSERT_TRUE(shown(popup));
        QQuickItem* panel = part(popup, "group_popup_panel");
        EXPECT_TRUE(near(canvas_rect(panel), c.popup));
        QQuickItem* list = part(popup, "group_member_list");
        list->ensurePolished();
        QQuickItem* handle = part(popup, "scroll_handle");
        EXPECT_EQ(shown(handle), c.scroll_bar);
        if (c.scroll_bar) {
            EXPECT_NEAR(handle->height(), c.thumb, 0.001);
        }
    }
}

TEST_F(MapPageTest, AMemberRowOpensItsDeviceAndTheListStays)
{
    const QString long_name(10000, QLatin1Char('M'));
    auto rows = members(500);
    rows[0].shown_name = long_name;
    rows[1].shown_name = QStringLiteral("<b>x</b>");
    // A node under the list's top edge shows whether a press on the panel falls through.
    window->set_network_devices({MapPageTest::device("Beneath", 0.5F, 0.3F)});
    window->map_page_state().set_map_labels({MapPageTest::group("Lights", 500, 0.5F, 0.2F, true)});
    window->map_page_state().set_map_nodes(rows);
    window->map_page_state().set_map_expanded_group(QStringLiteral("Lights"));
    QCoreApplication::processEvents();
    QQuickItem* popup = numbered("group_popup_", 0);
    ASSERT_NE(popup, nullptr);
    part(popup, "group_member_list")->ensurePolished();
    EXPECT_EQ(part(popup, "scroll_handle")->height(), 34);

    struct Case {
        const char* name;
        int row;
        QString shown_text;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"a name of 10,000 characters is cut at 136 px", 0, long_name, true},
        {"markup stays text", 1, QStringLiteral("<b>x</b>"), false},
        {"a plain row", 2, QStringLiteral("Light 3"), false},
    };
    QQuickItem* list = part(popup, "group_member_list");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* row = nullptr;
        for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (child->property("index").toInt() == c.row && child->property("name").isValid())
                row = child;
        ASSERT_NE(row, nullptr);
        QQuickItem* name = part(row, "member_name");
        EXPECT_EQ(name->property("text").toString(), c.shown_text);
        EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_EQ(name->width(), 136);
        EXPECT_EQ(name->property("truncated").toBool(), c.cut);
        window->set_details_device(-1);
        const QPointF middle = row->mapToScene(QPointF(60, 15));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
        QCoreApplication::processEvents();
        EXPECT_EQ(window->details_device(), 40 + c.row);
        EXPECT_TRUE(shown(popup));
    }
    // A press on the panel beside the rows stops there.
    window->set_details_device(-1);
    const QRectF panel = canvas_rect(part(popup, "group_popup_panel"));
    click_at(panel.topLeft() + QPointF(130, 3));
    EXPECT_EQ(window->details_device(), -1);
}

TEST_F(MapPageTest, FlyingStarsShowTheBackgroundAndOrbitsAsPicturesThatLookTheSame)
{
    // No stars: what changes between the frames is only how the background and the orbits are drawn.
    window->map_page_state().set_star_field_rows({});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(false);
    const QImage still = canvas_frame();

    struct Case {
        const char* name;
        bool animated;
    };
    for (const Case& c : {Case{"still", false}, Case{"flying", true}, Case{"still again", false}}) {
        SCOPED_TRACE(c.name);
        window->set_stars_anim(c.animated);
        const QImage frame = canvas_frame();
        // The software renderer these tests draw with shows the flying stars without layers.
        EXPECT_EQ(shown(find("map_background")), !c.animated);
        EXPECT_EQ(find("map_orbit_0") != nullptr, !c.animated);
        EXPECT_EQ(shown(find("map_backdrop_picture")), c.animated);
        QQuickItem* links = find("device_links");
        EXPECT_EQ(links != nullptr && links->property("orbits").toBool(), c.animated);
        ASSERT_EQ(frame.size(), still.size());
        const auto [most, differing] = apart_in(frame, still, frame.rect(), 0);
        // Rounding of the edges' blends only.
        EXPECT_LE(most, 3);
        EXPECT_LT(differing, 2000);
        if (!c.animated) {
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(MapPageTest, FlyingStarsShowANewBackgroundAtOnce)
{
    window->set_network_devices({});
    lib::StarRow star;
    star.opacity = 1.0F;
    star.x = 0.25F;
    star.y = 0.25F;
    star.size = 3.0F;
    star.trail_x = 0.2F;
    star.trail_y = 0.25F;
    window->map_page_state().set_star_field_rows({star});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    QCoreApplication::processEvents();
    QQuickItem* backdrop = find("map_backdrop_picture");
    ASSERT_NE(backdrop, nullptr);
    // The stars are drawn onto the background, which shows no picture of its own.
    EXPECT_TRUE(backdrop->property("in_star_field").toBool());
    EXPECT_EQ(find("star_field")->property("backdrop").value<QObject*>(), backdrop);
    const auto pixel_at = [&](QPointF canvas_point) {
        const QPoint scene = page()->mapToScene(canvas_point).toPoint();
        return window->window()->grabWindow().pixel(scene);
    };
    const QPointF middle(canvas_width / 2, canvas_height / 2 + 60);
    const QPointF lit(canvas_width * 0.25 - 4, canvas_height * 0.25);
    const QRgb sky = pixel_at(middle);
    EXPECT_GT(qGray(pixel_at(lit)), qGray(sky) + 60);

    backdrop->setProperty("inner", QColor(200, 0, 0));
    QCoreApplication::processEvents();
    const QRgb red_sky = pixel_at(middle);
    EXPECT_GT(qRed(red_sky), qRed(sky) + 60);
    EXPECT_GT(qRed(red_sky), qGreen(red_sky));
    // The star is still drawn over it.
    EXPECT_GT(qGray(pixel_at(lit)), qGray(red_sky) + 60);
}

TEST_F(MapPageTest, ALargeMapShowsTheFoldedGroupsLinksInTheLinksPictureWhetherTheStarsFlyOrNot)
{
    // A large map, whose links and nodes are pictures whether the stars fly or not, and only two devices shown.
    std::vector<lib::DeviceInfo> rows{MapPageTest::device("Phone", 0.2F, 0.7F),
        MapPageTest::device("Lamp", 0.8F, 0.3F)};
    window->set_network_devices(MapPageTest::as_a_large_map(rows));
    window->map_page_state().set_star_field_rows({});
    window->set_map_background(QStringLiteral("stars"));

    struct Case {
        const char* name;
        std::vector<lib::MapGroupLabel> labels;
    };
    const std::vector<Case> cases = {
        {"one folded group", {MapPageTest::group("Phones", 4, 0.3F, 0.2F, true)}},
        {"a folded and an open group",
            {MapPageTest::group("Phones", 4, 0.3F, 0.2F, true), MapPageTest::group("Lights", 7, 0.7F, 0.8F, false)}},
        {"the folded group moved", {MapPageTest::group("Phones", 4, 0.9F, 0.6F, true)}},
        {"no group", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->map_page_state().set_map_labels(c.labels);
        window->set_stars_anim(false);
        const QImage still = canvas_frame();
        ASSERT_TRUE(page()->property("pictures_as_images").toBool());
        // The links' picture draws them, under any renderer: no layer of the canvas's size is drawn at each visit.
        EXPECT_EQ(find("group_link_lines")->property("count").toInt(), 0);
        ASSERT_NE(find("device_links"), nullptr);
        EXPECT_EQ(find("device_links")->property("groups").value<QAbstractItemModel*>(),
            window->map_page_state().map_labels());
        window->set_stars_anim(true);
        const QImage flying = canvas_frame();
        // The software renderer these tests draw with: the links' picture draws the folded groups' links.
        EXPECT_EQ(find("group_link_lines")->property("count").toInt(), 0);
        QQuickItem* links = find("device_links");
        ASSERT_NE(links, nullptr);
        EXPECT_EQ(links->property("groups").value<QAbstractItemModel*>(), window->map_page_state().map_labels());
        ASSERT_EQ(flying.size(), still.size());
        // A link missing, left behind or drawn otherwise would be far apart; the background, the orbits and the
        // links drawn into a picture before they are blended round a step or three apart only.
        const int most = apart_in(flying, still, flying.rect(), 3).first;
        EXPECT_LE(most, 3);
    }
}

TEST_F(MapPageTest, OnlyTheStarLookMakesTheStarField)
{
    std::vector<lib::StarRow> stars(2);
    stars[0].opacity = 0.5F;
    stars[0].x = 0.625F;
    stars[0].y = 0.375F;
    stars[0].size = 2.0F;
    stars[0].trail_x = 0.5F;
    stars[0].trail_y = 0.5F;
    stars[1] = stars[0];
    stars[1].trail_x = stars[1].x;
    stars[1].trail_y = stars[1].y;
    window->map_page_state().set_star_field_rows(stars);

    struct Case {
        const char* name;
        QString background;
        bool animated;
        bool field;
    };
    const std::vector<Case> cases = {
        {"stars, still", QStringLiteral("stars"), false, true},
        {"stars, flying", QStringLiteral("stars"), true, true},
        {"a capital letter", QStringLiteral("Stars"), true, false},
        {"a leading blank", QStringLiteral(" stars"), true, false},
        {"a trailing blank", QStringLiteral("stars "), true, false},
        {"the plain look", QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_map_background(c.background);
        window->set_stars_anim(c.animated);
        QCoreApplication::processEvents();
        QQuickItem* field = find("star_field");
        EXPECT_EQ(field != nullptr, c.field);
        if (!field)
            continue;
        EXPECT_EQ(field->size(), QSizeF(canvas_width, canvas_height));
        EXPECT_EQ(canvas_rect(field).topLeft(), QPointF(0, 0));
        EXPECT_EQ(field->property("star_count").toInt(), 2);
        // One item draws the whole field: no item for a star.
        EXPECT_TRUE(field->childItems().isEmpty());
        const QVariantMap star = star_of(field, 0);
        ASSERT_FALSE(star.isEmpty());
        EXPECT_TRUE(star_of(field, 2).isEmpty());
        EXPECT_DOUBLE_EQ(star.value(QStringLiteral("opacity")).toDouble(), 0.5);
        const QRectF box(star.value(QStringLiteral("x")).toDouble(),
            star.value(QStringLiteral("y")).toDouble(),
            star.value(QStringLiteral("width")).toDouble(),
            star.value(QStringLiteral("height")).toDouble());
        const double rotation = star.value(QStringLiteral("rotation")).toDouble();
        // The star is drawn: its middle is lighter than the sky beside it.
        const QImage frame = window->window()->grabWindow();
        const auto lightness_at = [&](QPointF canvas_point) {
            const QPointF scene = page()->mapToScene(canvas_point);
            return qGray(frame.pixel(static_cast<int>(std::floor(scene.x())), static_cast<int>(std::floor(scene.y()))));
        };
        if (!c.animated) {
            // A disc of radius `size` on the head (625, 225).
            EXPECT_TRUE(near(box, QRectF(623, 223, 4, 4)));
            EXPECT_EQ(star.value(QStringLiteral("radius")).toDouble(), 2);
            EXPECT_EQ(rotation, 0);
            EXPECT_GT(lightness_at({625, 225}), lightness_at({625, 235}) + 20);
            continue;
        }
        // The streak from the tail (500, 300) to the head (625, 225), with round ends half its width past both,
        // turned about its left middle.
        EXPECT_NEAR(box.width(), std::hypot(125.0, 75.0) + 2, 0.001);
        EXPECT_EQ(box.height(), 2);
        EXPECT_EQ(star.value(QStringLiteral("radius")).toDouble(), 1);
        EXPECT_NEAR(rotation, std::atan2(-75.0, 125.0) * 180 / M_PI, 0.001);
        QTransform turned;
        turned.translate(box.x(), box.y() + 1);
        turned.rotate(rotation);
        turned.translate(0, -1);
        const QPointF middle = turned.map(QPointF(box.width() / 2, 1));
        EXPECT_NEAR(middle.x(), 562.5, 0.001);
        EXPECT_NEAR(middle.y(), 262.5, 0.001);
        EXPECT_GT(lightness_at({562.5, 262.5}), lightness_at({562.5, 272.5}) + 20);

        // Frames drawn while the stars fly, once anything the page keeps between them exists, still show the sky
        // and the star under everything else.
        for (int frame_number = 0; frame_number < 3; ++frame_number) {
            SCOPED_TRACE(frame_number);
            QCoreApplication::processEvents();
            const QImage later = window->window()->grabWindow();
            const auto later_at = [&](QPointF canvas_point) {
                const QPointF scene = page()->mapToScene(canvas_point);
                return later.pixel(static_cast<int>(std::floor(scene.x())), static_cast<int>(std::floor(scene.y())));
            };
            EXPECT_EQ(later_at({562.5, 272.5}), frame.pixel(page()->mapToScene({562.5, 272.5}).toPoint()));
            EXPECT_GT(qGray(later_at({562.5, 262.5})), qGray(later_at({562.5, 272.5})) + 20);
        }
    }
}

TEST_F(MapPageTest, FlyingStarsLeaveNoTraceWhereTheyFlewFrom)
{
    window->set_network_devices({MapPageTest::device("Phone", 0.2F, 0.8F)});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    // A star whose head is at (x, y) on the canvas, its tail `trail` behind it.
    const auto fly_to = [&](QPointF head, QPointF trail) {
        lib::StarRow star;
        star.opacity = 1.0F;
        star.x = static_cast<float>(head.x());
        star.y = static_cast<float>(head.y());
        star.size = 3.0F;
        star.trail_x = static_cast<float>(head.x() - trail.x());
        star.trail_y = static_cast<float>(head.y() - trail.y());
        window->map_page_state().set_star_field_rows({star});
        QCoreApplication::processEvents();
        return window->window()->grabWindow();
    };
    const auto scene_rect = [&](QRectF canvas) {
        return QRectF(page()->mapToScene(canvas.topLeft()), canvas.size()).toAlignedRect();
    };
    // The sky alone: a star far off the canvas.
    const QImage sky = fly_to({-1.0, -1.0}, {0.05, 0});
    // A small map's nodes and links are drawn as one picture each while the stars fly under this renderer.
    EXPECT_TRUE(page()->property("pictures_as_images").toBool());
    struct Move {
        QPointF head;
        QPointF trail; // from the tail to the head, in the canvas's widths and heights
    };
    // Each frame is drawn on the last one: the star flies from one place to the next, level, steep and slanting
    // either way, where it touches only a narrow run of each row of the box round it.
    const std::vector<Move> moves = {{{0.5, 0.3}, {0.05, 0}},
        {{0.53, 0.31}, {0.05, 0}},
        {{0.8, 0.6}, {0.05, 0}},
        {{0.81, 0.6}, {0.05, 0}},
        {{0.4, 0.5}, {0.04, 0.07}},
        {{0.42, 0.53}, {0.04, 0.07}},
        {{0.3, 0.3}, {-0.06, 0.05}},
        {{0.31, 0.29}, {0.01, -0.12}},
        {{0.6, 0.7}, {0.08, -0.02}},
        {{0.6, 0.4}, {-0.03, -0.1}}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        const QPointF head(moves[i].head.x() * canvas_width, moves[i].head.y() * canvas_height);
        const QPointF tail = head - QPointF(moves[i].trail.x() * canvas_width, moves[i].trail.y() * canvas_height);
        const QImage frame = fly_to(moves[i].head, moves[i].trail);
        const QRectF streak = QRectF(tail, head).normalized().adjusted(-3, -3, 3, 3);
        const QRect drawn = scene_rect(streak.adjusted(-2, -2, 2, 2));
        // The head and the middle of the streak are lit.
        const QPointF along = (head - tail) / std::hypot(head.x() - tail.x(), head.y() - tail.y());
        for (const QPointF point : {head - 2 * along, (head + tail) / 2}) {
            const QPoint pixel = scene_rect(QRectF(point - QPointF(0.5, 0.5), QSizeF(1, 1))).topLeft();
            EXPECT_GT(qGray(frame.pixel(pixel)), qGray(sky.pixel(pixel)) + 60);
        }
        // Everywhere else the frame is the sky: nothing is left where the star was before. An edge drawn again
        // around the star may round a step apart.
        int apart = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb a = frame.pixel(x, y);
                const QRgb b = sky.pixel(x, y);
                const int most = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                if (!drawn.contains(x, y) && most > 2)
                    ++apart;
            }
        }
        EXPECT_EQ(apart, 0);
    }
    // Still stars are drawn with the items of the small map again.
    window->set_stars_anim(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page()->property("pictures_as_images").toBool());
}

// While the stars fly, a streak passes behind a node's texts, under the software renderer too, which draws only what
// changed from one frame to the next: the window is shown, and each frame is read as the screen shows it.
TEST_F(MapPageTest, FlyingStarsPassBehindANodesTexts)
{
    lib::DeviceInfo printer = device("Device 192.168.1.40", 0.5F, 0.5F);
    printer.kind_id = QStringLiteral("printer");
    printer.own_title = QStringLiteral("BRW001BA9445566");
    printer.address_text = QStringLiteral("192.168.1.40");
    window->set_network_devices({printer});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    // One bright streak, level, `along` canvas widths across and at `down` canvas heights.
    const auto fly = [&](double along, double down) {
        lib::StarRow star;
        star.opacity = 1.0F;
        star.x = static_cast<float>(along);
        star.y = static_cast<float>(down);
        star.size = 3.0F;
        star.trail_x = static_cast<float>(along - 0.04);
        star.trail_y = static_cast<float>(down);
        window->map_page_state().set_star_field_rows({star});
    };
    fly(-1, -1);
    QQuickWindow* shown_in = window->window();
    int frames = 0;
    QObject::connect(shown_in, &QQuickWindow::frameSwapped, shown_in, [&frames] {
        ++frames;
    });
    shown_in->show();
    // The screen once the window has drawn a frame after now.
    const auto next_frame = [&] {
        const int before = frames;
        shown_in->update();
        EXPECT_TRUE(test::wait_until([&] {
            return frames > before;
        }));
        return shown_in->screen()->grabWindow(shown_in->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QQuickItem* layer = find("map_node_layer");
    ASSERT_NE(layer, nullptr);
    const QVariantMap node = node_of(layer, 0);
    ASSERT_FALSE(node.isEmpty());
    const QPointF corner = page()->mapToScene(
        QPointF(node.value(QStringLiteral("x")).toDouble(), node.value(QStringLiteral("y")).toDouble()));
    // The two lines under the pill: the own title, and the address under it.
    std::vector<QRect> lines;
    for (const double top : {lib::map_node::own_title_top, lib::map_node::address_below_title})
        lines.push_back(QRectF(corner + QPointF(0, top), QSizeF(lib::map_node::line_width, 14)).toAlignedRect());
    // The texts' pixels: where the lines differ from the same frame with the texts drawn in no colour.
    const QVariant own_title_colour = layer->property("own_title_colour");
    const QVariant address_colour = layer->property("address_colour");
    layer->setProperty("own_title_colour", QColor(Qt::transparent));
    layer->setProperty("address_colour", QColor(Qt::transparent));
    const QImage without_texts = next_frame();
    layer->setProperty("own_title_colour", own_title_colour);
    layer->setProperty("address_colour", address_colour);
    const QImage first = next_frame();
    std::vector<QPoint> text_pixels;
    for (const QRect& line : lines) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x) {
                if (std::abs(qGray(first.pixel(x, y)) - qGray(without_texts.pixel(x, y))) > 8)
                    text_pixels.emplace_back(x, y);
            }
        }
    }
    ASSERT_GT(text_pixels.size(), 100u) << "the lines show their texts";
    const QPointF line_start = page()->mapFromScene(QPointF(lines[0].topLeft()));
    int lit_between = 0;
    for (int tick = 0; tick < 8; ++tick) {
        SCOPED_TRACE(tick);
        // Across the own title, then across the address, a little further each tick.
        const int line = tick < 4 ? 0 : 1;
        const double along = (line_start.x() + 30 + (tick % 4) * 30) / canvas_width;
        const double down =
            (line_start.y() + 7 + line * (lib::map_node::address_below_title - lib::map_node::own_title_top))
            / canvas_height;
        fly(along, down);
        const QImage frame = next_frame();
        int changed = 0;
        for (const QPoint& pixel : text_pixels) {
            const QRgb a = first.pixel(pixel);
            const QRgb b = frame.pixel(pixel);
            const int apart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            changed += apart > 3 ? 1 : 0;
        }
        EXPECT_EQ(changed, 0) << "text pixels the streak was drawn over";
        // The streak does show between the letters.
        for (int y = lines[line].top(); y <= lines[line].bottom(); ++y) {
            for (int x = lines[line].left(); x <= lines[line].right(); ++x)
                lit_between += qGray(frame.pixel(x, y)) > qGray(first.pixel(x, y)) + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(lit_between, 0) << "the streak passed the lines";
    shown_in->hide();
}

// The nodes' texts the flying stars pass behind are drawn once for a map that shows the same texts in the same places,
// and drawn again on a visit of the Map after they changed or moved: on each visit the picture of the texts is the one
// the nodes shown then give.
TEST_F(MapPageTest, TheTextsTheStarsPassBehindFollowTheNodesFromVisitToVisit)
{
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    std::vector<lib::DeviceInfo> first = {device("Device 192.168.1.40", 0.3F, 0.4F), device("Phone", 0.6F, 0.5F)};
    first[0].own_title = QStringLiteral("BRW001BA9445566");
    first[0].address_text = QStringLiteral("192.168.1.40");
    first[1].address_text = QStringLiteral("192.168.1.77");
    struct Visit {
        const char* name;
        std::vector<lib::DeviceInfo> rows;
        bool drawn_before; // the same texts in the same places as on the visit before
    };
    std::vector<Visit> visits = {{"the first visit", first, false}, {"the same nodes again", first, true}};
    // Each of these changes one thing of the visit before.
    visits.push_back({"an address changed", first, false});
    visits.back().rows[1].address_text = QStringLiteral("192.168.1.78");
    visits.push_back({"a node moved", visits.back().rows, false});
    visits.back().rows[0].map_x = 0.31F;
    visits.push_back({"an own title given", visits.back().rows, false});
    visits.back().rows[1].own_title = QStringLiteral("phone-7");
    visits.push_back({"the first nodes once more", first, false});
    QImage before;
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.name);
        window->set_main_page(lib::page_number(lib::Page::Shares));
        QCoreApplication::processEvents();
        window->set_network_devices(visit.rows);
        window->set_main_page(lib::page_number(lib::Page::Map));
        (void)canvas_frame();
        auto* layer = qobject_cast<lib::MapNodeLayer*>(find("map_node_layer"));
        ASSERT_NE(layer, nullptr);
        const QImage kept = layer->texts_picture(1.0);
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(kept.cacheKey() == before.cacheKey(), visit.drawn_before) << "drawn again only for other texts";
        // The texts drawn anew for the nodes shown now: once asked for at another ratio, the kept picture is gone.
        (void)layer->texts_picture(2.0);
        const QImage drawn_now = layer->texts_picture(1.0);
        EXPECT_NE(drawn_now.cacheKey(), kept.cacheKey());
        EXPECT_TRUE(kept == drawn_now) << "the picture of the texts shown now";
        before = drawn_now;
    }
}

TEST_F(MapPageTest, TheSampleNetworkStandsOnTheMapAndFollowsTheShowChoice)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    window->set_main_page(lib::page_number(lib::Page::Map));
    QCoreApplication::processEvents();
    const auto node_named = [&](const QString& name) -> QQuickItem* {
        const auto& rows = window->network_devices()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].shown_name == name)
                return numbered("map_node_", static_cast<int>(i));
        return nullptr;
    };
    QQuickItem* intruder = node_named(QStringLiteral("ESP_998877"));
    ASSERT_NE(intruder, nullptr);
    EXPECT_EQ(part(intruder, "intruder_text")->property("text").toString(), QStringLiteral("Intruder"));
    EXPECT_EQ(part(intruder, "node_address")->property("text").toString(), QStringLiteral("192.168.1.57"));
    EXPECT_GT(window->map_page_state().map_labels()->rowCount(), 0);

    struct Case {
        const char* name;
        int chip;
        bool wifi_shown;
        bool cabled_shown;
    };
    const std::vector<Case> cases = {
        {"Cabled only", 1, false, true},
        {"Wi-Fi only", 2, true, false},
        {"Everything", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(("show_chip_" + std::to_string(c.chip)).c_str());
        EXPECT_EQ(window->map_page_state().map_show(), c.chip);
        const auto& rows = window->network_devices()->rows();
        int admitted_shown = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const lib::DeviceInfo& row = rows[i];
            SCOPED_TRACE(row.shown_name.toStdString());
            const bool node_shown = shown(numbered("map_node_", static_cast<int>(i)));
            const bool fixed = row.entry_kind == QLatin1String("router") || row.entry_kind == QLatin1String("internet");
            const bool admitted = fixed || (row.on_wifi ? c.wifi_shown : c.cabled_shown);
            if (fixed)
                EXPECT_TRUE(node_shown) << "the Internet and the router pass every choice";
            else if (!admitted)
                EXPECT_FALSE(node_shown);
            else if (node_shown)
                ++admitted_shown; // an admitted device may also be folded into its group's label
        }
        EXPECT_GT(admitted_shown, 0);
    }
}

// Shows `shown` and lets go of what a page that is left drops.
void show_page(lib::MainWindow& window, lib::Page shown)
{
    window.set_main_page(lib::page_number(shown));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A small network's map is kept when it is left, and the next visit shows that same page with what changed
// meanwhile: a device renamed on another page stands under its new name.
TEST_F(MapPageTest, ASmallMapIsKeptBetweenVisitsAndShowsWhatChangedMeanwhile)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    show_page(*window, lib::Page::Map);
    const auto row_where = [&](auto wanted) {
        const auto& rows = window->network_devices()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (wanted(rows[i]))
                return static_cast<int>(i);
        return -1;
    };
    const int printer_row = row_where([](const lib::DeviceInfo& row) {
        return row.address_text == QLatin1String("192.168.1.40");
    });
    ASSERT_GE(printer_row, 0);
    const QPointer<QQuickItem> map = page();
    ASSERT_NE(map, nullptr);

    show_page(*window, lib::Page::Devices);
    ASSERT_NE(map, nullptr) << "the map of a small network is kept when it is left";
    EXPECT_FALSE(map->isVisible());
    window->invoke_device_renamed(printer_row, QStringLiteral("Den printer"));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->network_devices()->rows()[static_cast<std::size_t>(printer_row)].shown_name,
        QStringLiteral("Den printer"));

    show_page(*window, lib::Page::Map);
    EXPECT_EQ(find("map_page"), map.data()) << "the kept page is shown again, not made anew";
    EXPECT_TRUE(shown(map));
    QQuickItem* printer = numbered("map_node_", printer_row);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(part(printer, "node_name")->property("text").toString(), QStringLiteral("Den printer"));
}

// Only a small network's map is kept. A network that grows past 64 devices while the map is away lets its page go:
// the next visit makes the large map anew, and leaving it drops it. At 64 devices the map is still small and kept.
TEST_F(MapPageTest, AMapIsKeptOnlyWhileTheNetworkHasAtMost64Devices)
{
    struct Case {
        const char* name;
        int devices;
        bool small;
    };
    const Case cases[] = {
        {"64 devices: a small map, kept", 64, true},
        {"65 devices: a large map, made on each visit", 65, false},
    };
    const std::vector<lib::DeviceInfo> two = {device("Phone", 0.3F, 0.3F), device("Tablet", 0.6F, 0.6F)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_network_devices(two);
        show_page(*window, lib::Page::Map);
        const QPointer<QQuickItem> before = find("map_page");
        ASSERT_NE(before, nullptr);
        show_page(*window, lib::Page::Status);
        ASSERT_NE(before, nullptr) << "the map of two devices is kept";

        std::vector<lib::DeviceInfo> grown = MapPageTest::as_a_large_map(two);
        grown.resize(static_cast<std::size_t>(c.devices), grown.back());
        window->set_network_devices(grown);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(before != nullptr, c.small) << "the page kept while away";

        show_page(*window, lib::Page::Map);
        const QPointer<QQuickItem> after = find("map_page");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after == before, c.small) << "the same page shown again";
        EXPECT_EQ(after->property("pictures_as_images").toBool(), !c.small);
        EXPECT_EQ(find("map_node_layer") != nullptr, !c.small);
        show_page(*window, lib::Page::Status);
        EXPECT_EQ(after != nullptr, c.small) << "the page kept once it is left";
        EXPECT_EQ(find("map_page") != nullptr, c.small);

        // Small again while away: nothing is made until the next visit, which is kept.
        window->set_network_devices(two);
        QCoreApplication::processEvents();
        EXPECT_EQ(find("map_page") != nullptr, c.small);
        show_page(*window, lib::Page::Map);
        const QPointer<QQuickItem> small_again = find("map_page");
        show_page(*window, lib::Page::Status);
        EXPECT_NE(small_again, nullptr) << "a small map is kept again from its next visit";
    }
}

// A large map shows each picture as the shared images of its parts; at a whole-pixel place they look as the widget
// that a small map draws, and nodes that show the same picture show the same images.
TEST_F(MapPageTest, ALargeMapShowsSharedPicturesThatLookAsTheWidget)
{
    struct Case {
        const char* name;
        const char* kind;
        bool online;
        bool wifi;
        bool linked;
        bool trusted;
        bool warning;
    };
    const std::vector<Case> cases = {
        {"a trusted phone on Wi-Fi", "phone", true, true, false, true, false},
        {"an offline laptop, linked, with a warning", "laptop", false, false, true, false, true},
        {"the router keeps its marks to the trust dot", "router", true, true, true, true, false},
        {"the Internet has no trust dot", "internet", true, false, false, false, true},
        {"a kind without a drawing shows the pedestal and marks", "toaster", true, true, true, false, false},
        {"the smart display reads out its clock before the marks", "echoshow", true, false, false, true, true},
    };
    // The node's picture at (145, 62) of the canvas: whole pixels.
    const QPoint picture_at = page()->mapToScene(QPointF(145, 62)).toPoint();
    const auto picture_of = [&](const QImage& frame) {
        return frame.copy(QRect(picture_at, QSize(110, 84)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::DeviceInfo shown = MapPageTest::device("Shown", 0.2F, 0.2F);
        shown.kind_id = QString::fromLatin1(c.kind);
        shown.is_online = c.online;
        shown.on_wifi = c.wifi;
        shown.has_link = c.linked;
        shown.is_trusted = c.trusted;
        shown.firewall_problem = c.warning;
        window->set_network_devices({shown});
        QCoreApplication::processEvents();
        EXPECT_FALSE(page()->property("pictures_as_images").toBool());
        const QImage drawn = picture_of(window->window()->grabWindow());
        const ReadOut items_read_out = read_out_of_items(numbered("map_node_", 0));

        // 64 more devices, hidden, and one more shown alike far off: the map now shows shared images.
        std::vector<lib::DeviceInfo> rows{shown};
        for (int i = 0; i < 64; ++i) {
            lib::DeviceInfo hidden = MapPageTest::device("Hidden", 0.1F, 0.1F);
            hidden.map_flag = true;
            rows.push_back(hidden);
        }
        rows.push_back(shown);
        rows.back().map_x = 0.9F;
        rows.back().map_y = 0.8F;
        window->set_network_devices(rows);
        QCoreApplication::processEvents();
        ASSERT_TRUE(page()->property("pictures_as_images").toBool());
        QQuickItem* layer = find("map_node_layer");
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(node_of(layer, 1).isEmpty()) << "a hidden device has no node";
        const QString first = node_of(layer, 0).value(QStringLiteral("picture")).toString();
        EXPECT_FALSE(first.isEmpty());
        EXPECT_EQ(first, node_of(layer, 65).value(QStringLiteral("picture")).toString());
        // The picture's texts are read out as the widget's are, with the node's other texts.
        QAccessibleInterface* read_out = layer_read_out(layer);
        ASSERT_NE(read_out, nullptr);
        ASSERT_EQ(read_out->childCount(), 2);
        QAccessibleInterface* node = read_out->child(0);
        ASSERT_NE(node, nullptr);
        const ReadOut texts = read_out_of_children(node);
        EXPECT_EQ(texts, items_read_out) << "drawn: " << shown_read_out(texts)
                                         << "items: " << shown_read_out(items_read_out);
        struct Mark {
            const char* name;
            bool shown;
            QString text;
        };
        const Mark marks[] = {{"clock", std::string_view(c.kind) == "echoshow", QStringLiteral("10:09")},
            {"warning mark", c.warning, QStringLiteral("!")},
            {"trust mark",
                std::string_view(c.kind) != "internet",
                c.trusted ? QString(QChar(0x2713)) : QStringLiteral("!")}};
        int at = 0;
        for (const Mark& m : marks) {
            SCOPED_TRACE(m.name);
            if (!m.shown)
                continue;
            QAccessibleInterface* mark = node->child(at++);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->role(), QAccessible::StaticText);
            EXPECT_EQ(mark->text(QAccessible::Name), m.text);
            EXPECT_GT(mark->rect().width(), 0);
        }
        ASSERT_NE(node->child(at), nullptr);
        EXPECT_EQ(node->child(at)->text(QAccessible::Name), QStringLiteral("Shown")) << "the name after the marks";
        const QImage shared = picture_of(window->window()->grabWindow());
        ASSERT_EQ(shared.size(), drawn.size());
        int differing = 0;
        int most = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = shared.pixel(x, y);
                const int apart = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                most = std::max(most, apart);
                differing += apart > 0 ? 1 : 0;
            }
        }
        // Laying the parts over one another rounds translucent pixels once more than drawing them in place.
        EXPECT_LE(most, 2) << differing << " pixels differ";
    }
}

TEST_F(MapPageTest, ACanvasWithNoRoomDrawsNothingAndBreaksNothing)
{
    window->set_network_devices({MapPageTest::device("Phone", 0.5F, 0.5F)});
    window->map_page_state().set_map_labels({MapPageTest::group("Lights", 7, 0.5F, 0.5F, true)});
    window->map_page_state().set_map_nodes(members(7));
    window->map_page_state().set_map_expanded_group(QStringLiteral("Lights"));
    // The page of a window 24 px wide: a canvas of no width.
    page()->setProperty("map_width", 0);
    QCoreApplication::processEvents();
    QQuickItem* canvas = item("map_canvas");
    EXPECT_EQ(canvas->width(), 0);
    EXPECT_TRUE(canvas->clip());
    EXPECT_TRUE(near(canvas_rect(numbered("map_node_", 0)).topLeft(), QPointF(-70, 242)));
    EXPECT_EQ(canvas_rect(part(numbered("group_popup_", 0), "group_popup_panel")).x(), 8);
    const QImage frame = window->window()->grabWindow();
    EXPECT_FALSE(frame.isNull());
}

// Group labels changed in place (one added between, one moved and refolded, one gone) are drawn as the same labels
// set afresh: their lines, labels and popups keep their order and follow their rows.
TEST_F(MapPageTest, GroupLabelsChangedInPlaceLookAsTheSameLabelsSetAfresh)
{
    window->set_network_devices({MapPageTest::device("Phone", 0.5F, 0.5F)});
    window->map_page_state().set_map_labels({MapPageTest::group("Phones", 4, 0.25F, 0.5F, true),
        MapPageTest::group("Lights", 3, 0.75F, 0.3F, false),
        MapPageTest::group("Plugs", 2, 0.4F, 0.2F, true),
        MapPageTest::group("Cameras", 9, 0.6F, 0.8F, true)});
    QCoreApplication::processEvents();
    (void)window->window()->grabWindow();
    const std::vector<lib::MapGroupLabel> after = {MapPageTest::group("Phones", 4, 0.25F, 0.5F, true),
        MapPageTest::group("Doors", 5, 0.3F, 0.3F, true),
        MapPageTest::group("Lights", 8, 0.7F, 0.35F, true),
        MapPageTest::group("Cameras", 9, 0.6F, 0.8F, true)};

    window->map_page_state().set_map_labels(after);
    QCoreApplication::processEvents();
    const QImage changed = window->window()->grabWindow();
    window->map_page_state().map_labels()->set_rows(after);
    QCoreApplication::processEvents();
    const QImage afresh = window->window()->grabWindow();

    ASSERT_EQ(changed.size(), afresh.size());
    EXPECT_EQ(apart_in(changed, afresh, changed.rect(), 0).second, 0);
    EXPECT_EQ(part(numbered("group_label_", 1), "group_label_text")->property("text").toString(),
        QStringLiteral("Doors (5)"));
}

} // namespace
