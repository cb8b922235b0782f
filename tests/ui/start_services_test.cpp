#include "core/devices/device_list.h"
#include "core/link/link_state.h"
#include "lib/app/application.h"
#include "lib/link/link_start.h"
#include "lib/start/start_values.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ui_test::demo_options;
using ui_test::MainWindowTest;

using StartServices = MainWindowTest;

TEST_F(StartServices, RouterChecklistHoldsTheSixTipsInOrder)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    const auto& rows = window->router_checklist()->rows();
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows.front().text,
        QStringLiteral("Change the router's own login (the admin password) if it still has the one printed on its "
                       "label."));
    EXPECT_EQ(rows[4].text,
        QStringLiteral("Put smart plugs, cameras and visitors on a Guest network, if the router has one, so they "
                       "cannot reach your computers."));
    EXPECT_EQ(rows.back().text,
        QStringLiteral("Turn off remote administration so the router's settings page cannot be reached from the "
                       "Internet."));
}

TEST_F(StartServices, SharePageStartValuesFollowTheEnvironment)
{
    struct Case {
        const char* name;
        std::optional<std::string> user;
        const char* shown;
    };
    const Case cases[] = {
        {"user name set", "alice", "alice"},
        {"user name unset shows nothing", std::nullopt, ""},
        {"markup stays text", "<b>bob</b>", "<b>bob</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv user("USERNAME", c.user);
        window->set_share_busy(true);
        window->set_share_allow_changes(true);
        window->set_keyring_ready(false);
        const auto app = lib::start_application(*window, demo_options()).value.value();
        EXPECT_EQ(window->user_name().toStdString(), c.shown);
        EXPECT_TRUE(window->keyring_ready());
        EXPECT_FALSE(window->share_allow_changes());
        EXPECT_FALSE(window->share_busy());
        EXPECT_EQ(window->own_computer_name().toStdString(), core::this_computer_name_text());
        EXPECT_FALSE(window->own_computer_name().isEmpty());
    }
}

// This computer's group on the Shared Folders page is titled with the computer's own name, from the first build of
// the groups on: the Link's name adds the machine number, which is no name a person knows the computer by.
TEST_F(StartServices, SharedFoldersTitleThisComputerByItsOwnName)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    const std::string name = core::this_computer_name_text();
    ASSERT_FALSE(name.empty());
    const auto& groups = window->share_groups()->rows();
    ASSERT_FALSE(groups.empty());
    EXPECT_TRUE(groups.front().this_computer);
    EXPECT_EQ(groups.front().title.toStdString(), name + " (This Computer)");
}

TEST_F(StartServices, DemoStartsNoLinkServerAndSaysLinkIsOff)
{
    const auto app = lib::start_application(*window, demo_options()).value.value();
    EXPECT_FALSE(app->link.link_server.handle) << "the sample network never listens";
    EXPECT_TRUE(app->link.link_notifier);
    EXPECT_EQ(lib::start_link_listening(app->start, app->link),
        std::optional<QString>(QStringLiteral("Link is switched off in this mode.")));

    window->invoke_link_search_requested();
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("Link is switched off in this mode."));
    EXPECT_FALSE(window->link_page_state().link_busy());
}

