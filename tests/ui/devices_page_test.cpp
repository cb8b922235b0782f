#include "core/looks/themed_colour.h"
#include "lib/rows/device_info.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/position_row.h"
#include "lib/window/page.h"
#include "main_window_fixture.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::find_item;
using ui_test::hex;

QString text_colour(float h, float s, float v)
{
    const core::Rgba c = core::themed_text_colour(core::LookValues{}, h, s, v, 1);
    return hex(QColor(c.r, c.g, c.b, c.a));
}

QString background_colour(float h, float s, float v)
{
    const core::Rgba c = core::themed_background_colour(core::LookValues{}, h, s, v, 1);
    return hex(QColor(c.r, c.g, c.b, c.a));
}

lib::DeviceInfo page_device(const char* name, int group, bool online = true)
{
    lib::DeviceInfo row;
    row.shown_name = QString::fromUtf8(name);
    row.entry_kind = QStringLiteral("device");
    row.kind_id = QStringLiteral("laptop");
    row.group_index = group;
    row.is_online = online;
    row.address_text = QStringLiteral("192.168.1.20");
    row.mac_text = QStringLiteral("aa:bb:cc:dd:ee:ff");
    row.maker_text = QStringLiteral("Unknown");
    return row;
}

lib::GroupChoiceRow group(const char* label, int count, int position, bool full_rows)
{
    return lib::GroupChoiceRow{QString::fromUtf8(label), count, position, full_rows};
}

std::vector<lib::PositionRow> identity_order(std::size_t count)
{
    std::vector<lib::PositionRow> order;
    for (std::size_t i = 0; i < count; ++i)
        order.push_back(lib::PositionRow{static_cast<int>(i)});
    return order;
}

/// The main window on its Devices page, tall enough that a short list is wholly on screen.
class DevicesPageTest : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resize(900, 1000);
        window->set_main_page(static_cast<int>(lib::Page::Devices));
        QCoreApplication::processEvents();
    }

    void show(std::vector<lib::DeviceInfo> devices,
        std::vector<lib::GroupChoiceRow> groups,
        std::optional<std::vector<lib::PositionRow>> order = std::nullopt)
    {
        const std::size_t count = devices.size();
        window->set_network_devices(std::move(devices));
        window->set_device_order(order ? std::move(*order) : identity_order(count));
        window->set_device_group_rows(std::move(groups));
        settle();
    }

    /// Lets the page's column place its sections: positioners lay out when the window is next drawn, which a
    /// hidden window never is.
    void settle() const
    {
        QCoreApplication::processEvents();
        if (QQuickItem* column = find(QStringLiteral("devices_column")))
            column->ensurePolished();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem* page() const
    {
        return item("devices_page");
    }

    [[nodiscard]] static QQuickItem* part(QQuickItem* from, const char* name)
    {
        QQuickItem* found = find_item(from, QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no part " << name;
        return found;
    }

    [[nodiscard]] static QString text_in(QQuickItem* from, const char* name)
    {
        QQuickItem* found = part(from, name);
        return found ? found->property("text").toString() : QString();
    }

    [[nodiscard]] static QRectF rect_in(const QQuickItem* found, const QQuickItem* parent)
    {
        if (!found || !parent)
            return {};
        return found->mapRectToItem(parent, QRectF(0, 0, found->width(), found->height()));
    }

    /// Rows the page holds now, by device position, in their top-to-bottom order.
    [[nodiscard]] std::vector<int> listed_devices() const
    {
        std::vector<std::pair<double, int>> found;
        collect(item("devices_column"), found);
        std::sort(found.begin(), found.end());
        std::vector<int> positions;
        for (const auto& [y, position] : found)
            positions.push_back(position);
        return positions;
    }

    void click_at(QQuickItem* target, QPointF point) const
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(point).toPoint());
        QCoreApplication::processEvents();
    }

private:
    void collect(QQuickItem* from, std::vector<std::pair<double, int>>& found) const
    {
        if (!from)
            return;
        const QString name = from->objectName();
        for (const char* prefix : {"device_row_", "compact_row_"}) {
            if (name.startsWith(QLatin1String(prefix)) && from->isVisible()) {
                found.emplace_back(from->mapToItem(page(), QPointF(0, 0)).y(),
                    name.mid(static_cast<int>(qstrlen(prefix))).toInt());
                return;
            }
        }
        for (QQuickItem* child : from->childItems())
            collect(child, found);
    }
};

