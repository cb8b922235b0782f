#include "core/looks/themed_colour.h"
#include "lib/view/view_alerts.h"
#include "lib/window/text_measure.h"
#include "main_window_fixture.h"
#include "support/wait_limits.h"

#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::MainWindowTest;
using ui_test::scene_rect;

QColor status_qcolour(core::Rgba c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

std::vector<lib::AlertRow> alerts(int count)
{
    return std::vector<lib::AlertRow>(static_cast<std::size_t>(count),
        lib::alert_row(QStringLiteral("[New device] Phone"), QString(), 0));
}

TEST_F(MainWindowTest, AlertSummaryCountsRowsAndTheFirewallWarning)
{
    const QColor soft = status_qcolour(core::themed_text_colour(core::LookValues{}, 135, 0.127F, 0.984F, 1));
    struct Case {
        const char* name;
        int rows;
        bool firewall;
        const char* summary;
        const char* verdict;
        QColor colour;
    } const cases[] = {
        {"nothing", 0, false, "\u2714 No alerts", "Everything is fine.", soft},
        {"only the firewall", 0, true, "\u26a0 1 alert", "Needs your attention.", QColor(0xFF, 0xE0, 0x7A)},
        {"one row", 1, false, "\u26a0 1 alert", "Needs your attention.", QColor(0xFF, 0xE0, 0x7A)},
        {"a row and the firewall", 1, true, "\u26a0 2 alerts", "Needs your attention.", QColor(0xFF, 0xE0, 0x7A)},
        {"eleven is plural", 11, false, "\u26a0 11 alerts", "Needs your attention.", QColor(0xFF, 0xE0, 0x7A)},
        {"twenty-one is plural", 21, false, "\u26a0 21 alerts", "Needs your attention.", QColor(0xFF, 0xE0, 0x7A)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_alert_rows(alerts(c.rows));
        window->set_firewall_alert_text(c.firewall ? QStringLiteral("[Firewall] Blocked.") : QString());
        EXPECT_EQ(text_of("alert_summary"), QString::fromUtf8(c.summary));
        EXPECT_EQ(text_of("attention_line"), QString::fromUtf8(c.verdict));
        EXPECT_EQ(hex(colour_of("alert_summary")), hex(c.colour));
    }
}

TEST_F(MainWindowTest, StatusBlockShowsTheConnection)
{
    EXPECT_EQ(text_of("network_name_label"), QStringLiteral("Primary Network"));
    EXPECT_EQ(text_of("connection_line"), QStringLiteral("Status: Connected"));
    EXPECT_EQ(text_of("connection_glyph"), QStringLiteral("\u2714"));
    window->set_connected(false);
    window->set_connection_word(QStringLiteral("Not connected"));
    EXPECT_EQ(text_of("connection_glyph"), QStringLiteral("\u2716"));
    EXPECT_EQ(hex(colour_of("connection_badge")), QStringLiteral("#ffd93a3a"));
    EXPECT_EQ(text_of("connection_line"), QStringLiteral("Status: Not connected"));
    // Outside text is shown as it stands.
    const QString markup = QStringLiteral("<b>Home</b> &amp; <i>garden</i>");
    window->set_network_name(markup);
    EXPECT_EQ(text_of("network_name_label"), markup);
    EXPECT_EQ(item("network_name_label")->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_EQ(scene_rect(item("network_name_label")).topLeft(), QPointF(552 + 54, 12 + 8));
}

TEST_F(MainWindowTest, StatusBlockLinkOpensSecurityAndAlerts)
{
    window->set_main_page(6);
    click("security_alerts_link");
    EXPECT_EQ(window->main_page(), 0);
    EXPECT_EQ(window->task_page(), 6);
    EXPECT_EQ(window->task_title(), QStringLiteral("Security & Alerts"));
    EXPECT_TRUE(window->task_open());
}

TEST(NoticeDuration, CountsGraphemesNotBytesOrCodePoints)
{
    struct Case {
        const char* name;
        QString text;
        int graphemes;
    } const cases[] = {
        {"empty", QString(), 0},
        {"ten letters", QStringLiteral("0123456789"), 10},
        {"twenty letters", QString(20, QLatin1Char('x')), 20},
        {"a hundred letters", QString(100, QLatin1Char('x')), 100},
        {"a tick mark", QStringLiteral("\u2714"), 1},
        {"e with a combining accent", QStringLiteral("e\u0301"), 1},
        {"letters with two combining marks", QStringLiteral("a\u0301\u0323b"), 2},
        {"a flag of two regional indicators", QStringLiteral("\U0001F1E9\U0001F1EA"), 1},
        {"an emoji outside the basic plane", QStringLiteral("\U0001F600!"), 2},
        {"CR LF counts once", QStringLiteral("a\r\nb"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::grapheme_count(c.text), c.graphemes);
        EXPECT_EQ(lib::notice_duration_ms(c.text), 2800 + 45 * c.graphemes);
    }
    EXPECT_EQ(lib::notice_duration_ms(QStringLiteral("0123456789")), 3250);
    EXPECT_EQ(lib::notice_duration_ms(QString(20, QLatin1Char('x'))), 3700);
    EXPECT_EQ(lib::notice_duration_ms(QString(100, QLatin1Char('x'))), 7300);
}

TEST_F(MainWindowTest, NoticeTimerRunsWhileThereIsANotice)
{
    auto* timer = window->window()->findChild<QObject*>(QStringLiteral("notice_timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->property("running").toBool());
    window->set_notice_text(QStringLiteral("e\u0301 done"));
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_EQ(timer->property("interval").toInt(), 2800 + 45 * 6);
    EXPECT_TRUE(item("notice_slot")->property("active").toBool());
    window->set_notice_text(QString());
    EXPECT_FALSE(timer->property("running").toBool());
    EXPECT_FALSE(item("notice_slot")->property("active").toBool());
}

TEST_F(MainWindowTest, NoticeOfTheSameLengthKeepsTheRunningTimer)
{
    // Two notices of ten graphemes: the second goes when the first would have gone, about one interval of 3250 ms
    // after the first came, where a restarted countdown would end a whole interval after the second came. That
    // holds however busy the machine; only a stall past the first notice's whole time makes the test start again.
    constexpr qint64 interval = 3250;
    constexpr qint64 tick = 50; // the animation clock may end a countdown a frame early
    QElapsedTimer clock;
    std::optional<qint64> replaced;
    for (int attempt = 0; attempt < 5 && !replaced; ++attempt) {
        window->set_notice_text(QStringLiteral("first one!"));
        clock.start();
        QTest::qWait(2000);
        if (window->notice_text() == QStringLiteral("first one!"))
            replaced = clock.elapsed();
    }
    ASSERT_TRUE(replaced) << "the first notice never lasted until its replacement";
    window->set_notice_text(QStringLiteral("second two"));
    EXPECT_EQ(window->notice_text(), QStringLiteral("second two"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->notice_text().isEmpty();
        },
        test::hang_limit_ms));
    EXPECT_GE(clock.elapsed(), interval - tick);
    EXPECT_LT(clock.elapsed(), *replaced + interval - tick) << "the second notice restarted the countdown";
}

TEST_F(MainWindowTest, TileColoursOfTheFourButtonStyles)
{
    const core::LookValues starting;
    const QColor themed_top = status_qcolour(core::themed_background_colour(starting, 136.1F, 0.773F, 0.812F, 1));
    const QColor themed_bottom = status_qcolour(core::themed_background_colour(starting, 138.2F, 0.888F, 0.525F, 1));
    const QColor themed_border = status_qcolour(core::themed_background_colour(starting, 136.7F, 0.594F, 0.878F, 1));
    struct TileColours {
        QColor top, bottom, text, border;
    };
    struct Case {
        const char* name;
        int style;
        TileColours devices; // group 1, not active
        TileColours guide; // group 3, not active
        QColor status_border; // group 0, active
        QString highlight;
    } const cases[] = {
        {"standard: every tile the themed green",
            0,
            {themed_top, themed_bottom, QColor(0xFFFFFF), themed_border},
            {themed_top, themed_bottom, QColor(0xFFFFFF), themed_border},
            QColor(0xCFFFDB),
            QStringLiteral("#2affffff")},
        {"strong: colour by group",
            1,
            {QColor(0x4AA3FF), QColor(0x1F5FB5), QColor(0xFFFFFF), QColor(0x8CC4FF)},
            {QColor(0xB48CF0), QColor(0x6238B8), QColor(0xFFFFFF), QColor(0xD2B8FF)},
            QColor(0xCFFFDB),
            QStringLiteral("#2affffff")},
        {"pastel: group + 4",
            2,
            {QColor(0xE2EEFB), QColor(0xBCD5F0), QColor(0x1F3D6B), QColor(0x93B6DE)},
            {QColor(0xECE4FB), QColor(0xD3C8F0), QColor(0x3D2F6B), QColor(0xB8A8E6)},
            QColor(0x2F8A4B),
            QStringLiteral("#14000000")},
        {"silver: entry 8 for every group",
            3,
            {QColor(0xF3F4F6), QColor(0xC9CED6), QColor(0x3B4350), QColor(0xA9B0BA)},
            {QColor(0xF3F4F6), QColor(0xC9CED6), QColor(0x3B4350), QColor(0xA9B0BA)},
            QColor(0x5B6573),
            QStringLiteral("#14000000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::LookValues looks;
        looks.main_button_style = c.style;
        window->set_looks(looks);
        const std::pair<const char*, const TileColours*> tiles[] = {{"nav_tile_Devices", &c.devices},
            {"nav_tile_Guide", &c.guide}};
        for (const auto& [name, expected] : tiles) {
            SCOPED_TRACE(name);
            EXPECT_EQ(hex(colour_of(name, "top_colour")), hex(expected->top));
            EXPECT_EQ(hex(colour_of(name, "bottom_colour")), hex(expected->bottom));
            EXPECT_EQ(hex(colour_of(name, "foreground")), hex(expected->text));
            EXPECT_EQ(hex(colour_of(name, "border_colour")), hex(expected->border));
            EXPECT_EQ(hex(colour_of(name, "highlight_colour")), c.highlight);
            EXPECT_FALSE(item(name)->property("highlighted").toBool());
        }
        EXPECT_EQ(hex(colour_of("nav_tile_Status", "border_colour")), hex(c.status_border));
        EXPECT_TRUE(item("nav_tile_Status")->property("highlighted").toBool());
    }
}

TEST_F(MainWindowTest, FrameColoursFollowTheLooks)
{
    const QColor before = colour_of("footer_notice");
    core::LookValues looks;
    looks.hue_shift = 80;
    looks.value_factor = 0.5F;
    window->set_looks(looks);
    EXPECT_EQ(window->looks(), looks);
    const QColor after = colour_of("footer_notice");
    EXPECT_NE(hex(before), hex(after));
    EXPECT_EQ(hex(after), hex(status_qcolour(core::themed_text_colour(looks, 137.8F, 0.18F, 0.804F, 1))));
}

} // namespace
