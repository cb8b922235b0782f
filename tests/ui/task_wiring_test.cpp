#include "tasks_page_fixture.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::TasksPageTest;

class TaskWiringTest : public TasksPageTest
{
protected:
    /// A spy on a callback of the window root, found by its name.
    [[nodiscard]] std::unique_ptr<QSignalSpy> spy_on_window(const QByteArray& name) const
    {
        const QMetaObject* meta = window->window()->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == name)
                return std::make_unique<QSignalSpy>(window->window(), method);
        }
        return nullptr;
    }

    /// Installs a handler on each start callback that records its name, in the order they are raised.
    void record_start_callbacks(std::vector<std::string>& seen)
    {
        window->on_internet_test_requested([&] {
            seen.emplace_back("internet_test_requested");
        });
        window->on_lan_check_requested([&] {
            seen.emplace_back("lan_check_requested");
        });
        window->on_wired_check_requested([&] {
            seen.emplace_back("wired_check_requested");
        });
        window->on_wifi_review_requested([&] {
            seen.emplace_back("wifi_review_requested");
        });
        window->on_add_device_reset([&] {
            seen.emplace_back("add_device_reset step " + std::to_string(window->add_step()));
        });
        window->on_wifi_list_requested([&] {
            seen.emplace_back("wifi_list_requested selected " + std::to_string(window->wifi_selected()));
        });
        window->on_sharing_state_requested([&] {
            seen.emplace_back("sharing_state_requested");
        });
        window->on_share_search_requested([&] {
            seen.emplace_back("share_search_requested");
        });
        window->on_printers_refresh([&] {
            seen.emplace_back("printers_refresh");
        });
        window->on_printer_search_requested([&] {
            seen.emplace_back("printer_search_requested");
        });
        window->on_fix_sharing_problems([&] {
            seen.emplace_back("fix_sharing_problems");
        });
    }
};

TEST_F(TaskWiringTest, OpeningATaskStartsItsFirstWork)
{
    struct Case {
        const char* title;
        bool test_running; // an Internet test is already under way
        std::vector<std::string> raised;
    } const cases[] = {
        {"Net Troubleshooting", false, {"internet_test_requested"}},
        {"Net Troubleshooting", true, {}},
        {"LAN Troubleshooting", false, {"lan_check_requested"}},
        {"Wired Connection", false, {"wired_check_requested"}},
        {"Wi-Fi Defence", false, {"wifi_review_requested"}},
        {"Add a Device", false, {"add_device_reset step 0"}},
        {"Wi-Fi Connection", false, {"wifi_list_requested selected -1"}},
        {"Share a Folder", false, {"sharing_state_requested", "share_search_requested"}},
        {"Share a Printer", false, {"printers_refresh", "printer_search_requested"}},
        {"Shares Troubleshooting", false, {"fix_sharing_problems"}},
        {"Security & Alerts", false, {}},
        {"Settings", false, {}},
        {"Modules", false, {}},
        {"Help & Info", false, {}},
        {"net troubleshooting", false, {}},
        {"Share a Folder ", false, {}},
    };
    std::vector<std::string> seen;
    record_start_callbacks(seen);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.test_running ? " (test running)" : ""));
        seen.clear();
        window->set_internet_check_busy(c.test_running);
        window->set_task_open(false);
        window->set_add_step(3);
        window->set_wifi_selected(2);
        QCoreApplication::processEvents();
        open_with_start(QString::fromUtf8(c.title));
        EXPECT_EQ(seen, c.raised);
        EXPECT_EQ(window->task_title(), QString::fromUtf8(c.title));
        EXPECT_TRUE(window->task_open());
    }
}