TEST_F(DevicesPageTest, OfflineSwitchShowsTheWindowsStateAndAsksForTheOther)
{
    std::vector<bool> asked;
    window->on_show_offline_changed([&](bool on) {
        asked.push_back(on);
    });
    struct Case {
        const char* name;
        bool show_offline;
        int offline_count;
        const char* label;
        double knob_x;
        QString track;
    } const cases[] = {
        {"off, none offline", false, 0, "Include offline devices", 3, background_colour(141.2F, 0.099F, 0.671F)},
        {"off, one known", false, 1, "Include offline devices (1 known)", 3, background_colour(141.2F, 0.099F, 0.671F)},
        {"off, many known",
            false,
            1234,
            "Include offline devices (1234 known)",
            3,
            background_colour(141.2F, 0.099F, 0.671F)},
        {"on, count not shown",
            true,
            5,
            "Including offline devices (shown faded)",
            25,
            background_colour(135.9F, 0.72F, 0.659F)},
        {"on, none", true, 0, "Including offline devices (shown faded)", 25, background_colour(135.9F, 0.72F, 0.659F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_show_offline(c.show_offline);
        window->set_offline_device_count(c.offline_count);
        settle();
        QQuickItem* label = item("offline_switch_label");
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(c.label));
        EXPECT_EQ(rect_in(label, item("offline_header")), QRectF(58, 8, 900 - 24 - 112, 28));
        EXPECT_EQ(hex(label->property("color").value<QColor>()), text_colour(140, 0.506F, 0.302F));
        EXPECT_EQ(rect_in(item("offline_switch_knob"), item("offline_switch_track")), QRectF(c.knob_x, 3, 18, 18));
        EXPECT_EQ(hex(colour_of("offline_switch_track")), c.track);
        EXPECT_EQ(rect_in(item("offline_switch_track"), page()), QRectF(20, 12 + 10, 46, 24));

        // The click asks for the other state; the page shows it only once the window holds it.
        asked.clear();
        click("offline_switch_area");
        ASSERT_EQ(asked, std::vector<bool>{!c.show_offline});
        EXPECT_EQ(rect_in(item("offline_switch_knob"), item("offline_switch_track")).x(), c.knob_x);
        window->set_show_offline(!c.show_offline);
        settle();
        EXPECT_EQ(rect_in(item("offline_switch_knob"), item("offline_switch_track")).x(), c.show_offline ? 3 : 25);
    }
}

TEST_F(DevicesPageTest, GroupHeadingsTakeRoomOnlyWithDevices)
{
    show({page_device("Laptop A", 0),
             page_device("Phone B", 1),
             page_device("Gone", 2, false),
             page_device("Nowhere", -1)},
        {group("Laptops", 1, 0, true),
            group("Phones", 1, 1, false),
            group("Not in a Group", 0, 2, false),
            group("Kitchen 12", 1, 3, false)});
    struct Case {
        const char* name;
        const char* section;
        bool heading;
        const char* title;
        int title_size;
        const char* count;
        double height;
    } const cases[] = {
        {"full rows: large title", "device_section_0", true, "Laptops", 21, "1", 46 + 142},
        {"compact lines: smaller title", "device_section_1", true, "Phones", 17, "1", 46 + 30},
        {"count 0: no heading, no room", "device_section_2", false, "Not in a Group", 17, "0", 0},
        {"a counted group with no listed page_device keeps its heading",
            "device_section_3",
            true,
            "Kitchen 12",
            17,
            "1",
            46},
    };
    const double list_width = 900 - 24 - 54;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* section = item(c.section);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->height(), c.height);
        EXPECT_EQ(section->width(), list_width);
        QQuickItem* heading = part(section, "section_heading");
        EXPECT_EQ(heading->isVisible(), c.heading);
        QQuickItem* title = part(section, "section_title");
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), c.title_size);
        EXPECT_EQ(rect_in(title, section), QRectF(0, 8, list_width - 50, 28));
        EXPECT_EQ(rect_in(part(section, "section_count_badge"), section), QRectF(900 - 24 - 90, 12, 36, 20));
        EXPECT_EQ(text_in(section, "section_count"), QString::fromUtf8(c.count));
        EXPECT_EQ(rect_in(part(section, "section_rule"), section), QRectF(0, 40, list_width, 2));
    }
    // Sections stack under the 40-px header; the one without room adds nothing.
    EXPECT_EQ(rect_in(item("device_section_0"), page()).y(), 12 + 40);
    EXPECT_EQ(rect_in(item("device_section_1"), page()).y(), 12 + 40 + 188);
    EXPECT_EQ(rect_in(item("device_section_3"), page()).y(), 12 + 40 + 188 + 76);
}

