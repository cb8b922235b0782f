#include "core/store/config_save.h"
#include "lib/app/application.h"
#include "lib/app/state_parts.h"
#include "lib/rows/change_row.h"
#include "lib/rows/history_device_row.h"
#include "lib/rows/history_number_row.h"
#include "lib/view/view_refresh.h"
#include "tasks_page_fixture.h"
#include "troubleshooting_page_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

lib::ChangeRow change(const char* kind, const char* text, int device, bool untrusted, bool intruder = false)
{
    lib::ChangeRow row;
    row.kind_word = QString::fromLatin1(kind);
    row.change_text = QString::fromUtf8(text);
    row.when_text = QStringLiteral("5 min ago");
    row.device_index = device;
    row.not_trusted = untrusted;
    row.needs_attention = untrusted || intruder;
    return row;
}

// Newest first, as the window lists them.
std::vector<lib::ChangeRow> sample_changes()
{
    return {change("new", "Plug appeared on your network for the first time", 3, true),
        change("joined", "Laptop joined", 0, false),
        change("left", "Camera left", -1, false, true),
        change("new", "Kettle appeared on your network for the first time", 5, false),
        change("joined", "Plug joined", 3, true)};
}

lib::HistoryDeviceRow device_row(const char* name, bool online, int device)
{
    lib::HistoryDeviceRow row;
    row.name_text = QString::fromUtf8(name);
    row.address_text = QStringLiteral("192.168.1.20");
    row.last_seen_text = online ? QStringLiteral("now") : QStringLiteral("3 hours ago");
    row.first_seen_text = QStringLiteral("2 days ago");
    row.online_total_text = QStringLiteral("1 h 5 min");
    row.joins = 4;
    row.device_index = device;
    row.is_online = online;
    return row;
}

class NetworkHistoryPageTest : public ui_test::TasksPageTest
{
protected:
    void open_page()
    {
        open_by_title(QStringLiteral("Network History"));
        ASSERT_NE(find(QStringLiteral("network_history_page")), nullptr);
        // Lists lay out only what is shown, so the frame must have slid fully in.
        ASSERT_TRUE(wait_until([&] {
            return page()->property("frame_reveal").toDouble() >= 1;
        }));
    }

    [[nodiscard]] QRectF body_rect(const char* name) const
    {
        return rect_in(item(name), item("history_body"));
    }

    [[nodiscard]] QQuickItem* line(int index) const
    {
        return item(QStringLiteral("event_line_%1").arg(index).toLatin1().constData());
    }
};

TEST_F(NetworkHistoryPageTest, ViewAndFilterChipsAndWhereTheyAreKept)
{
    window->set_change_summary_text(QStringLiteral("5 changes recorded. 2 new device(s) have not been marked as "
                                                   "trusted yet."));
    window->set_history_empty_text(QStringLiteral("Nothing recorded yet. The program notes who is on your network "
                                                  "each time it looks."));
    open_page();
    EXPECT_EQ(rect_in(item("history_body"), item("network_history_page")).topLeft(), QPointF(24, 124));
    struct Chip {
        const char* name;
        QRectF place;
        const char* label;
    } const chips[] = {
        {"view_chip_time", {0, 28, 110, 28}, "By time"},
        {"view_chip_device", {118, 28, 110, 28}, "By device"},
        {"filter_chip_all", {0, 64, 110, 28}, "Everything"},
        {"filter_chip_new", {118, 64, 110, 28}, "New devices"},
        {"filter_chip_joined", {236, 64, 110, 28}, "Joined"},
        {"filter_chip_left", {354, 64, 110, 28}, "Left"},
        {"filter_chip_alerts", {472, 64, 150, 28}, "Security & Alerts"},
    };
    for (const auto& c : chips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(body_rect(c.name), c.place);
        EXPECT_EQ(part(item(c.name), "chip_label")->property("text").toString(), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(colour_of("view_chip_time"), themed_fill(144.6F, 0.783F, 0.561F));
    EXPECT_EQ(colour_of("filter_chip_all"), themed_fill(135.9F, 0.72F, 0.659F));
    EXPECT_EQ(colour_of("filter_chip_new"), themed_fill(140, 0.064F, 0.922F));
    EXPECT_EQ(part(item("filter_chip_new"), "chip_label")->property("color").value<QColor>(),
        themed_text(140, 0.506F, 0.302F));

    struct Step {
        const char* name;
        const char* click; // or an empty name to close the task and open it again
        const char* view;
        const char* filter;
        const char* summary;
    } const steps[] = {
        {"a filter chip chooses the filter", "filter_chip_left", "time", "left", "5 changes recorded."},
        {"the device chip switches the view", "view_chip_device", "device", "left", "Nothing recorded yet."},
        {"the chosen chip again changes nothing", "view_chip_device", "device", "left", "Nothing recorded yet."},
        {"the view survives closing the task", "", "device", "left", "Nothing recorded yet."},
        {"the filter survives a view switch", "view_chip_time", "time", "left", "5 changes recorded."},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (*s.click) {
            click(s.click);
        } else {
            open_by_title(QStringLiteral("Settings"));
            open_page();
        }
        EXPECT_EQ(window->history_view(), QString::fromLatin1(s.view));
        EXPECT_EQ(page()->property("history_filter").toString(), QString::fromLatin1(s.filter));
        EXPECT_TRUE(text_of("history_summary_line").startsWith(QString::fromLatin1(s.summary)));
        EXPECT_EQ(find(QStringLiteral("history_time_view")) != nullptr,
            window->history_view() == QLatin1String("time"));
        EXPECT_EQ(find(QStringLiteral("history_device_view")) != nullptr,
            window->history_view() == QLatin1String("device"));
    }
    EXPECT_EQ(colour_of("filter_chip_left"), themed_fill(135.9F, 0.72F, 0.659F));
    EXPECT_EQ(part(item("filter_chip_left"), "chip_label")->property("color").value<QColor>(), QColor(Qt::white));
}

TEST_F(NetworkHistoryPageTest, EventLinesFilterFoldAndLeadToTheirDevice)
{
    window->set_change_rows(sample_changes());
    open_page();
    struct Case {
        const char* filter;
        std::vector<double> heights;
    } const cases[] = {
        {"all", {30, 30, 30, 30, 30}},
        {"new", {30, 0, 0, 30, 0}},
        {"joined", {0, 30, 0, 0, 30}},
        {"left", {0, 0, 30, 0, 0}},
        {"alerts", {30, 0, 30, 0, 30}},
        {"New", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        page()->setProperty("history_filter", QString::fromLatin1(c.filter));
        QCoreApplication::processEvents();
        double top = 0;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            QQuickItem* shown = line(static_cast<int>(i));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->height(), c.heights[i]) << "line " << i;
            top += c.heights[i];
        }
    }
    page()->setProperty("history_filter", QStringLiteral("all"));
    QCoreApplication::processEvents();

    struct Look {
        int line;
        QColor background;
        const char* dot;
        bool badge;
        bool chevron;
    } const looks[] = {
        {0, QColor(QStringLiteral("#fff4e0")), "#3a7bd5", true, true},
        {1, themed_fill(137.1F, 0.028F, 0.984F), "#2fb055", false, true},
        {2, themed_fill(140, 0.036F, 0.969F), "#e08a1e", false, false},
        {3, themed_fill(137.1F, 0.028F, 0.984F), "#3a7bd5", false, true},
        {4, themed_fill(140, 0.036F, 0.969F), "#2fb055", false, true},
    };
    const double list_width = 976 - 62;
    for (const auto& l : looks) {
        SCOPED_TRACE(l.line);
        QQuickItem* shown = line(l.line);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(part(shown, "line_background")->property("color").value<QColor>(), l.background);
        EXPECT_EQ(part(shown, "kind_dot")->property("color").value<QColor>(), QColor(QString::fromLatin1(l.dot)));
        EXPECT_EQ(ui_test::find_item(shown, QStringLiteral("not_trusted_badge")) != nullptr, l.badge);
        EXPECT_EQ(ui_test::find_item(shown, QStringLiteral("line_chevron")) != nullptr, l.chevron);
        EXPECT_EQ(part(shown, "line_sentence")->width(), list_width - 300);
    }
    QQuickItem* badge = ui_test::find_item(line(0), QStringLiteral("not_trusted_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(rect_in(badge, line(0)), QRectF(list_width - 150, 5, 112, 20));
    EXPECT_EQ(badge->property("color").value<QColor>(), QColor(QStringLiteral("#e8892f")));

    core::LookValues dark = window->looks();
    dark.dark = true;
    window->set_looks(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(part(line(0), "line_background")->property("color").value<QColor>(), QColor(QStringLiteral("#4a3a12")));

    // A listed device's line opens its details over the page; an unlisted one ignores the click.
    click("event_line_2");
    EXPECT_EQ(window->details_device(), -1);
    click("event_line_3");
    EXPECT_EQ(window->details_device(), 5);
    EXPECT_TRUE(window->task_open());
    EXPECT_EQ(window->task_title(), QStringLiteral("Network History"));
}

TEST_F(NetworkHistoryPageTest, DeviceViewTilesColumnsAndRows)
{
    window->set_history_stats({{QStringLiteral("Devices known"), 3},
        {QStringLiteral("Online now"), 1},
        {QStringLiteral("New in 7 days"), 2},
        {QStringLiteral("Joined today"), 0},
        {QStringLiteral("Left today"), 12}});
    window->set_history_device_rows({device_row("Laptop", true, 2),
        device_row("Unnamed device", false, -1),
        device_row("A name far too long to fit into the two hundred pixels of its column", false, 6)});
    window->set_history_view(QStringLiteral("device"));
    open_page();
    QQuickItem* view = item("history_device_view");
    ASSERT_NE(view, nullptr);
    const char* values[] = {"3", "1", "2", "0", "12"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* tile = item(QStringLiteral("count_tile_%1").arg(i).toLatin1().constData());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(rect_in(tile, view), QRectF(140 * i, 0, 130, 52));
        EXPECT_EQ(part(tile, "tile_value")->property("text").toString(), QString::fromLatin1(values[i]));
    }
    const std::pair<const char*, double> columns[] = {{"Device", 22},
        {"Address", 232},
        {"Last seen", 350},
        {"First seen", 460},
        {"Times back", 570},
        {"Time online", 660}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(columns[i].first);
        QQuickItem* label = item(QStringLiteral("column_label_%1").arg(i).toLatin1().constData());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(), QString::fromLatin1(columns[i].first));
        EXPECT_EQ(rect_in(label, item("column_header")).x(), columns[i].second);
    }
    EXPECT_EQ(rect_in(item("device_table"), view).topLeft(), QPointF(7, 88));

    struct Row {
        int index;
        const char* last_seen;
        QColor last_seen_colour;
        QColor dot;
        QColor background;
        bool enabled;
    } const rows[] = {
        {0,
            "now",
            QColor(QStringLiteral("#1d8a3e")),
            QColor(QStringLiteral("#2fb055")),
            themed_fill(140, 0.036F, 0.969F),
            true},
        {1,
            "3 hours ago",
            themed_text(142.5F, 0.151F, 0.416F),
            themed_fill(145.7F, 0.083F, 0.659F),
            themed_fill(137.1F, 0.028F, 0.984F),
            false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        QQuickItem* shown = item(QStringLiteral("device_line_%1").arg(r.index).toLatin1().constData());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->height(), 26);
        EXPECT_EQ(shown->y(), 26 * r.index);
        EXPECT_EQ(part(shown, "cell_last_seen")->property("text").toString(), QString::fromLatin1(r.last_seen));
        EXPECT_EQ(part(shown, "cell_last_seen")->property("color").value<QColor>(), r.last_seen_colour);
        EXPECT_EQ(part(shown, "online_dot")->property("color").value<QColor>(), r.dot);
        EXPECT_EQ(part(shown, "device_line_background")->property("color").value<QColor>(), r.background);
        EXPECT_EQ(part(shown, "cell_times_back")->property("text").toString(), QStringLiteral("4"));
    }
    QQuickItem* long_name = part(item("device_line_2"), "cell_name");
    EXPECT_EQ(long_name->width(), 200);
    EXPECT_TRUE(long_name->property("truncated").toBool());
    EXPECT_EQ(text_of("device_explanation"),
        QStringLiteral("Times back: how often the device came back after being away. Time online: how long it was "
                       "seen online while this program was running. Click a device to open it."));

    click("device_line_1");
    EXPECT_EQ(window->details_device(), -1);
    click("device_line_0");
    EXPECT_EQ(window->details_device(), 2);
    EXPECT_TRUE(window->task_open());
}

TEST_F(NetworkHistoryPageTest, ThreeHundredFiveStoredEventsGiveTheNewestThreeHundredLines)
{
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    core::History& history = app->devices.history_store.networks[core::network_key_of_entries(app->devices.entries)];
    history.events.clear();
    for (int i = 0; i < 305; ++i)
        history.events.push_back(core::HistoryEvent{static_cast<std::uint64_t>(1000 + i),
            "02:00:00:00:00:0" + std::to_string(i % 10),
            "Dev " + std::to_string(i),
            core::HistoryEvent::Kind::Joined});
    lib::refresh_network_view(*window, *app);
    ASSERT_EQ(window->change_rows()->rowCount(), 300);
    EXPECT_EQ(window->change_rows()->rows().front().change_text, QStringLiteral("Dev 304 joined"));
    EXPECT_EQ(window->change_rows()->rows().back().change_text, QStringLiteral("Dev 5 joined"));
    EXPECT_TRUE(window->change_summary_text().startsWith(QStringLiteral("300 changes recorded.")));

    window->set_history_view(QStringLiteral("time"));
    open_page();
    EXPECT_EQ(part(line(0), "line_sentence")->property("text").toString(), QStringLiteral("Dev 304 joined"));
    EXPECT_NE(find(QStringLiteral("event_line_299")), nullptr);
    EXPECT_EQ(find(QStringLiteral("event_line_300")), nullptr);
    EXPECT_EQ(item("event_list")->property("contentHeight").toDouble(), 300 * 30);
    QQuickItem* bar = item("event_scroll_bar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(part(bar, "scroll_handle")->height(), 34);
}

} // namespace