TEST(AdminOffer, OnlyAFirstStartWithADataFolderIsOffered)
{
    struct Case {
        const char* name;
        bool folder;
        bool password_set;
        bool prompted;
        bool offered;
    };
    const Case cases[] = {
        {"first start with a data folder", true, false, false, true},
        {"no data folder (sample network)", false, false, false, false},
        {"admin password already set", true, true, false, false},
        {"offer answered before", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::AppState app;
        if (c.folder)
            app.start.data_folder = std::filesystem::path("/nonexistent/zorvik");
        if (c.password_set)
            app.admin.store.record = core::AdminFile{};
        app.settings.admin_prompted = c.prompted;
        EXPECT_EQ(lib::admin_offer_due(app.start, app.admin, app.settings), c.offered);
    }
}

TEST_F(StartServices, FirstStartWithADataFolderOffersAnAdminPassword)
{
    struct Case {
        const char* name;
        bool folder;
        const char* settings;
        const char* mode;
    };
    const Case cases[] = {
        {"first start", true, nullptr, "setup-first"},
        {"offer answered before", true, R"({"admin_prompted": true, "look_version": 2})", ""},
        {"sample network without a data folder", false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        lib::StartOptions options = demo_options();
        if (c.folder) {
            options.data_folder = std::filesystem::path(dir.path().toStdString());
            if (c.settings)
                std::ofstream(*options.data_folder / "settings.json") << c.settings;
        }
        window->set_dialog_mode(QString());
        const auto app = lib::start_application(*window, options).value.value();
        EXPECT_EQ(window->dialog_mode().toStdString(), c.mode);
    }
}

TEST(LinkCandidates, OnlyPresentDevicesWithRealAddresses)
{
    const auto entry = [](std::string address, std::string kind) {
        core::DeviceEntry e;
        e.address = std::move(address);
        e.kind = std::move(kind);
        return e;
    };
    lib::AppState app;
    app.devices.entries = {
        entry("", "internet"),
        entry("192.168.1.1", "router"),
        entry("192.168.1.20", "this-pc"),
        entry("fe80::1", "device"),
        entry("not an address", "device"),
        entry("192.168.1", "device"),
        entry("192.168.1.300", "device"),
        entry("::ffff:10.0.0.9", "device"),
        entry("1.2.3.4; rm -rf /", "device"),
        entry("8.8.8.8", "internet"),
        entry("192.168.1.77", "device"), // remembered from the history, not present now
    };
    app.devices.live_entry_count = 10;
    EXPECT_EQ(lib::link_candidate_addresses(app.devices),
        (std::vector<std::string>{"192.168.1.1", "192.168.1.20", "fe80::1", "::ffff:10.0.0.9"}));

    app.devices.live_entry_count = 100; // a count past the list is clamped
    EXPECT_EQ(lib::link_candidate_addresses(app.devices).size(), 5U);
}

TEST_F(StartServices, LinkNotifierPostsToTheWindowAndStopsWithIt)
{
    int changes = 0;
    const core::LinkNotifierHandle notifier = lib::make_window_link_notifier(*window, [&] {
        ++changes;
    });
    std::thread worker([notifier] {
        notifier->notice("Approved Office PC.");
        notifier->changed();
    });
    worker.join();
    EXPECT_EQ(changes, 0) << "nothing runs on the worker";
    QCoreApplication::processEvents();
    EXPECT_EQ(window->notice_text(), QStringLiteral("Approved Office PC."));
    EXPECT_EQ(changes, 1);

    window.reset();
    notifier->notice("late");
    notifier->changed();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
}

TEST_F(StartServices, RestoringTheShortcutsShowsTheScriptsOutcome)
{
    struct Case {
        const char* name;
        test::StandinAnswer answer;
        const char* notice;
    };
    const Case cases[] = {
        {"four made",
            {"Directory: C:\\Users\\x\n4\n", "", 0},
            "The shortcuts are back on the desktop and in the Start menu (4 made.)"},
        {"script failed", {"", "Exception", 1}, "Windows would not make the shortcuts."},
        {"no count printed", {"two\n", "", 0}, "Windows would not make the shortcuts."},
    };
    test::ScopedEnv no_everyone_install("ProgramFiles", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", c.answer);
        lib::wire_restore_shortcuts(*window, true);
        window->set_notice_text(QString());
        window->invoke_desktop_icons_requested();
        // The script runs as a job; its sentence comes back to the window.
        ASSERT_TRUE(test::wait_until([&] {
            return !window->notice_text().isEmpty();
        }));
        EXPECT_EQ(window->notice_text().toStdString(), c.notice);
        const auto calls = standins.calls("powershell.exe");
        ASSERT_EQ(calls.size(), 1U);
        ASSERT_TRUE(calls[0].script);
        EXPECT_NE(calls[0].script->find("if($true -or"), std::string::npos) << "every shortcut is made again";
        EXPECT_NE(calls[0].script->find("GetFolderPath('Desktop')"), std::string::npos);
    }
}

} // namespace
