#include "status_page_fixture.h"

#include <QQuickItem>

#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::qcolour;
using ui_test::StatusPageTest;

QColor text_colour(float h, float s, float v)
{
    return qcolour(core::themed_text_colour(core::LookValues{}, h, s, v, 1));
}

TEST_F(StatusPageTest, BannerSentenceAndMarkFollowConnectionAndAttention)
{
    struct Case {
        const char* name;
        const char* connection_word;
        int alerts;
        bool firewall;
        const char* sentence;
        const char* glyph;
        const char* glyph_colour;
    } const cases[] = {
        {"three alerts", "Connected", 3, false, "Connected. 3 things need your attention.", "\u2714", "#ff1d8a3e"},
        {"nothing", "Connected", 0, false, "Connected. Nothing needs your attention.", "\u2714", "#ff1d8a3e"},
        {"one is singular",
            "Not connected",
            1,
            false,
            "Not connected. 1 thing needs your attention.",
            "\u2716",
            "#ffea4335"},
        {"the firewall counts",
            "Connected",
            1,
            true,
            "Connected. 2 things need your attention.",
            "\u2714",
            "#ff1d8a3e"},
        {"only the firewall", "Connected", 0, true, "Connected. 1 thing needs your attention.", "\u2714", "#ff1d8a3e"},
        {"lower case is not connected",
            "connected",
            0,
            false,
            "connected. Nothing needs your attention.",
            "\u2716",
            "#ffea4335"},
        {"empty word", "", 2, false, ". 2 things need your attention.", "\u2716", "#ffea4335"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_connection_word(QString::fromUtf8(c.connection_word));
        set_alert_count(*window, c.alerts);
        window->set_firewall_alert_text(
            c.firewall ? QStringLiteral("[Firewall] The Link port is blocked.") : QString());
        EXPECT_EQ(text_of("status_summary_sentence"), QString::fromUtf8(c.sentence));
        EXPECT_EQ(text_of("status_mark_glyph"), QString::fromUtf8(c.glyph));
        EXPECT_EQ(hex(colour_of("status_mark_glyph")), QString::fromLatin1(c.glyph_colour));
    }
}

TEST_F(StatusPageTest, BannerGeometryFollowsThePageWidth)
{
    for (const int width : {900, 1000, 1400}) {
        SCOPED_TRACE(width);
        resize(width, 1000);
        const double page_width = width - 24;
        EXPECT_EQ(page_rect("status_background"), QRectF(0, 0, page_width, 1000 - 176));
        EXPECT_EQ(page_rect("status_scroll_area"), QRectF(0, 0, page_width - 14, 1000 - 176));
        EXPECT_EQ(page_rect("summary_banner"), QRectF(20, 16, page_width - 54, 108));
        EXPECT_EQ(page_rect("status_mark"), QRectF(40, 36, 68, 68));
        EXPECT_EQ(page_rect("status_network_line").topLeft(), QPointF(126, 38));
        const QRectF sentence = page_rect("status_summary_sentence");
        EXPECT_EQ(sentence.topLeft(), QPointF(126, 72));
        EXPECT_EQ(sentence.width(), page_width - 560);
        // Two columns of equal share, 28 px apart, 14 px under the banner.
        const double column = (page_width - 54 - 28) / 2;
        EXPECT_EQ(page_rect("status_left_column").topLeft(), QPointF(20, 16 + 122));
        EXPECT_EQ(page_rect("status_left_column").width(), column);
        EXPECT_EQ(page_rect("status_right_column").topLeft(), QPointF(20 + column + 28, 16 + 122));
        EXPECT_EQ(page_rect("status_right_column").width(), column);
    }
}

TEST_F(StatusPageTest, ChipsStandAtAFixedPitchWithTheirCountsAndColours)
{
    struct Case {
        const char* name;
        int online, alerts, intruders, untrusted;
        const char* values[3];
        const char* colours[3];
    } const cases[] = {
        {"all well", 5, 0, 0, 0, {"5", "0", "0"}, {"#ff7ed321", "#ff7ed321", "#ff7ed321"}},
        {"untrusted is orange", 5, 0, 0, 2, {"5", "0", "2"}, {"#ff7ed321", "#ff7ed321", "#ffffb347"}},
        {"an intruder is red", 5, 1, 1, 2, {"5", "1", "3"}, {"#ff7ed321", "#ffffb347", "#ffff6b6b"}},
        {"millions",
            2500000,
            0,
            1000000,
            3000000,
            {"2500000", "0", "4000000"},
            {"#ff7ed321", "#ff7ed321", "#ffff6b6b"}},
    };
    const char* const labels[] = {"devices online", "alerts", "not trusted"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_online_count(c.online);
        set_alert_count(*window, c.alerts);
        window->set_intruder_count(c.intruders);
        window->set_untrusted_count(c.untrusted);
        for (int width : {900, 1000}) {
            resize(width, 1000);
            QQuickItem* banner = item("summary_banner");
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(k);
                QQuickItem* chip = find(QStringLiteral("summary_chip_%1").arg(k));
                ASSERT_NE(chip, nullptr);
                EXPECT_EQ(rect_in(chip, banner), QRectF(width - 24 - 444 + 128 * k, 18, 120, 72));
                EXPECT_EQ(text_in(chip, "chip_number"), QString::fromLatin1(c.values[k]));
                EXPECT_EQ(text_in(chip, "chip_label"), QString::fromLatin1(labels[k]));
                EXPECT_EQ(hex(part(chip, "chip_bar")->property("color").value<QColor>()),
                    QString::fromLatin1(c.colours[k]));
                // Number and label stay centred over the chip whatever their width.
                const QRectF number = rect_in(part(chip, "chip_number"), chip);
                EXPECT_DOUBLE_EQ(number.center().x(), 60);
                EXPECT_EQ(number.y(), 6);
            }
            // The last chip ends 14 px before the banner's right edge.
            EXPECT_EQ(rect_in(find(QStringLiteral("summary_chip_2")), banner).right(), banner->width() - 14);
        }
    }
}

TEST_F(StatusPageTest, NoticesWordTheirCountsAndLeaveNoGapWhenAbsent)
{
    struct Case {
        const char* name;
        int untrusted, intruders;
        const char* untrusted_text; // null: no notice
        const char* intruder_text;
    } const cases[] = {
        {"none", 0, 0, nullptr, nullptr},
        {"one new device", 1, 0, "1 new device is not trusted yet", nullptr},
        {"two new devices", 2, 0, "2 new devices are not trusted yet", nullptr},
        {"negative counts hide", -1, -3, nullptr, nullptr},
        {"one intruder", 0, 1, nullptr, "1 device is being watched as intruders"},
        {"both, plural",
            1000000,
            12,
            "1000000 new devices are not trusted yet",
            "12 devices are being watched as intruders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_untrusted_count(c.untrusted);
        window->set_intruder_count(c.intruders);
        QQuickItem* untrusted = find(QStringLiteral("untrusted_notice"));
        QQuickItem* intruders = find(QStringLiteral("intruders_notice"));
        const double badge_y = page_rect("devices_badge").y();
        double next_y = badge_y + 28 + 5;
        if (c.untrusted_text) {
            ASSERT_NE(untrusted, nullptr);
            EXPECT_EQ(text_in(untrusted, "badge_message"), QString::fromLatin1(c.untrusted_text));
            EXPECT_EQ(text_in(untrusted, "badge_glyph"), QStringLiteral("\u25b2"));
            EXPECT_EQ(page_rect("untrusted_notice").y(), next_y);
            next_y += 28 + 5;
        } else {
            EXPECT_EQ(untrusted, nullptr);
        }
        if (c.intruder_text) {
            ASSERT_NE(intruders, nullptr);
            EXPECT_EQ(text_in(intruders, "badge_message"), QString::fromLatin1(c.intruder_text));
            EXPECT_EQ(text_in(intruders, "badge_glyph"), QStringLiteral("\u2716"));
            EXPECT_EQ(page_rect("intruders_notice").y(), next_y);
            next_y += 28 + 5;
        } else {
            EXPECT_EQ(intruders, nullptr);
        }
        EXPECT_EQ(page_rect("every_device_link").y(), next_y);
    }
}

TEST_F(StatusPageTest, LinkBadgeWordsTheLinkedComputers)
{
    struct Case {
        const char* name;
        int computers;
        const char* text;
        const char* glyph;
    } const cases[] = {
        {"none", 0, "Not shared with other computers yet", "\u2139"},
        {"one is singular", 1, "Sharing this setup with 1 other computer", "\u2714"},
        {"two are plural", 2, "Sharing this setup with 2 other computers", "\u2714"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->link_page_state().set_linked_computers(
            std::vector<lib::LinkComputerRow>(static_cast<std::size_t>(c.computers)));
        QQuickItem* badge = item("link_badge");
        EXPECT_EQ(text_in(badge, "badge_message"), QString::fromUtf8(c.text));
        EXPECT_EQ(text_in(badge, "badge_glyph"), QString::fromUtf8(c.glyph));
        EXPECT_FALSE(part(badge, "badge_action")->isVisible());
    }
}

TEST_F(StatusPageTest, SpeedLineJoinsItsPiecesWithFiveBlanks)
{
    struct Case {
        const char* name;
        const char *response, *download, *line;
    } const cases[] = {
        {"results", "18 ms", "94.2 Mbps", "Response time: 18 ms     Download speed: 94.2 Mbps"},
        {"empty texts stay empty", "", "", "Response time:      Download speed: "},
        {"markup is shown as it stands", "<b>1</b>", "&amp;", "Response time: <b>1</b>     Download speed: &amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_response_time_text(QString::fromUtf8(c.response));
        window->set_download_speed_text(QString::fromUtf8(c.download));
        EXPECT_EQ(text_of("speed_text"), QString::fromUtf8(c.line));
        EXPECT_EQ(item("speed_text")->property("textFormat").toInt(), 0 /* Text.PlainText */);
    }
}

TEST_F(StatusPageTest, LeftColumnCellsStackFiveApart)
{
    QQuickItem* column = item("status_left_column");
    auto y_in_column = [&](const char* name) {
        return rect_in(item(name), column).y();
    };

    window->set_status_check_list({});
    EXPECT_EQ(y_in_column("connection_heading"), 0);
    EXPECT_EQ(y_in_column("check_again_row"), 39); // no rows: 5 px under the heading's cell

    window->set_status_check_list(
        {lib::status_check_row(QStringLiteral("Wi-Fi"), QStringLiteral("ok"), QStringLiteral("Healthy")),
            lib::status_check_row(QStringLiteral("Local network"), QStringLiteral("ok"), QStringLiteral("Healthy")),
            lib::status_check_row(QStringLiteral("Internet"), QStringLiteral("warn"), QStringLiteral("Not working"))});
    EXPECT_EQ(y_in_column("connection_heading"), 0);
    EXPECT_EQ(y_in_column("connection_check_row_0"), 39);
    EXPECT_EQ(y_in_column("connection_check_row_1"), 72);
    EXPECT_EQ(y_in_column("connection_check_row_2"), 105);
    EXPECT_EQ(y_in_column("check_again_row"), 138);
    EXPECT_EQ(y_in_column("connection_busy_bar"), 167);
    EXPECT_EQ(y_in_column("troubleshoot_internet_link"), 176);
    EXPECT_EQ(y_in_column("troubleshoot_lan_link"), 205);
    EXPECT_EQ(y_in_column("speed_heading"), 234);
    EXPECT_EQ(rect_in(item("check_again_link"), column), QRectF(0, 138, 92, 24));
    EXPECT_EQ(rect_in(item("check_status_text"), column), QRectF(104, 138, column->width() - 104, 24));

    // A speed text that wraps grows its cell and moves everything under it.
    const double link_y = y_in_column("speed_test_link");
    const double one_line = item("speed_text")->height();
    window->set_response_time_text(QString(400, QLatin1Char('x')));
    EXPECT_GT(item("speed_text")->height(), one_line);
    EXPECT_EQ(y_in_column("speed_test_link"), link_y + item("speed_text")->height() - one_line);
}

TEST_F(StatusPageTest, CheckRowsShowLevelAndWords)
{
    struct Case {
        const char* name;
        const char *part, *state, *finding;
        const char* text;
        const char* glyph;
    } const cases[] = {
        {"ok", "Wi-Fi", "ok", "Healthy", "Wi-Fi: Healthy", "\u2714"},
        {"warn", "Internet", "warn", "Not working", "Internet: Not working", "\u25b2"},
        {"bad is information", "Internet", "bad", "x", "Internet: x", "\u2139"},
        {"idle is information", "Local network", "idle", "Checking...", "Local network: Checking...", "\u2139"},
        {"empty detail keeps colon and blank", "Internet", "OK", "", "Internet: ", "\u2139"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_status_check_list({lib::status_check_row(QString::fromUtf8(c.part),
            QString::fromUtf8(c.state),
            QString::fromUtf8(c.finding))});
        QQuickItem* row = item("connection_check_row_0");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text_in(row, "badge_message"), QString::fromUtf8(c.text));
        EXPECT_EQ(text_in(row, "badge_glyph"), QString::fromUtf8(c.glyph));
        EXPECT_EQ(row->height(), 28);
        EXPECT_EQ(row->width(), item("status_left_column")->width());
    }
}

TEST_F(StatusPageTest, CheckStatusTextShowsTheRunningCheck)
{
    window->set_status_check_text(QStringLiteral("\u2714 Completed"));
    window->set_status_check_busy(true);
    EXPECT_EQ(text_of("check_status_text"), QStringLiteral("Checking..."));
    EXPECT_EQ(hex(colour_of("check_status_text")), hex(text_colour(146.2F, 0.302F, 0.416F)));
    EXPECT_TRUE(item("connection_busy_bar")->property("busy").toBool());
    window->set_status_check_busy(false);
    EXPECT_EQ(text_of("check_status_text"), QStringLiteral("\u2714 Completed"));
    EXPECT_EQ(hex(colour_of("check_status_text")), QStringLiteral("#ff1d8a3e"));
    EXPECT_FALSE(item("connection_busy_bar")->property("busy").toBool());
}

TEST_F(StatusPageTest, AlertRowsTakeTheirLookFromTheIntruderTag)
{
    set_alerts(*window,
        {QStringLiteral("[Intruder] Phone (10.0.0.9) is online. You are watching it as an intruder."),
            QStringLiteral("[New device] Tablet (10.0.0.7) is not marked as trusted"),
            QStringLiteral(" [Intruder] leading blank"),
            QStringLiteral("[intruder] lower case"),
            QStringLiteral("[Intrude"),
            QStringLiteral("[New device] Tablet (10.0.0.7) is not marked as trusted")});
    const char* const glyphs[] = {"\u2716", "\u25b2", "\u25b2", "\u25b2", "\u25b2", "\u25b2"};
    double y = page_rect("alerts_heading").y() + 34 + 5;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        QQuickItem* row = find(QStringLiteral("alert_row_%1").arg(k));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text_in(row, "badge_glyph"), QString::fromUtf8(glyphs[k]));
        EXPECT_EQ(rect_in(row, page()).y(), y);
        y += 28 + 5;
    }
    EXPECT_EQ(find(QStringLiteral("no_problems_notice")), nullptr);
    EXPECT_EQ(page_rect("all_alerts_link").y(), y);
    EXPECT_EQ(text_in(item("all_alerts_link"), "link_label"), QStringLiteral("View all alerts (Total: 6)"));
}

TEST_F(StatusPageTest, HealthTileWithNothingToReport)
{
    set_alerts(*window, {});
    window->set_firewall_alert_text(QString());
    QQuickItem* fine = find(QStringLiteral("no_problems_notice"));
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(text_in(fine, "badge_message"), QStringLiteral("No problems found"));
    EXPECT_EQ(text_in(fine, "badge_glyph"), QStringLiteral("\u2714"));
    EXPECT_EQ(find(QStringLiteral("firewall_notice")), nullptr);
    EXPECT_EQ(text_in(item("all_alerts_link"), "link_label"), QStringLiteral("View all alerts (Total: 0)"));

    // A firewall line of a single blank still shows its notice, above the alert rows.
    window->set_firewall_alert_text(QStringLiteral(" "));
    QQuickItem* firewall = find(QStringLiteral("firewall_notice"));
    ASSERT_NE(firewall, nullptr);
    EXPECT_EQ(text_in(firewall, "badge_message"), QStringLiteral(" "));
    EXPECT_EQ(page_rect("firewall_notice").y(), page_rect("alerts_heading").y() + 39);
    EXPECT_EQ(find(QStringLiteral("no_problems_notice")), nullptr);
}

TEST_F(StatusPageTest, ActivityRowsSplitLabelAndCount)
{
    window->set_history_stats({{QStringLiteral("Devices known"), 12},
        {QStringLiteral("Online now"), 5},
        {QStringLiteral("New in 7 days"), 0},
        {QStringLiteral("Joined today"), 2000000},
        {QStringLiteral("Left today"), 1}});
    QQuickItem* column = item("status_right_column");
    const double heading_y = rect_in(item("activity_heading"), column).y();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        QQuickItem* row = find(QStringLiteral("activity_row_%1").arg(k));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(rect_in(row, column), QRectF(0, heading_y + 39 + 27 * k, column->width(), 22));
        EXPECT_EQ(rect_in(part(row, "activity_count"), row), QRectF(column->width() - 60, 0, 60, 22));
        EXPECT_EQ(rect_in(part(row, "activity_label"), row).width(), column->width() - 60);
    }
    EXPECT_EQ(text_in(find(QStringLiteral("activity_row_0")), "activity_label"), QStringLiteral("Devices known"));
    EXPECT_EQ(text_in(find(QStringLiteral("activity_row_3")), "activity_count"), QStringLiteral("2000000"));

    window->set_history_stats({});
    EXPECT_EQ(find(QStringLiteral("activity_row_0")), nullptr);
    EXPECT_EQ(rect_in(item("history_link"), column).y(), heading_y + 39);
}

TEST_F(StatusPageTest, DevicesBadgeIsAlwaysOkWithTheTrustSummary)
{
    window->set_online_count(0);
    window->set_trusted_text(QStringLiteral("3 of 7 trusted"));
    QQuickItem* badge = item("devices_badge");
    const double width = badge->width();
    EXPECT_EQ(text_in(badge, "badge_message"), QStringLiteral("0 online now"));
    EXPECT_EQ(text_in(badge, "badge_glyph"), QStringLiteral("\u2714"));
    EXPECT_EQ(text_in(badge, "badge_action"), QStringLiteral("3 of 7 trusted"));
    EXPECT_TRUE(part(badge, "badge_action")->isVisible());
    EXPECT_EQ(rect_in(part(badge, "badge_action"), badge).x(), width - 126);
    EXPECT_EQ(rect_in(part(badge, "badge_message"), badge).width(), width - 160);

    window->set_trusted_text(QString());
    EXPECT_FALSE(part(badge, "badge_action")->isVisible());
    EXPECT_EQ(rect_in(part(badge, "badge_message"), badge).width(), width - 40);
}

} // namespace