TEST_F(DevicesPageTest, ListingFollowsGroupOnlineStateAndOrder)
{
    lib::DeviceInfo internet = page_device("Internet", 0);
    internet.entry_kind = QStringLiteral("internet");
    std::vector<lib::DeviceInfo> devices{internet,
        page_device("Bravo", 0),
        page_device("Alpha", 0),
        page_device("Offline", 0, false),
        page_device("Other group", 1),
        page_device("No group", -1)};
    // The order runs by name; position 9 is beyond the rows (a model swap in progress) and lists nothing.
    const std::vector<lib::PositionRow> order{{9}, {2}, {1}, {0}, {3}, {4}, {5}};
    struct Case {
        const char* name;
        bool show_offline;
        std::vector<int> listed;
    } const cases[] = {
        {"online devices of each group in the given order", false, {2, 1, 4}},
        {"offline devices join their group when shown", true, {2, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_show_offline(c.show_offline);
        show(devices, {group("Servers", 3, 0, true), group("Phones", 1, 1, false)}, order);
        EXPECT_EQ(listed_devices(), c.listed);
        EXPECT_EQ(find(QStringLiteral("device_row_0")), nullptr) << "the Internet entry is never listed";
        EXPECT_EQ(find(QStringLiteral("compact_row_5")), nullptr) << "a page_device in no group is never listed";
    }
    // An offline entry is drawn at half opacity as one layer; an online one is opaque.
    QQuickItem* offline = item("device_row_3");
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->opacity(), 0.5);
    EXPECT_TRUE(offline->property("layer").value<QObject*>()->property("enabled").toBool());
    EXPECT_EQ(item("device_row_1")->opacity(), 1.0);
}

TEST_F(DevicesPageTest, FullRowShowsChipsBlocksAndOpensDetails)
{
    struct Case {
        const char* name;
        bool online;
        bool trusted;
        bool intruder;
        bool linked;
        const char* connection;
        const char* group;
        const char* chip_texts[4];
        const char* chip_colours[4];
        const char* maker_block;
        const char* border;
    } const cases[] = {
        {"online trusted cabled, not linked",
            true,
            true,
            false,
            false,
            "Cabled (set by you)",
            "Office",
            {"Online", "Trusted", "Cabled (set by you)", ""},
            {"#ff2fb055", "#ff2f7fd5", "#ff5f7f6c", "#ff7a4fd0"},
            "Maker: Unknown\nGroup: Office",
            nullptr},
        {"an intruder is red even when trusted",
            true,
            true,
            true,
            true,
            "Wi-Fi (estimated)",
            "",
            {"Online", "Intruder", "Wi-Fi (estimated)", "Linked"},
            {"#ff2fb055", "#ffdd3333", "#ff5f7f6c", "#ff7a4fd0"},
            "Maker: Unknown\nGroup: None",
            "#ffdd3333"},
        {"offline, not trusted, no connection text, linked",
            false,
            false,
            false,
            true,
            "",
            "",
            {"Not responding", "Not trusted", "", "Linked"},
            {"#ff8a97a0", "#ffe8892f", "#ff5f7f6c", "#ff7a4fd0"},
            "Maker: Unknown\nGroup: None",
            nullptr},
    };
    const double chip_x[] = {162, 270, 378, 536};
    const double chip_width[] = {100, 100, 150, 100};
    window->set_show_offline(true);
    int opened = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::DeviceInfo row = page_device("Desk PC", 0, c.online);
        row.is_trusted = c.trusted;
        row.is_intruder = c.intruder;
        row.has_link = c.linked;
        row.connection_text = QString::fromUtf8(c.connection);
        row.group_name = QString::fromUtf8(c.group);
        row.history_text =
            QStringLiteral("First seen: now, last seen: now\nCame back: 0 time(s). Online in total: 1 min");
        show({page_device("Spare", 1), row}, {group("Desktops", 1, 0, true)});
        QQuickItem* entry = item("device_row_1");
        ASSERT_NE(entry, nullptr);
        QQuickItem* card = part(entry, "device_card");
        EXPECT_EQ(rect_in(card, entry), QRectF(0, 6, 900 - 24 - 54, 132));
        const QString border = c.border ? QString::fromLatin1(c.border) : background_colour(139.5F, 0.204F, 0.827F);
        EXPECT_EQ(hex(card->property("border").value<QObject*>()->property("color").value<QColor>()), border);
        EXPECT_EQ(text_in(card, "device_title"), QStringLiteral("Desk PC"));
        EXPECT_EQ(text_in(card, "address_block"), QStringLiteral("Address: 192.168.1.20\nHardware: aa:bb:cc:dd:ee:ff"));
        EXPECT_EQ(text_in(card, "maker_block"), QString::fromUtf8(c.maker_block));
        EXPECT_EQ(rect_in(part(card, "open_details_button"), card), QRectF(900 - 24 - 192, 36, 126, 34));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* chip = part(card, QStringLiteral("status_chip_%1").arg(i).toLatin1().constData());
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(rect_in(chip, card), QRectF(chip_x[i], 38, chip_width[i], 20)) << "chips never move";
            EXPECT_EQ(chip->isVisible(), c.chip_texts[i][0] != '\0');
            EXPECT_EQ(text_in(chip, "chip_label"), QString::fromUtf8(c.chip_texts[i]));
            EXPECT_EQ(hex(part(chip, "chip_body")->property("color").value<QColor>()),
                QString::fromLatin1(c.chip_colours[i]));
        }
        QQuickItem* picture = part(card, "device_picture");
        EXPECT_EQ(rect_in(picture, card), QRectF(21, 24, 110, 84));
        EXPECT_EQ(picture->property("online").toBool(), c.online);
        EXPECT_EQ(picture->property("linked").toBool(), c.linked);

        window->on_show_offline_changed([](bool) {});
        window->set_details_device(-1);
        QQuickItem* button = part(card, "open_details_button");
        click_at(button, QPointF(63, 17));
        opened = window->details_device();
        EXPECT_EQ(opened, 1) << "the page_device's position in the whole list, not its place in the group";
        window->set_details_device(-1);
        settle();
    }
}

