#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/rows/share_group_row.h"
#include "lib/shares_window/shares_search.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/program_run.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A computer of the LAN bench that shares a folder with smbd, and this program looking for it from the bench's host:
// the Shared Folders page, the shares window as the "--shares" start makes it, and the program itself started so.
namespace
{

namespace fs = std::filesystem;

constexpr const char* child_marker = "ZORVIK_SHARES_SEARCH_CHILD";
constexpr const char* folder_variable = "ZORVIK_SHARES_SEARCH_FOLDER";
constexpr const char* server_address = "10.77.0.21";

std::string search_tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

fs::path work_folder()
{
    const char* folder = std::getenv(folder_variable);
    return folder ? fs::path(folder) : fs::path();
}

TEST(SharesSearchBench, TheSharingComputerIsFoundFromTheHost)
{
    if (const auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    for (const char* needed : {"smbd", "smbclient"}) {
        if (search_tool(needed).empty() && !fs::exists(fs::path("/usr/sbin") / needed))
            SKIP_OR_FAIL_BENCH() << needed << " is missing";
    }
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // smbd reads the shared folder as the guest account, through this folder.
    fs::permissions(fs::path(work.path().toStdString()),
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({{"nas", server_address, "00:1b:63:00:00:21", {}}}, &error)) << error;
    const fs::path nas = fs::path(work.path().toStdString()) / "nas";
    const auto smbd = bench.run_in("nas",
        {search_tool("bash"),
            std::string(ZORVIK_SOURCE_DIR) + "/tests/bench/samba/member_smbd.sh",
            server_address,
            nas.string()});
    ASSERT_EQ(smbd.exit_code, 0) << smbd.out << smbd.err;

    qputenv(child_marker, "1");
    qputenv(folder_variable, work.path().toUtf8());
    const auto child =
        bench.run({QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=SharesSearchInBenchChild.*"},
            300000);
    qunsetenv(child_marker);
    qunsetenv(folder_variable);
    std::cout << child.out;
    EXPECT_EQ(child.exit_code, 0) << child.err;
    EXPECT_NE(child.out.find("[  PASSED  ] 3 tests."), std::string::npos) << "every case ran and passed";
}

/// Whether the Shared Folders page lists the bench's server with its folder.
bool page_lists_server(const lib::MainWindow& window)
{
    for (const lib::ShareGroupRow& group : window.share_groups()->rows()) {
        if (group.address != QLatin1String(server_address) || !group.folders.model)
            continue;
        for (const lib::ShareGroupFolderRow& folder : group.folders.model->rows()) {
            if (folder.name == QLatin1String("Music"))
                return true;
        }
    }
    return false;
}

// Runs first, while this namespace has not yet talked to the server: the page's first search asks only the
// devices known at the start, and the start's scan wakes the server.
TEST(SharesSearchInBenchChild, SharedFoldersPageSearchesAgainOnceTheFirstScanHasFinished)
{
    if (!std::getenv(child_marker))
        GTEST_SKIP() << "runs only inside the LAN bench, started by SharesSearchBench";
    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    lib::StartOptions options;
    options.real_network = true;
    options.link_enabled = false;
    options.data_folder = work_folder() / "page";
    options.config_path = work_folder() / "page" / "network.json";
    fs::create_directories(*options.data_folder);
    auto started = lib::start_application(*window, options);
    ASSERT_TRUE(started.value) << started.error;
    const std::shared_ptr<lib::AppState> app = *started.value;
    window->invoke_dialog_closed();

    // The page opens before the first scan has ended.
    window->invoke_share_search_requested();
    ASSERT_TRUE(window->share_search_busy() || app->devices.first_scan_finished);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->share_search_busy();
        },
        60000));
    std::cout << "first search listed the server: " << (page_lists_server(*window) ? "yes" : "no") << '\n';

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return app->devices.first_scan_finished && !window->share_search_busy() && page_lists_server(*window);
        },
        120000))
        << window->share_search_text().toStdString();
    EXPECT_FALSE(app->shares.shared_folders_state.search_again_after_first_scan) << "searched again once";
}

// The window as the "--shares" start sets it up: no main window, no device list of the application.
TEST(SharesSearchInBenchChild, SharesWindowOnItsOwnFindsTheServerAndItsAddress)
{
    if (!std::getenv(child_marker))
        GTEST_SKIP() << "runs only inside the LAN bench, started by SharesSearchBench";
    auto app = std::make_shared<lib::AppState>();
    app->start.real_network = true;
    QString error;
    const std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    session->reads_devices_itself = true;
    session->wakes_devices = true;
    ASSERT_TRUE(app->devices.entries.empty());
    lib::start_shares_search(session);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !app->shares.searching;
        },
        120000));
    // This computer may list shares of its own too.
    const auto& computers = app->shares.browser.computer_list;
    const auto server = std::find_if(computers.begin(), computers.end(), [](const core::ComputerEntry& computer) {
        return computer.address == server_address;
    });
    ASSERT_NE(server, computers.end()) << app->shares.computer_list_note;
    ASSERT_EQ(server->shares.size(), 1U);
    EXPECT_EQ(server->shares[0].name, "Music");

    window->invoke_go_to_address(QStringLiteral("smb://10.77.0.21/Music/Albums"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->busy();
        },
        60000));
    std::vector<std::string> names;
    for (const auto& row : window->items()->rows())
        names.push_back(row.name_text.toStdString());
    EXPECT_EQ(names, std::vector<std::string>{"song.txt"}) << window->list_message().toStdString();
}

// The program itself, started as the desktop entry and the tray start it: its search reaches the server.
TEST(SharesSearchInBenchChild, ProgramStartedWithSharesAsksTheServer)
{
    if (!std::getenv(child_marker))
        GTEST_SKIP() << "runs only inside the LAN bench, started by SharesSearchBench";
    const fs::path home = work_folder() / "program";
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    const fs::path server_logs = work_folder() / "nas" / "state";
    const auto asked = [&server_logs] {
        std::error_code ignored;
        return fs::exists(server_logs / "log.10.77.0.10", ignored);
    };
    std::error_code ignored;
    fs::remove(server_logs / "log.10.77.0.10", ignored);

    QProcess program;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / "config").string()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home / "data").string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((home / "run").string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QString::fromLatin1(child_marker));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromStdString(test::program_path()), {QStringLiteral("--shares")});
    ASSERT_TRUE(program.waitForStarted(10000));
    bool reached = false;
    for (int i = 0; i < 600 && !reached; ++i) {
        reached = asked();
        if (!reached)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(reached) << "the server never heard from the program";
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace
