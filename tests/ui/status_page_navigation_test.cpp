#include "status_page_fixture.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::StatusPageTest;

class StatusPageNavigationTest : public StatusPageTest
{
protected:
    /// Shows the Status page afresh with a task page marked open, so a test sees what a click closes.
    void reset_to_status()
    {
        window->set_main_page(6);
        window->set_main_page(3);
        window->set_task_page(-1);
        window->set_task_title(QString());
        window->set_task_open(true);
        window->set_details_device(-1);
        QCoreApplication::processEvents();
    }

    void click_at(QQuickItem* target, QPointF local) const
    {
        ASSERT_NE(target, nullptr);
        settle();
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(local).toPoint());
        QCoreApplication::processEvents();
    }

    void open_target(const char* target, int device)
    {
        QMetaObject::invokeMethod(window->window(),
            "open_status_tile_target",
            Q_ARG(QVariant, QVariant(QString::fromUtf8(target))),
            Q_ARG(QVariant, QVariant(device)));
        QCoreApplication::processEvents();
    }
};

TEST_F(StatusPageNavigationTest, EachLinkAndBadgeLeadsWhereItSays)
{
    struct Case {
        const char* item;
        int page; // main page afterwards
        const char* title; // task page opened, or null for a plain page switch
    } const cases[] = {
        {"troubleshoot_internet_link", 0, "Net Troubleshooting"},
        {"troubleshoot_lan_link", 0, "LAN Troubleshooting"},
        {"speed_test_link", 0, "Net Troubleshooting"},
        {"devices_badge", 6, nullptr},
        {"every_device_link", 6, nullptr},
        {"map_link", 1, nullptr},
        {"all_alerts_link", 0, "Security & Alerts"},
        {"history_link", 0, "Network History"},
        {"link_badge", 5, nullptr},
        {"open_link_link", 5, nullptr},
        {"guide_link", 4, nullptr},
        {"settings_link", 0, "Settings"},
        {"untrusted_notice", 6, nullptr},
        {"intruders_notice", 6, nullptr},
        {"firewall_notice", 0, "Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        reset_to_status();
        window->set_untrusted_count(2);
        window->set_intruder_count(1);
        window->set_firewall_alert_text(QStringLiteral("[Firewall] <b>anything</b>"));
        // Right of the words counts too: the click areas are as wide as the column.
        QQuickItem* target = item(c.item);
        ASSERT_NE(target, nullptr);
        click_at(target, QPointF(target->width() - 4, target->height() / 2));
        EXPECT_EQ(window->main_page(), c.page);
        if (c.title) {
            EXPECT_TRUE(window->task_open());
            EXPECT_EQ(window->task_title(), QString::fromUtf8(c.title));
            EXPECT_EQ(window->task_page(), 3);
        } else {
            EXPECT_FALSE(window->task_open());
        }
    }
}

TEST_F(StatusPageNavigationTest, CheckRowsOpenTheTaskPageTheirNameChooses)
{
    struct Case {
        const char* name;
        const char* title;
    } const cases[] = {
        {"Internet", "Net Troubleshooting"},
        {"Wi-Fi", "Wi-Fi Connection"},
        {"internet", "LAN Troubleshooting"},
        {"Local network", "LAN Troubleshooting"},
        {"", "LAN Troubleshooting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_to_status();
        window->set_status_check_list({{QString::fromUtf8(c.name), QStringLiteral("ok"), QStringLiteral("Healthy")}});
        click("connection_check_row_0");
        EXPECT_EQ(window->main_page(), 0);
        EXPECT_EQ(window->task_title(), QString::fromUtf8(c.title));
        EXPECT_TRUE(window->task_open());
    }
}

TEST_F(StatusPageNavigationTest, AlertRowsHandTheirTargetAndDeviceOn)
{
    int speed_tests = 0;
    window->on_internet_test_requested([&] {
        ++speed_tests;
    });
    struct Case {
        const char* target;
        int device;
        int page;
        int details;
    } const cases[] = {
        {"device", 4, 1, 4},
        {"device-here", 2, 3, 2},
        {"network", 0, 3, -1},
        {"internet", 0, 3, -1},
        {"computers", 0, 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        reset_to_status();
        window->set_issue_rows({{QStringLiteral("[New device] Tablet"), QString::fromUtf8(c.target), c.device}});
        click("alert_row_0");
        EXPECT_EQ(window->main_page(), c.page);
        EXPECT_EQ(window->details_device(), c.details);
    }
    EXPECT_EQ(speed_tests, 1);
}

TEST_F(StatusPageNavigationTest, TargetWordsAreComparedExactly)
{
    int speed_tests = 0;
    window->on_internet_test_requested([&] {
        ++speed_tests;
    });
    struct Case {
        const char* name;
        int from_page;
        const char* target;
        int device;
        int page;
        bool task_open;
        int details;
        int return_page;
        int speed_tests;
    } const cases[] = {
        {"device-here keeps the page and the task page", 0, "device-here", 4, 0, true, 4, -1, 0},
        {"device shows the map", 0, "device", 4, 1, false, 4, -1, 0},
        {"capital D is unknown", 0, "Device", 4, 3, false, -1, -1, 0},
        {"settings remembers the Status page", 3, "settings", 0, 0, true, -1, 3, 0},
        {"internet from Tasks starts the speed test", 0, "internet", 0, 3, false, -1, -1, 1},
        {"computers shows the Link page", 0, "computers", 0, 5, false, -1, -1, 0},
        {"empty word shows Status", 0, "", 0, 3, false, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        speed_tests = 0;
        window->set_main_page(c.from_page);
        window->set_task_page(-1);
        window->set_task_title(QStringLiteral("Wired Connection"));
        window->set_task_open(true);
        window->set_details_device(-1);
        open_target(c.target, c.device);
        EXPECT_EQ(window->main_page(), c.page);
        EXPECT_EQ(window->task_open(), c.task_open);
        EXPECT_EQ(window->details_device(), c.details);
        EXPECT_EQ(window->task_page(), c.return_page);
        EXPECT_EQ(speed_tests, c.speed_tests);
    }
}

TEST(StatusPageVisits, EveryVisitAsksForOneConnectionCheck)
{
    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    int checks = 0;
    // Installed before the event loop runs, as the start-up does: the first visit's request still arrives.
    window->on_status_check_requested([&] {
        ++checks;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1);

    window->set_main_page(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1);
    window->set_main_page(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 2);

    // Leaving before the request is sent drops it with the page.
    window->set_main_page(6);
    window->set_main_page(3);
    window->set_main_page(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 2);
}

TEST_F(StatusPageNavigationTest, CheckAgainActsOnlyWhileNoCheckRuns)
{
    int checks = 0;
    window->on_status_check_requested([&] {
        ++checks;
    });
    window->set_status_check_busy(true);
    for (int k = 0; k < 3; ++k)
        click("check_again_link");
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(text_in(item("check_again_link"), "link_label"), QStringLiteral("Check again"));
    window->set_status_check_busy(false);
    click("check_again_link");
    EXPECT_EQ(checks, 1);
}

TEST_F(StatusPageNavigationTest, PageKeepsNoStateAcrossASwitch)
{
    set_alert_count(*window, 60);
    auto* area = item("status_scroll_area");
    area->setProperty("contentY", 300);
    QPointer<QQuickItem> old_page = page();
    window->set_main_page(6);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old_page.isNull());
    EXPECT_EQ(find(QStringLiteral("status_page")), nullptr);
    window->set_main_page(3);
    EXPECT_EQ(item("status_scroll_area")->property("contentY").toDouble(), 0);
}

TEST_F(StatusPageNavigationTest, LinksDarkenUnderThePointer)
{
    QQuickItem* link = item("map_link");
    QQuickItem* label = part(link, "link_label");
    EXPECT_EQ(hex(label->property("color").value<QColor>()), QStringLiteral("#ff1a56c4"));
    QTest::mouseMove(window->window(), link->mapToScene(QPointF(link->width() - 4, 12)).toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(hex(label->property("color").value<QColor>()), QStringLiteral("#ff0b3f9e"));
    EXPECT_EQ(hex(part(link, "link_underline")->property("color").value<QColor>()), QStringLiteral("#ff0b3f9e"));
    EXPECT_EQ(part(link, "link_underline")->width(), label->width());
    QTest::mouseMove(window->window(), QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(hex(label->property("color").value<QColor>()), QStringLiteral("#ff1a56c4"));
}

// --- the scroll bar -------------------------------------------------------------------------------------------

class StatusScrollTest : public StatusPageTest
{
protected:
    [[nodiscard]] double content_height() const
    {
        settle();
        return item("status_scroll_area")->property("contentHeight").toDouble();
    }

    [[nodiscard]] double page_height() const
    {
        return page()->height();
    }

    [[nodiscard]] QRectF handle() const
    {
        return rect_in(item("scroll_handle"), item("status_scroll_bar"));
    }

    void press_move_release(double press_y, double move_y)
    {
        settle();
        QQuickItem* bar = item("status_scroll_bar");
        const QPoint press = bar->mapToScene(QPointF(5, press_y)).toPoint();
        const QPoint move = bar->mapToScene(QPointF(5, move_y)).toPoint();
        QTest::mousePress(window->window(), Qt::LeftButton, Qt::NoModifier, press);
        pressed_handle = handle();
        pressed_colour = hex(item("scroll_handle")->property("color").value<QColor>());
        QTest::mouseMove(window->window(), move);
        moved_handle = handle();
        QTest::mouseRelease(window->window(), Qt::LeftButton, Qt::NoModifier, move);
        QCoreApplication::processEvents();
    }

    QRectF pressed_handle;
    QRectF moved_handle;
    QString pressed_colour;
};

TEST_F(StatusScrollTest, BarShowsOnlyWhenContentExceedsThePageByMoreThanTwo)
{
    const double content = content_height();
    struct Case {
        const char* name;
        double excess;
        bool shown;
    } const cases[] = {
        {"page taller", -40, false},
        {"exactly as tall", 0, false},
        {"two px taller", 2, false},
        {"three px taller", 3, true},
        {"much taller", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(900, static_cast<int>(content - c.excess + 176));
        ASSERT_EQ(page_height(), content - c.excess);
        ASSERT_EQ(content_height(), content);
        EXPECT_EQ(item("status_scroll_bar")->isVisible(), c.shown);
        if (c.shown) {
            const double visible = page_height();
            EXPECT_EQ(rect_in(item("status_scroll_bar"), page()), QRectF(page()->width() - 11, 0, 11, visible));
            EXPECT_EQ(rect_in(item("scroll_track"), item("status_scroll_bar")), QRectF(3, 0, 5, visible));
            EXPECT_DOUBLE_EQ(handle().height(), std::max(34.0, visible * visible / content));
            EXPECT_EQ(handle().x(), 1);
            EXPECT_EQ(handle().width(), 9);
        }
    }
}

TEST_F(StatusScrollTest, HandleIsNeverShorterThan34AndReachesTheEnd)
{
    resize(900, 600);
    set_alert_count(*window, 300);
    const double visible = page_height();
    ASSERT_GT(content_height(), visible * visible / 34);
    EXPECT_EQ(handle(), QRectF(1, 0, 9, 34));
    auto* area = item("status_scroll_area");
    area->setProperty("contentY", content_height() - visible);
    EXPECT_DOUBLE_EQ(handle().y() + handle().height(), visible);
}

TEST_F(StatusScrollTest, PressOnTheTrackCentresTheHandleAndADragKeepsTheGrip)
{
    resize(900, 600);
    set_alert_count(*window, 40);
    const double visible = page_height();
    const double length = handle().height();
    const double range = content_height() - visible;
    auto* area = item("status_scroll_area");

    EXPECT_EQ(hex(item("scroll_handle")->property("color").value<QColor>()), QStringLiteral("#ff7fae92"));
    // Below the handle: it jumps so that its middle is under the pointer, then follows the drag.
    press_move_release(200, 260);
    EXPECT_EQ(pressed_colour, QStringLiteral("#ff4f8a68"));
    EXPECT_NEAR(pressed_handle.center().y(), 200, 0.5);
    EXPECT_NEAR(moved_handle.center().y(), 260, 0.5);
    EXPECT_NEAR(area->property("contentY").toDouble(), (260 - length / 2) / (visible - length) * range, 0.5);

    // On the handle: nothing moves on the press, and the grabbed point stays under the pointer.
    const double top = handle().y();
    press_move_release(top + 5, top + 45);
    EXPECT_NEAR(pressed_handle.y(), top, 0.5);
    EXPECT_NEAR(moved_handle.y(), top + 40, 0.5);

    // Past either end the jump is clamped.
    press_move_release(2, 2);
    EXPECT_EQ(area->property("contentY").toDouble(), 0);
    EXPECT_EQ(handle().y(), 0);
    press_move_release(visible - 1, visible - 1);
    EXPECT_NEAR(area->property("contentY").toDouble(), range, 0.5);
    EXPECT_NEAR(handle().bottom(), visible, 0.5);
}

TEST_F(StatusScrollTest, HiddenBarTakesNoClicks)
{
    resize(900, 1400);
    ASSERT_FALSE(item("status_scroll_bar")->isVisible());
    press_move_release(300, 300);
    EXPECT_EQ(item("status_scroll_area")->property("contentY").toDouble(), 0);
}

// --- outside text and odd input ------------------------------------------------------------------------------------

TEST_F(StatusPageTest, LongAndMarkedUpTextsStayPlainOnOneLine)
{
    const QString markup = QStringLiteral("<b>Bold</b> &amp; <img src=\"x\"> ");
    QString huge;
    while (huge.size() < 10000)
        huge += markup;
    const QString with_break = QStringLiteral("[Intruder] first line\nsecond line");
    set_alerts(*window, {QStringLiteral("[New device] ") + huge, with_break, QStringLiteral("short")});
    window->set_status_check_list({{huge, QStringLiteral("warn"), huge}});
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
        lib::AlertRow{QStringLiteral("[New device] x"), QStringLiteral("device"), 0});
    window->set_alert_rows(std::move(all));
    window->set_issue_rows({{QStringLiteral("[New device] x"), QStringLiteral("device"), 0}});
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
    window->set_linked_computers({});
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
    ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QStringLiteral("StatusPage.qml")),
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