TEST_F(DevicesPageTest, CompactLinesShowStatusWordsStripesAndOpenDetails)
{
    struct Case {
        const char* name;
        bool online;
        bool trusted;
        bool intruder;
        const char* word;
        QString word_colour;
        QString dot;
    } const cases[] = {
        {"intruder wins over online and trusted",
            true,
            true,
            true,
            "Intruder",
            QStringLiteral("#ffdd3333"),
            QStringLiteral("#ffdd3333")},
        {"online and trusted",
            true,
            true,
            false,
            "Online, trusted",
            text_colour(142.5F, 0.151F, 0.416F),
            QStringLiteral("#ff2fb055")},
        {"online only", true, false, false, "Online", text_colour(142.5F, 0.151F, 0.416F), QStringLiteral("#ff2fb055")},
        {"offline",
            false,
            true,
            false,
            "Not responding",
            text_colour(142.5F, 0.151F, 0.416F),
            background_colour(145.7F, 0.083F, 0.659F)},
    };
    window->set_show_offline(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::DeviceInfo row = page_device("Hall Light", 0, c.online);
        row.is_trusted = c.trusted;
        row.is_intruder = c.intruder;
        // Stripes follow the position in the whole list: positions 1 and 3 share a shade though they are neighbours.
        show({page_device("Elsewhere", 1), row, page_device("Elsewhere too", 1), page_device("Lamp", 0)},
            {group("Lights", 2, 0, false)});
        QQuickItem* line = item("compact_row_1");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->height(), 30);
        EXPECT_EQ(line->opacity(), c.online ? 1.0 : 0.5);
        QQuickItem* body = part(line, "compact_line");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(hex(body->property("color").value<QColor>()), background_colour(144, 0.02F, 0.984F)) << "odd";
        QQuickItem* next_body = part(item("compact_row_3"), "compact_line");
        EXPECT_EQ(hex(next_body->property("color").value<QColor>()), background_colour(144, 0.02F, 0.984F));
        EXPECT_EQ(text_in(line, "compact_status"), QString::fromUtf8(c.word));
        EXPECT_EQ(hex(part(line, "compact_status")->property("color").value<QColor>()), c.word_colour);
        EXPECT_EQ(hex(part(line, "compact_dot")->property("color").value<QColor>()), c.dot);
        EXPECT_EQ(rect_in(part(line, "compact_dot"), line), QRectF(10, 11, 8, 8));
        EXPECT_EQ(text_in(line, "compact_name"), QStringLiteral("Hall Light"));
        EXPECT_EQ(part(line, "compact_status")->x(), 900 - 24 - 54 - 180);

        window->set_details_device(-1);
        click_at(line, QPointF(150, 15));
        EXPECT_EQ(window->details_device(), 1);
        window->set_details_device(-1);
    }
}