// The Shares Troubleshooting page in the frame: "Check again" asks for a new check, the two other buttons open
// their pages with the work those pages start.
TEST_F(TaskWiringTest, SharesTroubleshootingButtonsReachTheWindow)
{
    struct Case {
        const char* button;
        const char* title_after;
        std::vector<std::string> raised;
    } const cases[] = {
        {"sharing_check_button", "Shares Troubleshooting", {"fix_sharing_problems"}},
        {"go_share_folder_button", "Share a Folder", {"sharing_state_requested", "share_search_requested"}},
        {"go_share_printer_button", "Share a Printer", {"printers_refresh", "printer_search_requested"}},
    };
    std::vector<std::string> seen;
    record_start_callbacks(seen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open_with_start(QStringLiteral("Shares Troubleshooting"));
        ASSERT_NE(item("shares_troubleshooting_page"), nullptr);
        seen.clear();
        ASSERT_TRUE(QMetaObject::invokeMethod(item(c.button), "clicked"));
        QCoreApplication::processEvents();
        EXPECT_EQ(seen, c.raised);
        EXPECT_EQ(window->task_title(), QString::fromLatin1(c.title_after));
    }
}

TEST_F(TaskWiringTest, StatusPageOpensTroubleshootingWithoutStartingWork)
{
    std::vector<std::string> seen;
    record_start_callbacks(seen);
    for (const char* title : {"Net Troubleshooting", "LAN Troubleshooting"}) {
        SCOPED_TRACE(title);
        window->set_main_page(3);
        open_by_title(QString::fromUtf8(title));
        EXPECT_EQ(window->task_title(), QString::fromUtf8(title));
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(TaskWiringTest, EveryRequestOfTheTasksPageReachesTheWindowCallback)
{
    struct Case {
        const char* name;
        std::vector<QVariant> args;
    };
    const QString text = QStringLiteral("<b>x</b>; rm");
    const std::vector<Case> cases = {
        {"lan_check_requested", {}},
        {"wired_check_requested", {}},
        {"internet_test_requested", {}},
        {"tool_requested", {QStringLiteral("ping"), QStringLiteral("127.0.0.1")}},
        {"access_done_toggled", {4}},
        {"access_curfew_cycled", {5}},
        {"access_rule_cycled", {6}},
        {"access_pause_toggled", {7}},
        {"pause_everyone_toggled", {}},
        {"device_page_opened", {0}},
        {"wifi_review_requested", {}},
        {"wifi_password_check_requested", {}},
        {"device_intruder_toggled", {8}},
        {"device_trust_toggled", {9}},
        {"wifi_list_requested", {}},
        {"wifi_join", {2, QStringLiteral("pass word")}},
        {"add_device_reset", {}},
        {"add_kind_chosen", {QStringLiteral("printer"), true}},
        {"wifi_details_load", {}},
        {"wifi_password_show", {}},
        {"wifi_password_hide", {}},
        {"refresh_requested", {}},
        {"admin_action", {QStringLiteral("recovery")}},
        {"alert_sounds_changed", {false}},
        {"start_at_login_changed", {true}},
        {"probe_changed", {false}},
        {"external_ip_changed", {true}},
        {"desktop_icons_requested", {}},
        {"firewall_turn_on", {}},
        {"firewall_check_requested", {}},
        {"firewall_allow_link", {}},
        {"group_added", {text}},
        {"group_removed", {QStringLiteral("Kitchen")}},
        {"group_renamed", {QStringLiteral("Old"), QStringLiteral("New")}},
        {"theme_chosen", {QStringLiteral("blue")}},
        {"pad_style_chosen", {QStringLiteral("silver")}},
        {"folder_style_chosen", {QStringLiteral("yellow")}},
        {"map_background_chosen", {QStringLiteral("stars")}},
        {"main_button_style_chosen", {3}},
        {"button_style_chosen", {1}},
        {"bright_eye_changed", {true}},
        {"stars_anim_changed", {false}},
        {"looks_reset", {}},
        {"help_document_opened", {QStringLiteral("eula")}},
        {"support_link_opened", {QStringLiteral("contact")}},
        {"sharing_state_requested", {}},
        {"share_search_requested", {}},
        {"sharing_setup_requested", {}},
        {"choose_share_folder", {}},
        {"share_folder_requested", {}},
        {"make_sharing_account", {}},
        {"open_in_file_manager", {QStringLiteral("/home/anna/Photos")}},
        {"share_computer_toggled", {QStringLiteral("OFFICE-PC")}},
        {"printers_refresh", {}},
        {"printer_search_requested", {}},
        {"printing_setup_requested", {}},
        {"printer_sharing_on_requested", {}},
        {"printer_sharing_changed", {QStringLiteral("Laser"), false}},
        {"test_page_requested", {QStringLiteral("Laser")}},
        {"printer_removed", {QStringLiteral("Inkjet")}},
        {"network_printer_added", {1}},
        {"network_printer_removed", {-1}},
        {"fix_sharing_problems", {}},
    };
    EXPECT_EQ(cases.size(), 63U);
    QQuickItem* tasks = page();
    ASSERT_NE(tasks, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QSignalSpy> spy = spy_on_window(c.name);
        ASSERT_NE(spy, nullptr) << "the window has no such callback";
        ASSERT_TRUE(raise(tasks, QString::fromLatin1(c.name), c.args));
        ASSERT_EQ(spy->count(), 1);
        const QList<QVariant> arrived = spy->takeFirst();
        ASSERT_EQ(static_cast<std::size_t>(arrived.size()), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(arrived[static_cast<int>(i)], c.args[i]) << "argument " << i;
    }
}

TEST_F(TaskWiringTest, HostedPagesRequestsReachTheWindowHandlers)
{
    std::vector<std::string> seen;
    window->on_internet_test_requested([&] {
        seen.emplace_back("internet test");
    });
    window->on_tool_requested([&](const QString& tool, const QString& target) {
        seen.emplace_back("tool " + tool.toStdString() + " on " + target.toStdString());
    });
    window->on_lan_check_requested([&] {
        seen.emplace_back("lan check");
    });
    window->on_wired_check_requested([&] {
        seen.emplace_back("wired check");
    });
    struct Case {
        const char* title;
        const char* page;
        const char* request;
        std::vector<QVariant> args;
        const char* handled;
    } const cases[] = {
        {"Net Troubleshooting", "net_troubleshooting_page", "internet_test_requested", {}, "internet test"},
        {"Net Troubleshooting",
            "net_troubleshooting_page",
            "tool_requested",
            {QStringLiteral("trace"), QStringLiteral("example.lan")},
            "tool trace on example.lan"},
        {"LAN Troubleshooting", "lan_troubleshooting_page", "lan_check_requested", {}, "lan check"},
        {"Wired Connection", "wired_connection_page", "wired_check_requested", {}, "wired check"},
    };
    window->set_internet_check_busy(true); // opening the Net page then starts nothing of itself
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.request);
        window->set_main_page(3);
        open_by_title(QString::fromUtf8(c.title));
        QQuickItem* hosted = item(c.page);
        ASSERT_NE(hosted, nullptr);
        seen.clear();
        ASSERT_TRUE(raise(hosted, QString::fromLatin1(c.request), c.args));
        EXPECT_EQ(seen, std::vector<std::string>{c.handled});
    }
}

TEST_F(TaskWiringTest, LocalRequestsAreAnsweredByTheWindow)
{
    struct Case {
        const char* name;
        std::vector<QVariant> args;
        int main_page;
        int task_page;
        bool task_open;
        const char* task_title;
    } const cases[] = {
        {"go_back_to_return_page", {}, 1, -1, false, "Network History"},
        {"forget_return_page", {}, 0, -1, true, "Network History"},
        {"open_map_page", {}, 1, 1, false, "Network History"},
        {"open_settings_page", {}, 0, 1, true, "Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_main_page(1);
        open_by_title(QStringLiteral("Network History"));
        ASSERT_EQ(window->task_page(), 1);
        ASSERT_TRUE(raise(page(), QString::fromLatin1(c.name), c.args));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->main_page(), c.main_page);
        EXPECT_EQ(window->task_page(), c.task_page);
        EXPECT_EQ(window->task_open(), c.task_open);
        EXPECT_EQ(window->task_title(), QString::fromUtf8(c.task_title));
    }
}

TEST_F(TaskWiringTest, LocalRequestsOpenTheWindowsOwnDialogsAndTargets)
{
    ASSERT_TRUE(raise(page(), QStringLiteral("show_about"), {}));
    EXPECT_TRUE(window->about_open());
    ASSERT_TRUE(raise(page(), QStringLiteral("ask_stop_sharing"), {QStringLiteral("Photos; del")}));
    EXPECT_EQ(window->stop_share_name(), QStringLiteral("Photos; del"));
    EXPECT_TRUE(window->stop_share_open());
    window->set_task_open(true);
    ASSERT_TRUE(raise(page(), QStringLiteral("open_tile_target"), {QStringLiteral("device"), 2}));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->main_page(), 1);
    EXPECT_EQ(window->details_device(), 2);
    EXPECT_FALSE(window->task_open());
}

