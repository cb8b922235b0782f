#include "status_page_fixture.h"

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
        window->set_status_check_list(
            {lib::status_check_row(QString::fromUtf8(c.name), QStringLiteral("ok"), QStringLiteral("Healthy"))});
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
        window->set_issue_rows(
            {lib::alert_row(QStringLiteral("[New device] Tablet"), QString::fromUtf8(c.target), c.device)});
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

} // namespace