TEST_F(DevicesPageTest, HostileNamesAndLargeGroupsStayPlainElidedAndScroll)
{
    const QString long_name(10000, QLatin1Char('W'));
    struct Case {
        const char* name;
        QString shown_name;
    } const cases[] = {
        {"ten thousand characters", long_name},
        {"markup stays literal", QStringLiteral("<b>Bold</b> &amp; <img src=x>")},
        {"control characters", QStringLiteral("Tab\there\x01\x1b[31m")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::DeviceInfo full = page_device("", 0);
        full.shown_name = c.shown_name;
        full.maker_text = c.shown_name;
        lib::DeviceInfo compact = full;
        compact.group_index = 1;
        show({full, compact}, {group("Laptops", 1, 0, true), group("Lights", 1, 1, false)});
        for (const char* name : {"device_title", "compact_name", "compact_maker", "maker_block"}) {
            SCOPED_TRACE(name);
            QQuickItem* text = item(name);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
            // Shown as it stands from its first characters on, shortened only at the end.
            EXPECT_TRUE(text->property("text").toString().contains(c.shown_name.left(3)));
            EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 1) << "elided to its box";
        }
    }

    // Five thousand devices in one group: the page lists them all by height and makes only the lines near view.
    constexpr int many = 5000;
    std::vector<lib::DeviceInfo> devices;
    for (int i = 0; i < many; ++i)
        devices.push_back(page_device("Light", 0));
    show(std::move(devices), {group("Lights", many, 0, false)});
    QQuickItem* scroll_area = item("devices_scroll_area");
    const double content = scroll_area->property("contentHeight").toDouble();
    EXPECT_EQ(content, 40 + 46 + many * 30 + 24);
    EXPECT_LT(listed_devices().size(), 100U);
    QQuickItem* bar = item("devices_scroll_bar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(part(bar, "scroll_handle")->height(), 34) << "the handle never gets shorter than 34 px";

    // Pressing the bottom of the track scrolls to the end, where the last devices are made.
    click_at(bar, QPointF(5, bar->height() - 1));
    settle();
    EXPECT_EQ(scroll_area->property("contentY").toDouble(), content - scroll_area->height());
    const std::vector<int> listed = listed_devices();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), many - 1);
    EXPECT_LT(listed.size(), 100U);
}

TEST_F(DevicesPageTest, ScrollBarShowsOnlyWhenTheListExceedsThePageByMoreThanTwo)
{
    window->set_show_offline(false);
    show({page_device("A", 0), page_device("B", 0)}, {group("Lights", 2, 0, false)});
    const double content = 40 + 46 + 2 * 30 + 24;
    ASSERT_EQ(item("devices_scroll_area")->property("contentHeight").toDouble(), content);
    struct Case {
        const char* name;
        double excess;
        bool shown;
    } const cases[] = {
        {"page taller", -40, false},
        {"exactly as tall", 0, false},
        {"two px taller", 2, false},
        {"three px taller", 3, true},
    };
    const double frame = 1000 - page()->height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(900, static_cast<int>(content - c.excess + frame));
        settle();
        ASSERT_EQ(page()->height(), content - c.excess);
        QQuickItem* bar = item("devices_scroll_bar");
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_EQ(rect_in(bar, page()), QRectF(900 - 24 - 11, 0, 11, content - c.excess));
    }
}

} // namespace