TEST_F(TaskWiringTest, TwoWayMembersShareOneValueWithTheWindow)
{
    QQuickItem* tasks = page();
    ASSERT_NE(tasks, nullptr);
    // When the link is made the window's value wins over the page's own start.
    EXPECT_TRUE(tasks->property("share_allow_changes").toBool());
    EXPECT_TRUE(window->share_allow_changes());
    EXPECT_FALSE(tasks->property("share_for_everyone").toBool());
    EXPECT_FALSE(window->share_for_everyone());
    struct Case {
        const char* name;
        QVariant from_page;
        QVariant from_window;
    } const cases[] = {
        {"share_for_everyone", true, false},
        {"wifi_selected", 3, -1},
        {"wifi_join_password", QStringLiteral("typed"), QString()},
        {"add_step", 2, 0},
        {"history_view", QStringLiteral("device"), QStringLiteral("time")},
        {"share_name", QStringLiteral("Photos"), QStringLiteral("Music")},
        {"help_topic", QStringLiteral("eula"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tasks->setProperty(c.name, c.from_page);
        EXPECT_EQ(window->window()->property(c.name), c.from_page);
        // A write of the window after the page's still reaches the page.
        window->window()->setProperty(c.name, c.from_window);
        EXPECT_EQ(tasks->property(c.name), c.from_window);
    }
}

TEST_F(TaskWiringTest, OneWayMembersFollowTheWindow)
{
    QQuickItem* tasks = page();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->property("internet_state").toString(), QStringLiteral("untested"));
    window->set_internet_state(QStringLiteral("testing"));
    EXPECT_EQ(tasks->property("internet_state").toString(), QStringLiteral("testing"));
    window->set_tool_output(QStringLiteral("<b>not markup</b>"));
    EXPECT_EQ(tasks->property("tool_output").toString(), QStringLiteral("<b>not markup</b>"));
    EXPECT_EQ(tasks->property("wired_port_rows").value<QObject*>(),
        window->window()->property("wired_port_rows").value<QObject*>());
}

TEST_F(TaskWiringTest, FrameKeepsTheToolTargetAndStartsTheHistoryFilterAfresh)
{
    window->set_internet_check_busy(true);
    open_with_start(QStringLiteral("Net Troubleshooting"));
    QQuickItem* net = item("net_troubleshooting_page");
    ASSERT_NE(net, nullptr);
    net->setProperty("net_tool_target", QStringLiteral("192.168.1.1"));
    EXPECT_EQ(page()->property("net_tool_target").toString(), QStringLiteral("192.168.1.1"));
    page()->setProperty("history_filter", QStringLiteral("new"));
    // Another task drops the page; opening it again finds the typed target.
    open_with_start(QStringLiteral("Settings"));
    open_with_start(QStringLiteral("Net Troubleshooting"));
    net = item("net_troubleshooting_page");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->property("net_tool_target").toString(), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(page()->property("history_filter").toString(), QStringLiteral("new"));
    // A new Tasks page starts the filter again.
    window->set_main_page(3);
    show_tasks();
    EXPECT_EQ(page()->property("history_filter").toString(), QStringLiteral("all"));
}

} // namespace
