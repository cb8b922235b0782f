#include "status_page_fixture.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::StatusPageTest;

TEST_F(StatusPageTest, LongAndMarkedUpTextsStayPlainOnOneLine)
{
    const QString markup = QStringLiteral("<b>Bold</b> &amp; <img src=\"x\"> ");
    QString huge;
    while (huge.size() < 10000)
        huge += markup;
    const QString with_break = QStringLiteral("[Intruder] first line\nsecond line");
    set_alerts(*window, {QStringLiteral("[New device] ") + huge, with_break, QStringLiteral("short")});
    window->set_status_check_list({lib::status_check_row(huge, QStringLiteral("warn"), huge)});
    window->set_trusted_text(huge);
    window->set_network_name(huge);
    window->set_firewall_alert_text(QStringLiteral("[Firewall] ") + huge);

    const double one_line = part(find(QStringLiteral("alert_row_2")), "badge_message")->height();
    const char* const badges[] = {"alert_row_0", "alert_row_1", "connection_check_row_0", "firewall_notice"};
    for (const char* name : badges) {
        SCOPED_TRACE(name);
        QQuickItem* badge = item(name);
        ASSERT_NE(badge, nullptr);
        QQuickItem* message = part(badge, "badge_message");
        EXPECT_EQ(message->property("textFormat").toInt(), 0 /* Text.PlainText */);
        EXPECT_EQ(message->property("lineCount").toInt(), 1);
        EXPECT_EQ(message->height(), one_line);
        EXPECT_EQ(badge->height(), 28);
        EXPECT_LE(message->width(), badge->width() - 40);
    }
    EXPECT_TRUE(part(item("alert_row_0"), "badge_message")->property("truncated").toBool());
    EXPECT_EQ(text_in(item("alert_row_0"), "badge_message"), QStringLiteral("[New device] ") + huge);
    EXPECT_EQ(text_in(item("alert_row_1"), "badge_glyph"), QStringLiteral("\u2716"));

    QQuickItem* action = part(item("devices_badge"), "badge_action");
    EXPECT_EQ(action->width(), 118);
    EXPECT_TRUE(action->property("truncated").toBool());

    // The network line keeps its natural width and shows the markup literally; the sentence stays where it was.
    EXPECT_EQ(text_of("status_network_line"), huge);
    EXPECT_EQ(item("status_network_line")->property("textFormat").toInt(), 0);
    EXPECT_EQ(page_rect("status_summary_sentence").topLeft(), QPointF(126, 72));
    EXPECT_EQ(page_rect("summary_banner").height(), 108);
}

TEST_F(StatusPageTest, CountsInTheMillions)
{
    // Only the first alerts are listed; the count covers them all.
    std::vector<lib::AlertRow> all(1000000,
        lib::alert_row(QStringLiteral("[New device] x"), QStringLiteral("device"), 0));
    window->set_alert_rows(std::move(all));
    window->set_issue_rows({lib::alert_row(QStringLiteral("[New device] x"), QStringLiteral("device"), 0)});
    window->set_online_count(2147483647);
    EXPECT_EQ(text_of("status_summary_sentence"), QStringLiteral("Connected. 1000000 things need your attention."));
    EXPECT_EQ(text_in(item("all_alerts_link"), "link_label"), QStringLiteral("View all alerts (Total: 1000000)"));
    EXPECT_EQ(text_in(item("summary_chip_0"), "chip_number"), QStringLiteral("2147483647"));
    EXPECT_EQ(text_in(item("devices_badge"), "badge_message"), QStringLiteral("2147483647 online now"));
    EXPECT_NE(find(QStringLiteral("alert_row_0")), nullptr);
    EXPECT_EQ(find(QStringLiteral("alert_row_1")), nullptr);
}

TEST_F(StatusPageTest, EmptyNetworkShowsAnEmptyButWholePage)
{
    window->set_status_check_list({});
    set_alerts(*window, {});
    window->set_history_stats({});
    window->link_page_state().set_linked_computers({});
    window->set_network_name(QString());
    window->set_status_check_text(QString());
    window->set_trusted_text(QString());
    EXPECT_EQ(text_of("status_network_line"), QString());
    EXPECT_EQ(find(QStringLiteral("connection_check_row_0")), nullptr);
    EXPECT_EQ(find(QStringLiteral("alert_row_0")), nullptr);
    EXPECT_EQ(find(QStringLiteral("activity_row_0")), nullptr);
    EXPECT_NE(find(QStringLiteral("no_problems_notice")), nullptr);
    EXPECT_EQ(text_of("check_status_text"), QString());
    EXPECT_FALSE(item("connection_busy_bar")->property("busy").toBool());
}

TEST(StatusPageAlone, WithoutAWindowEveryInputReadsEmpty)
{
    test::QmlHarness harness;
    QString error;
    ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QStringLiteral("status/StatusPage.qml")),
        {{QStringLiteral("page_width"), 876}, {QStringLiteral("page_height"), 424}},
        &error))
        << error.toStdString();
    QCoreApplication::processEvents();
    auto text = [&](const char* name) {
        QQuickItem* found = harness.find_item(QString::fromLatin1(name));
        return found ? found->property("text").toString() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("status_summary_sentence"), QStringLiteral(". Nothing needs your attention."));
    EXPECT_EQ(text("status_mark_glyph"), QStringLiteral("\u2716"));
    EXPECT_EQ(text("speed_text"), QStringLiteral("Response time:      Download speed: "));
    EXPECT_EQ(harness.find_item(QStringLiteral("connection_check_row_0")), nullptr);
    EXPECT_FALSE(harness.grab().isNull());
}

} // namespace