namespace
{

/// Whether two colours differ by at most one level in each channel (what blending a colour with itself rounds to).
bool within_a_level_of(QRgb drawn, const QColor& expected)
{
    const QColor seen = QColor::fromRgb(drawn);
    return std::abs(seen.red() - expected.red()) <= 1 && std::abs(seen.green() - expected.green()) <= 1
        && std::abs(seen.blue() - expected.blue()) <= 1;
}

/// The window as drawn once a frame changes nothing more: a layer is drawn into its texture a frame after it is
/// made, and a hidden window draws only when grabbed.
QImage settled_window_picture(QQuickWindow* window)
{
    QImage last = window->grabWindow();
    for (int frame = 0; frame < 20; ++frame) {
        QCoreApplication::processEvents();
        QImage next = window->grabWindow();
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

/// `colour` drawn at half opacity over `behind`.
QColor faded_half_over(const QColor& colour, const QColor& behind)
{
    return QColor((colour.red() + behind.red() + 1) / 2,
        (colour.green() + behind.green() + 1) / 2,
        (colour.blue() + behind.blue() + 1) / 2);
}

} // namespace

// What the windows' software renderer draws around a listed device, online and faded offline: a full row's card
// leaves the list's background above and below it and at its rounded corners; a compact line covers its slot to the
// corners with its stripe, faded over that background while offline.
TEST_F(DevicesPageTest, EntriesLeaveTheListsBackgroundAroundTheirCards)
{
    ASSERT_EQ(window->window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    struct Case {
        const char* name;
        bool online;
        bool full_rows;
    } const cases[] = {
        {"online full row", true, true},
        {"offline full row", false, true},
        {"online compact line", true, false},
        {"offline compact line", false, false},
    };
    window->set_show_offline(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show({page_device("Spare Laptop", 0, c.online)}, {group("Laptops", 1, 0, c.full_rows)});
        const char* prefix = c.full_rows ? "device_row_" : "compact_row_";
        QQuickItem* entry = item((std::string(prefix) + "0").c_str());
        ASSERT_NE(entry, nullptr);
        const QColor list_background = colour_of("devices_background");
        const QImage shown = settled_window_picture(window->window()).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull());
        const QRect slot = ui_test::scene_rect(entry).toRect();
        ASSERT_TRUE(shown.rect().contains(slot)) << "the entry is off the window";
        std::vector<std::pair<QPoint, QColor>> expected;
        if (c.full_rows) {
            // The card stands 6 px below the slot's top and 132 px tall in the 142 px slot.
            const QRect card = ui_test::scene_rect(part(entry, "device_card")).toRect();
            ASSERT_EQ(card.top(), slot.top() + 6);
            for (int x = slot.left(); x <= slot.right(); x += 7) {
                for (int y = slot.top(); y < card.top(); ++y)
                    expected.emplace_back(QPoint(x, y), list_background);
                for (int y = card.bottom() + 1; y <= slot.bottom(); ++y)
                    expected.emplace_back(QPoint(x, y), list_background);
            }
            for (const QPoint corner : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()})
                expected.emplace_back(corner, list_background);
        } else {
            const QColor stripe = part(entry, "compact_line")->property("color").value<QColor>();
            const QColor drawn = c.online ? stripe : faded_half_over(stripe, list_background);
            for (const QPoint corner : {slot.topLeft(), slot.topRight(), slot.bottomLeft(), slot.bottomRight()})
                expected.emplace_back(corner, drawn);
        }
        int wrong = 0;
        for (const auto& [point, colour] : expected) {
            if (!within_a_level_of(shown.pixel(point), colour) && ++wrong <= 4) {
                ADD_FAILURE() << "at " << point.x() - slot.left() << "," << point.y() - slot.top()
                              << " of the slot: " << hex(QColor::fromRgb(shown.pixel(point))).toStdString() << " for "
                              << hex(colour).toStdString();
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << expected.size() << " pixels";
    }
}
