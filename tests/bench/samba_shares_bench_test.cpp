#include "core/admin/admin_store.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/other_computers/saved_sign_ins.h"
#include "core/sharing/other_computers/share_properties.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/admin/admin_handlers.h"
#include "lib/app/admin_wiring.h"
#include "lib/app/app_state.h"
#include "lib/app/shared_folders_wiring.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/app/sharing_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/rows/share_group_row.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_search.h"
#include "lib/shares_window/shares_sign_in_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/sharing/folder_sharing_handlers.h"
#include "lib/window/job_runner.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/own_namespace.h"
#include "support/process_files.h"
#include "support/program_run.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <QDir>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using test::SambaBench;

constexpr const char* shares_inner_marker = "ZORVIK_SAMBA_INNER";
constexpr const char* shares_inner_filter = "SambaSharesInside.*";

const std::string read_only_sentence =
    "That computer does not let you change this folder (it may be read-only, or your sign-in does not have the "
    "right).";

const std::string made_comment(core::made_share_comment);

/// A tool's whole path, found on PATH (run_program runs a path as given).
std::string tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

/// The disk shares 127.0.0.2 lists, each as "name|comment": asked as a guest, or as `user` with the password in
/// PASSWD (never an argument). None when smbclient could not list them.
std::optional<std::vector<std::string>> server_disks(const std::string& user = {}, const std::string& password = {})
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PASSWD"));
    std::vector<std::string> arguments{"-g", "-L", SambaBench::address};
    if (user.empty()) {
        arguments.push_back("-N");
    } else {
        arguments.insert(arguments.end(), {"-U", user});
        environment.insert(QStringLiteral("PASSWD"), QString::fromStdString(password));
    }
    const test::ProgramResult run = test::run_program(tool("smbclient"), arguments, environment);
    if (run.exit_code != 0)
        return std::nullopt;
    std::vector<std::string> disks;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Disk|"))
            disks.push_back(line.substr(5));
    }
    return disks;
}

bool lists(const std::optional<std::vector<std::string>>& disks, const std::string& entry)
{
    return disks && std::find(disks->begin(), disks->end(), entry) != disks->end();
}

/// Runs this thread's events until `done` holds, for at most three times the hang limit: a search of the network
/// on a busy machine.
bool wait_long(const std::function<bool()>& done)
{
    return test::wait_until(done, 3 * test::hang_limit);
}

/// Collects the arguments of every process of this machine while it lives, each as one text (arguments ended by
/// NUL), so a test can tell which programs ran and what they were given.
class ArgumentWatch
{
public:
    ArgumentWatch()
        : m_thread([this](const std::stop_token& stop) {
            watch(stop);
        })
    {
    }
    ArgumentWatch(const ArgumentWatch&) = delete;
    ArgumentWatch& operator=(const ArgumentWatch&) = delete;

    /// Stops watching; every argument list seen.
    std::set<std::string> finish()
    {
        m_thread.request_stop();
        if (m_thread.joinable())
            m_thread.join();
        return m_seen;
    }

private:
    void watch(const std::stop_token& stop)
    {
        while (!stop.stop_requested()) {
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
                std::string arguments = test::read_process_file(entry.path() / "cmdline");
                if (!arguments.empty())
                    m_seen.insert(std::move(arguments));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::set<std::string> m_seen;
    std::jthread m_thread;
};

bool any_contains(const std::set<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&part](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}

TEST(SambaShares, RealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(shares_inner_marker, shares_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, shares_inner_filter)) << run.output;
}

// The page's search over 64 candidates, 63 of which drop port 445: the timing that share_search_benchmark.sh reads.
TEST(SambaShares, DISABLED_PageSearchOver64Candidates)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(shares_inner_marker, "SambaSharesInside.DISABLED_*");
    ASSERT_TRUE(run.finished) << run.output;
    std::cout << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, "SambaSharesInside.DISABLED_*"));
}

class SambaSharesInside : public test::SambaBenchSuite<SambaSharesInside>
{
public:
    static constexpr const char* bench_marker = shares_inner_marker;
    static constexpr const char* local_prefix = "zorvik-samba-local-";

protected:
    void TearDown() override
    {
        // A case that stopped early leaves no user share behind for the cases that count the server's shares.
        if (s_bench) {
            const test::ProgramResult listed = test::run_program(tool("net"), {"usershare", "list"});
            std::istringstream names(listed.out);
            for (std::string name; std::getline(names, name);)
                (void)test::run_program(tool("net"), {"usershare", "delete", name});
        }
        SambaBenchSuite::TearDown();
    }

    /// The main window with the sharing, Shared Folders and admin handlers over a state of its own; its data
    /// folder is `data`.
    struct Page {
        std::unique_ptr<lib::MainWindow> window;
        std::shared_ptr<lib::AppState> app;
    };
    [[nodiscard]] Page open_page(const fs::path& data) const
    {
        Page page;
        QString error;
        page.window = lib::MainWindow::create(&error);
        EXPECT_TRUE(page.window) << error.toStdString();
        page.app = std::make_shared<lib::AppState>();
        if (!page.window)
            return page;
        fs::create_directories(data);
        page.app->start.data_folder = data;
        page.app->admin.store = core::admin_file_load(core::admin_file_path(data));
        page.app->admin.store.new_iterations = 1000;
        lib::wire_admin_handlers(*page.window, page.app);
        lib::wire_folder_sharing_handlers(*page.window, page.app);
        lib::wire_shared_folders_handlers(*page.window, page.app);
        return page;
    }

    /// The share names of the Share a Folder page's list of this computer's shares, each with whether it can be
    /// stopped.
    static std::vector<std::pair<std::string, bool>> page_shares(const lib::MainWindow& window)
    {
        std::vector<std::pair<std::string, bool>> shown;
        for (const auto& row : window.my_share_rows()->rows())
            shown.emplace_back(row.share_name.toStdString(), row.share_flag);
        return shown;
    }

    /// The Shared Folders page's folder rows of one group (0 is this computer).
    static std::vector<lib::ShareGroupFolderRow> group_folders(const lib::MainWindow& window, std::size_t group)
    {
        const auto& groups = window.share_groups()->rows();
        if (group >= groups.size() || !groups[group].folders.model)
            return {};
        return groups[group].folders.model->rows();
    }

    /// A folder of this computer with two files, one of them in a folder below.
    [[nodiscard]] fs::path folder_with_files(const std::string& name) const
    {
        const fs::path folder = m_local / name;
        fs::create_directories(folder / "inside");
        write(folder / "note.txt", "kept");
        write(folder / "inside" / "deep.txt", "kept too");
        return folder;
    }
    static bool files_untouched(const fs::path& folder)
    {
        return read(folder / "note.txt") == "kept" && read(folder / "inside" / "deep.txt") == "kept too";
    }

    static void write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<std::string> names(const std::vector<core::FolderItem>& items)
    {
        std::vector<std::string> listed;
        for (const core::FolderItem& item : items)
            listed.push_back(item.name + (item.is_folder ? "/" : ""));
        return listed;
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
};

TEST_F(SambaSharesInside, ListCopyMoveDeleteAndNewFolderOnPublic)
{
    const auto empty = m_ops->list(m_public);
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.value->empty());

    const std::string content(2 * 1024 * 1024 + 5, 'z');
    write(m_local / "up.bin", content);
    std::uint64_t last_progress = 0;
    const auto put = m_ops->put(m_local / "up.bin", m_public, "b file.bin", [&](std::uint64_t done) {
        last_progress = done;
        return true;
    });
    ASSERT_TRUE(put.ok()) << put.error;
    EXPECT_EQ(last_progress, content.size());
    EXPECT_EQ(read(s_bench->share_folder("public") / "b file.bin"), content);

    ASSERT_TRUE(m_ops->make_folder(m_public, "A Folder").ok());
    write(s_bench->share_folder("public") / "a.txt", "a");
    // Guests reach the share as another user: a file put there from outside must be theirs to change too.
    fs::permissions(s_bench->share_folder("public") / "a.txt", fs::perms::all);
    const auto listed = m_ops->list(m_public);
    ASSERT_TRUE(listed.ok()) << listed.error;
    EXPECT_EQ(names(*listed.value), (std::vector<std::string>{"A Folder/", "a.txt", "b file.bin"}));

    // Copy back; then a move: fetch and remove at the source.
    const auto fetched = m_ops->fetch(m_public, "b file.bin", m_local / "back.bin", {});
    ASSERT_TRUE(fetched.ok()) << fetched.error;
    EXPECT_EQ(read(m_local / "back.bin"), content);
    ASSERT_TRUE(m_ops->fetch(m_public, "a.txt", m_local / "moved.txt", {}).ok());
    ASSERT_TRUE(m_ops->remove(m_public, "a.txt", false).ok());
    EXPECT_EQ(read(m_local / "moved.txt"), "a");

    // Into a folder below the share, a rename, then the folder goes with its content.
    const core::RemoteFolder inside{SambaBench::address, "Public", {"A Folder"}, std::nullopt};
    ASSERT_TRUE(m_ops->put(m_local / "moved.txt", inside, "c.txt", {}).ok());
    ASSERT_TRUE(m_ops->rename(inside, "c.txt", "d.txt").ok());
    const auto inner = m_ops->list(inside);
    ASSERT_TRUE(inner.ok()) << inner.error;
    EXPECT_EQ(names(*inner.value), (std::vector<std::string>{"d.txt"}));
    ASSERT_TRUE(m_ops->remove(m_public, "A Folder", true).ok());
    ASSERT_TRUE(m_ops->remove(m_public, "b file.bin", false).ok());
    EXPECT_TRUE(fs::is_empty(s_bench->share_folder("public")));

    const auto stopped = m_ops->fetch(m_public, "missing.bin", m_local / "none.bin", {});
    EXPECT_EQ(stopped.error, "That file or folder is no longer there.");
    EXPECT_FALSE(fs::exists(m_local / "none.bin"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_local))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"back.bin", "moved.txt", "up.bin"})) << "no partial files";
}

TEST_F(SambaSharesInside, FolderSizesCountEverythingBelowThem)
{
    const fs::path public_folder = s_bench->share_folder("public");
    const auto put = [&public_folder](const fs::path& relative, std::size_t size) {
        fs::create_directories((public_folder / relative).parent_path());
        write(public_folder / relative, std::string(size, 's'));
    };
    put("Sizes/top.txt", 6);
    put("Sizes/My Docs/a.bin", 1000);
    put("Sizes/My Docs/Inner/b.bin", 20000);
    put("Sizes/My Docs/Inner/Deeper/c.bin", 61346);
    fs::create_directories(public_folder / "Sizes" / "My Docs" / "Inner" / "Empty Below");
    fs::create_directories(public_folder / "Sizes" / "Empty");
    const core::RemoteFolder sizes{SambaBench::address, "Public", {"Sizes"}, std::nullopt};

    struct Case {
        const char* name;
        core::ShareLocation location;
        std::vector<core::SelectedItem> items;
        core::SizeTotal expected;
    };
    const Case cases[] = {
        {"a folder counts the folders below it", sizes, {{"My Docs", true}}, {true, 82346}},
        {"a folder and a file beside it", sizes, {{"My Docs", true}, {"top.txt", false}}, {true, 82352}},
        {"a folder one level further down",
            core::RemoteFolder{SambaBench::address, "Public", {"Sizes", "My Docs"}, std::nullopt},
            {{"Inner", true}},
            {true, 81346}},
        {"an empty folder", sizes, {{"Empty", true}}, {true, 0}},
        {"the share's top level", m_public, {{"Sizes", true}}, {true, 82352}},
        {"a folder that is gone has no total", sizes, {{"Gone", true}}, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::SizeTotal total = core::size_of_items(c.location, c.items, core::JobControl{});
        EXPECT_EQ(total.known, c.expected.known);
        EXPECT_EQ(total.total, c.expected.total);
    }
    fs::remove_all(public_folder / "Sizes");
}

TEST_F(SambaSharesInside, RefusalsInTheProgramsOwnWords)
{
    write(m_local / "x.txt", "x");
    const core::RemoteFolder read_only{SambaBench::address, "ReadOnly", {}, std::nullopt};
    const core::RemoteFolder wrong_password{SambaBench::address,
        "Private",
        {},
        core::SignIn{SambaBench::user, "not-the-password"}};
    const core::RemoteFolder refusing{SambaBench::refusing_address, "Public", {}, std::nullopt};
    ASSERT_TRUE(m_ops->make_folder(m_public, "Taken").ok());
    struct Case {
        const char* name;
        std::function<core::Result<core::Done>()> run;
        std::string sentence;
    };
    const Case cases[] = {
        {"write to ReadOnly",
            [&] {
                return m_ops->put(m_local / "x.txt", read_only, "x.txt", {});
            },
            read_only_sentence},
        {"new folder in ReadOnly",
            [&] {
                return m_ops->make_folder(read_only, "New");
            },
            read_only_sentence},
        {"delete in ReadOnly",
            [&] {
                return m_ops->remove(read_only, "readme.txt", false);
            },
            read_only_sentence},
        {"wrong password",
            [&] {
                const auto listed = m_ops->list(wrong_password);
                return core::Result<core::Done>{std::nullopt, listed.error};
            },
            "That folder needs a user name and password. Use \"Sign in\" on the Shares page."},
        {"existing name",
            [&] {
                return m_ops->make_folder(m_public, "Taken");
            },
            "Something with that name is already there."},
        {"listing a computer that refuses gives its own error, not an access refusal",
            [&] {
                const auto listed = m_ops->list(refusing);
                return core::Result<core::Done>{std::nullopt, listed.error};
            },
            "The other computer could not finish that."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = c.run();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.sentence);
    }
    ASSERT_TRUE(m_ops->remove(m_public, "Taken", true).ok());

    // The right password opens Private; the password stays out of smbclient's arguments while it runs.
    const std::string big(40 * 1024 * 1024, 'p');
    write(s_bench->share_folder("private") / "big.bin", big);
    const core::RemoteFolder signed_in{SambaBench::address,
        "Private",
        {},
        core::SignIn{SambaBench::user, SambaBench::password}};
    int looks = 0;
    bool password_seen = false;
    const auto run =
        core::run_smbclient(signed_in, m_local, "get big.bin copy.bin", core::JobControl{}, [&](std::int64_t id) {
            const std::string arguments = test::read_process_file("/proc/" + std::to_string(id) + "/cmdline");
            if (!arguments.empty()) {
                ++looks;
                password_seen = password_seen || arguments.find(SambaBench::password) != std::string::npos;
            }
        });
    ASSERT_TRUE(run.ok()) << run.error;
    EXPECT_GT(looks, 0) << "the arguments were read while smbclient ran";
    EXPECT_FALSE(password_seen);
    EXPECT_EQ(fs::file_size(m_local / "copy.bin"), big.size());
}

TEST_F(SambaSharesInside, ComputersRefusingDroppingAndSharing)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(core::probe_file_sharing_port(SambaBench::refusing_address, core::JobControl{}),
        core::PortState::Refused);
    // An attempt that ran into its time-out could not end before 0.7 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700)) << "a refusal ends at once";

    const auto checked_at = std::chrono::steady_clock::now();
    const std::vector<core::ComputerShares> checked =
        core::check_all_computers({{"dropping", SambaBench::dropping_address, true},
                                      {"refusing", SambaBench::refusing_address, true},
                                      {"silent and not reported", SambaBench::dropping_address, false},
                                      {"server", SambaBench::address, true},
                                      {"by name", "office-pc", true}},
            {},
            core::JobControl{});
    const auto took = std::chrono::steady_clock::now() - checked_at;
    EXPECT_GE(took, std::chrono::milliseconds(8000)) << "three attempts: 0.7 s, 2.5 s and 5 s";
    // One after another, the two silent computers alone would take twice 8.2 s.
    EXPECT_LT(took, std::chrono::milliseconds(16000)) << "the computers are checked side by side";
    ASSERT_EQ(checked.size(), 3u);
    EXPECT_EQ(checked[0].name, "dropping");
    EXPECT_EQ(checked[0].message,
        "No answer from this computer. It may be asleep or on another network, or a firewall (or the network's "
        "settings) may be blocking it");
    EXPECT_EQ(checked[1].message, "File sharing is switched off on this computer");
    EXPECT_EQ(checked[2].message, "");
    EXPECT_EQ(checked[2].shares,
        (std::vector<core::ShareEntry>{{"Public", "", ""}, {"ReadOnly", "", ""}, {"Private", "", ""}}));

    const auto signed_in = core::sign_in_and_list_shares("server",
        SambaBench::address,
        {SambaBench::user, SambaBench::password},
        core::JobControl{});
    ASSERT_TRUE(signed_in.ok()) << signed_in.error;
    EXPECT_EQ(signed_in.value->shares.size(), 3u);
    EXPECT_EQ(
        core::sign_in_and_list_shares("server", SambaBench::address, {SambaBench::user, "wrong"}, core::JobControl{})
            .error,
        "Needs a password to list its shares");
    EXPECT_EQ(
        core::sign_in_and_list_shares("refusing", SambaBench::refusing_address, {"a", "b"}, core::JobControl{}).error,
        "That computer is not offering file sharing right now.");
}

TEST_F(SambaSharesInside, RememberedSignInReadBackByTheProgram)
{
    ASSERT_EQ(core::save_sign_in_checked(SambaBench::address, {SambaBench::user, SambaBench::password}), std::nullopt);
    ASSERT_EQ(core::save_sign_in_checked("10.9.8.7", {"second", "pw two"}), std::nullopt);
    ASSERT_EQ(core::save_sign_in_checked("10.9.8.7", {"second", "pw three"}), std::nullopt);
    const core::SavedSignIns saved = core::read_saved_sign_ins(core::JobControl{}).sign_ins;
    EXPECT_EQ(saved,
        (core::SavedSignIns{{SambaBench::address, {SambaBench::user, SambaBench::password}},
            {"10.9.8.7", {"second", "pw three"}}}))
        << "saving again replaces the address's sign-in";

    const test::ProgramResult report = test::run_program(test::program_path(), {"--check-keyring"});
    EXPECT_EQ(report.exit_code, 0) << report.err;
    EXPECT_NE(report.out.find("saved sign-ins found: 2"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find(std::string("  ") + SambaBench::address + "\n"), std::string::npos) << report.out;
    for (const char* secret : {SambaBench::user, SambaBench::password, "second", "pw three"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(report.out.find(secret), std::string::npos);
        EXPECT_EQ(report.err.find(secret), std::string::npos);
    }

    core::forget_saved_sign_in("10.9.8.7");
    EXPECT_EQ(core::read_saved_sign_ins(core::JobControl{}).sign_ins.size(), 1u);
}

TEST_F(SambaSharesInside, KeyringItemsOfOtherLabelsLeaveTheSavedSignIns)
{
    // Items under the program's attribute that it did not write: one without an address, one with another label.
    const auto store = [](const std::vector<std::string>& arguments, const std::string& secret) {
        QProcess process;
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        process.start(QString::fromStdString(tool("secret-tool")), list);
        process.write(QByteArray::fromStdString(secret));
        process.closeWriteChannel();
        return process.waitForFinished(30000) && process.exitCode() == 0;
    };
    ASSERT_TRUE(store({"store", "--label=Written by hand", "application", "zorvik-network-manager", "note", "by-hand"},
        "x\ny"));
    ASSERT_TRUE(store({"store", "--label=Another label", "application", "zorvik-network-manager", "ip", "10.9.8.9"},
        "other\npw other"));
    ASSERT_EQ(core::save_sign_in_checked(SambaBench::address, {SambaBench::user, SambaBench::password}), std::nullopt);
    ASSERT_EQ(core::save_sign_in_checked("10.9.8.7", {"second", "pw two"}), std::nullopt);

    const core::SavedSignIns saved = core::read_saved_sign_ins(core::JobControl{}).sign_ins;
    EXPECT_EQ(saved,
        (core::SavedSignIns{{SambaBench::address, {SambaBench::user, SambaBench::password}},
            {"10.9.8.7", {"second", "pw two"}}}));
    const test::ProgramResult report = test::run_program(test::program_path(), {"--check-keyring"});
    EXPECT_NE(report.out.find("saved sign-ins found: 2 (entries in the store: 4)"), std::string::npos) << report.out;

    // The bench's own sign-in stays, as the case before this one leaves it.
    core::forget_saved_sign_in("10.9.8.7");
    core::forget_saved_sign_in("10.9.8.9");
    (void)test::run_program(tool("secret-tool"), {"clear", "application", "zorvik-network-manager", "note", "by-hand"});
}

TEST_F(SambaSharesInside, SharesWindowListsAGuestShareAndSignsIn)
{
    core::forget_saved_sign_in(SambaBench::address);
    write(s_bench->share_folder("public") / "open.txt", "for everyone");
    write(s_bench->share_folder("private") / "secret.txt", "for the user");
    auto app = std::make_shared<lib::AppState>();
    app->shares.browser.computer_list = {{SambaBench::address,
        "Bench server",
        SambaBench::address,
        {{"Public", "", ""}, {"ReadOnly", "", ""}, {"Private", "", ""}},
        false,
        "server",
        ""}};
    QString error;
    const std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    auto names = [&] {
        std::vector<std::string> listed;
        for (const auto& row : window->items()->rows())
            listed.push_back(row.name_text.toStdString());
        return listed;
    };

    window->invoke_open_item(0);
    EXPECT_EQ(window->status_text(),
        QStringLiteral("Only the folders open to everyone are listed. Press Sign in to see more."));
    window->invoke_open_item(0);
    ASSERT_TRUE(test::wait_until([&] {
        return !window->busy();
    }));
    EXPECT_EQ(names(), (std::vector<std::string>{"open.txt"})) << window->list_message().toStdString();

    window->invoke_go_up();
    window->invoke_open_item(2);
    ASSERT_TRUE(test::wait_until([&] {
        return !window->busy();
    }));
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(window->list_message().isEmpty()) << "a guest may not look inside Private";

    window->invoke_open_sign_in();
    ASSERT_TRUE(window->sign_in_open());
    window->invoke_sign_in(window->sign_in_computer(),
        window->sign_in_share(),
        QString::fromUtf8(SambaBench::user),
        QStringLiteral("wrong"),
        false);
    ASSERT_TRUE(test::wait_until([&] {
        return !window->sign_in_busy();
    }));
    EXPECT_TRUE(window->sign_in_open()) << "a refused sign-in keeps the dialog open";
    EXPECT_FALSE(window->sign_in_message().isEmpty());

    window->invoke_sign_in(window->sign_in_computer(),
        window->sign_in_share(),
        QString::fromUtf8(SambaBench::user),
        QString::fromUtf8(SambaBench::password),
        false);
    ASSERT_TRUE(test::wait_until([&] {
        return !window->sign_in_open() && !window->busy() && !names().empty();
    })) << window->sign_in_message().toStdString()
        << window->list_message().toStdString();
    // Other cases of this bench may have left files of their own in Private.
    const std::vector<std::string> listed = names();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "secret.txt"), listed.end());
    EXPECT_EQ(window->signed_in_user(), QString::fromUtf8(SambaBench::user));
    EXPECT_TRUE(window->list_message().isEmpty());
}

/// While it lives, the server (whose process id is given) runs with `line` added after the text `after` of its
/// configuration (a section's first line, or a setting that `line` overrides), which is put back afterwards;
/// `applied` tells whether `changed` held once the server read it, and the way back waits for `restored`. Only
/// settings the server reads again on a hang-up: its share lists' helpers keep some global ones until they end.
class ServerConfigChange
{
public:
    ServerConfigChange(long server_id,
        const std::string& after,
        const std::string& line,
        const std::function<bool()>& changed,
        std::function<bool()> restored)
        : m_server_id(server_id)
        , m_before(read_text(config_file))
        , m_restored(std::move(restored))
    {
        std::string text = m_before;
        const auto at = text.find(after);
        if (at != std::string::npos)
            text.insert(at + after.size(), line);
        write_text(config_file, text);
        applied = at != std::string::npos && reload(changed);
    }
    ~ServerConfigChange()
    {
        write_text(config_file, m_before);
        (void)reload(m_restored);
    }
    ServerConfigChange(const ServerConfigChange&) = delete;
    ServerConfigChange& operator=(const ServerConfigChange&) = delete;

    bool applied = false;

private:
    static constexpr const char* config_file = "/etc/samba/smb.conf";

    /// smbd reads its configuration again on a hang-up signal; the connections made afterwards see it.
    [[nodiscard]] bool reload(const std::function<bool()>& done) const
    {
        if (m_server_id <= 0 || ::kill(static_cast<pid_t>(m_server_id), SIGHUP) != 0)
            return false;
        return wait_long(done);
    }
    static std::string read_text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write_text(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    long m_server_id = 0;
    std::string m_before;
    std::function<bool()> m_restored;
};

/// The server lists Private only to its user, as a server that shows each user the shares open to them.
ServerConfigChange private_listed_to_its_user_alone(long server_id)
{
    return {server_id,
        "[Private]\n",
        "    access based share enum = yes\n",
        [] {
            return !lists(server_disks(), "Private|") && lists(server_disks(), "Public|");
        },
        [] {
            return lists(server_disks(), "Private|");
        }};
}

// A window opened afresh, as after a restart, lists a computer with the sign-in saved for it: the share that only
// that user may see is listed, and the computer shows who is signed in.
TEST_F(SambaSharesInside, SavedSignInListsTheServerInAFreshWindow)
{
    const ServerConfigChange private_share = private_listed_to_its_user_alone(s_bench->server_id());
    ASSERT_TRUE(private_share.applied) << "a guest's list of the server still holds Private";
    ASSERT_EQ(core::save_sign_in_checked(SambaBench::address, {SambaBench::user, SambaBench::password}), std::nullopt);
    auto app = std::make_shared<lib::AppState>();
    core::DeviceEntry server;
    server.name = "Bench server";
    server.address = SambaBench::address;
    server.kind = "device";
    server.online = true;
    app->devices.entries = {server};
    app->devices.live_entry_count = 1;
    QString error;
    const std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    lib::start_shares_search(session);
    ASSERT_TRUE(wait_long([&] {
        return !app->shares.searching;
    }));

    const auto& computers = app->shares.browser.computer_list;
    const auto found = std::find_if(computers.begin(), computers.end(), [](const core::ComputerEntry& computer) {
        return computer.address == SambaBench::address;
    });
    ASSERT_NE(found, computers.end()) << app->shares.computer_list_note;
    EXPECT_EQ(found->name, "Bench server");
    EXPECT_EQ(found->shares,
        (std::vector<core::ShareEntry>{{"Public", "", ""}, {"ReadOnly", "", ""}, {"Private", "", ""}}))
        << "listed with the saved sign-in";
    const auto& sign_ins = app->shares.browser.remembered_sign_ins;
    ASSERT_TRUE(sign_ins.contains(SambaBench::address));
    EXPECT_EQ(sign_ins.at(SambaBench::address).user, SambaBench::user);

    window->invoke_open_item(static_cast<int>(found - computers.begin()));
    EXPECT_EQ(window->signed_in_user(), QString::fromLatin1(SambaBench::user));
    EXPECT_TRUE(window->status_text().isEmpty()) << window->status_text().toStdString();
    core::forget_saved_sign_in(SambaBench::address);
}

/// A second user of the bench's server.
constexpr const char* other_user = "zorvikother";
constexpr const char* other_password = "other-pass-3";

/// Adds `other_user` to the namespace's accounts and to the server's; whether both took it (or had it already).
bool add_other_server_user()
{
    if (test::run_program(tool("id"), {other_user}).exit_code != 0) {
        const std::string useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                                        .toStdString();
        if (test::run_program(useradd, {"-M", "-s", "/usr/sbin/nologin", other_user}).exit_code != 0)
            return false;
    }
    QProcess smbpasswd;
    smbpasswd.start(QString::fromStdString(tool("smbpasswd")),
        {QStringLiteral("-a"), QStringLiteral("-s"), QString::fromLatin1(other_user)});
    const QByteArray twice = QByteArray(other_password) + "\n" + QByteArray(other_password) + "\n";
    smbpasswd.write(twice);
    smbpasswd.closeWriteChannel();
    return smbpasswd.waitForFinished(test::hang_limit_ms) && smbpasswd.exitCode() == 0;
}

/// A Zorvik Shares window opened afresh on the real network, as after a restart, whose search has listed the
/// network of one device, the bench's server, named and kinded as a scanner names an unknown device.
struct FreshSharesWindow {
    std::shared_ptr<lib::AppState> app;
    std::unique_ptr<lib::SharesWindow> window;
    std::shared_ptr<lib::SharesWindowSession> session;

    /// The server's place in the network list (and its tile's row), or none.
    [[nodiscard]] std::optional<int> server_row() const
    {
        const auto& computers = app->shares.browser.computer_list;
        const auto found = std::find_if(computers.begin(), computers.end(), [](const core::ComputerEntry& computer) {
            return computer.address == SambaBench::address;
        });
        if (found == computers.end())
            return std::nullopt;
        return static_cast<int>(found - computers.begin());
    }
    [[nodiscard]] const core::ComputerEntry& server() const
    {
        return app->shares.browser.computer_list.at(static_cast<std::size_t>(server_row().value_or(0)));
    }
    [[nodiscard]] std::string server_tile_detail() const
    {
        const auto row = server_row();
        const auto& rows = window->items()->rows();
        return row && *row < static_cast<int>(rows.size())
            ? rows[static_cast<std::size_t>(*row)].detail_text.toStdString()
            : std::string();
    }
    /// Saves a picture of the window as `name` in ZORVIK_SHOTS_DIR, when that is set.
    void picture(const char* name) const
    {
        const char* shots = std::getenv("ZORVIK_SHOTS_DIR");
        if (!shots)
            return;
        window->window()->show();
        (void)test::drain_posted_events();
        window->window()->grabWindow().save(QDir(QString::fromLocal8Bit(shots)).filePath(QString::fromLatin1(name)));
        // Hidden again, so the window's refresh ticks keep out of the case as they do without pictures.
        window->window()->hide();
    }
};

[[nodiscard]] FreshSharesWindow fresh_shares_window()
{
    FreshSharesWindow shown;
    shown.app = std::make_shared<lib::AppState>();
    core::DeviceEntry server;
    server.name = "Private-address device";
    server.address = SambaBench::address;
    server.kind = "device";
    server.online = true;
    shown.app->devices.entries = {server};
    shown.app->devices.live_entry_count = 1;
    QString error;
    shown.window = lib::SharesWindow::create(&error);
    EXPECT_TRUE(shown.window) << error.toStdString();
    if (!shown.window)
        return shown;
    shown.session = lib::set_up_shares_window(*shown.window, shown.app, core::BrowsePlace{}, true);
    lib::start_shares_search(shown.session);
    EXPECT_TRUE(wait_long([&shown] {
        return !shown.app->shares.searching;
    }));
    return shown;
}

/// Runs this thread's events until the jobs of `jobs` have ended and what they handed the window has run, including
/// the jobs that started.
bool jobs_settled(const lib::JobRunner& jobs)
{
    for (int round = 0; round < 20; ++round) {
        if (!wait_long([&jobs] {
                return jobs.active_count() == 0;
            })
            || !test::drain_posted_events())
            return false;
        if (jobs.active_count() == 0)
            return true;
    }
    return false;
}

/// The user a sign-in is saved for at the bench's server, or none.
std::optional<std::string> server_saved_user()
{
    const core::SavedSignIns saved = core::read_saved_sign_ins(core::JobControl{}).sign_ins;
    const auto found = saved.find(SambaBench::address);
    return found == saved.end() ? std::nullopt : std::optional<std::string>(found->second.user);
}

// A sign-in given in this run stays as given. With a sign-in saved, a refresh tick's look-up finds it saved; the user
// switches to another user without "Remember" (which forgets the saved one there); the ticks after it keep the one
// typed, and Up then Refresh lists the computer with it rather than as a guest.
TEST_F(SambaSharesInside, ASignInTypedWithoutRememberOutlivesTheRefreshTicks)
{
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    ASSERT_TRUE(add_other_server_user());
    // Private is listed to its users alone, the other user among them: what a guest sees differs from what they see.
    const ServerConfigChange private_to_both(
        s_bench->server_id(),
        "    valid users = zorvikbench\n",
        "    access based share enum = yes\n    valid users = zorvikbench zorvikother\n",
        [] {
            return !lists(server_disks(), "Private|") && lists(server_disks(other_user, other_password), "Private|");
        },
        [] {
            return lists(server_disks(), "Private|");
        });
    ASSERT_TRUE(private_to_both.applied) << "a guest's list still holds Private, or the other user's does not";
    ASSERT_EQ(core::save_sign_in_checked(SambaBench::address, {SambaBench::user, SambaBench::password}), std::nullopt);
    const FreshSharesWindow shown = fresh_shares_window();
    ASSERT_TRUE(shown.window);
    ASSERT_TRUE(shown.server_row()) << shown.app->shares.computer_list_note;
    lib::SharesWindow& window = *shown.window;
    lib::SharesCells& cells = shown.app->shares;

    window.invoke_open_item(*shown.server_row());
    ASSERT_TRUE(jobs_settled(jobs));
    EXPECT_EQ(window.signed_in_user(), QString::fromLatin1(SambaBench::user)) << "the search took the saved one";
    lib::start_saved_sign_in_lookup(shown.session);
    ASSERT_TRUE(jobs_settled(jobs));
    ASSERT_TRUE(cells.saved_sign_in_computers.contains(SambaBench::address)) << "the tick found it saved";

    window.invoke_open_sign_in();
    ASSERT_TRUE(window.sign_in_open());
    window.invoke_sign_in(window.sign_in_computer(),
        window.sign_in_share(),
        QString::fromLatin1(other_user),
        QString::fromLatin1(other_password),
        false);
    ASSERT_TRUE(wait_long([&window] {
        return !window.sign_in_busy();
    }));
    ASSERT_TRUE(jobs_settled(jobs));
    EXPECT_FALSE(window.sign_in_open()) << window.sign_in_message().toStdString();
    EXPECT_EQ(server_saved_user(), std::nullopt) << "\"Remember\" unticked forgot the saved sign-in";

    const auto user_in_use = [&cells]() -> std::optional<std::string> {
        const auto& sign_ins = cells.browser.remembered_sign_ins;
        const auto found = sign_ins.find(SambaBench::address);
        return found == sign_ins.end() ? std::nullopt : std::optional<std::string>(found->second.user);
    };
    for (int tick = 0; tick < 2; ++tick) {
        SCOPED_TRACE(tick);
        lib::start_saved_sign_in_lookup(shown.session);
        ASSERT_TRUE(jobs_settled(jobs));
        EXPECT_EQ(window.signed_in_user(), QString::fromLatin1(other_user));
        EXPECT_EQ(user_in_use(), other_user);
    }
    shown.picture("sign-in-kept-inside.png");

    window.invoke_go_up();
    window.invoke_refresh();
    ASSERT_TRUE(wait_long([&cells] {
        return !cells.searching;
    }));
    ASSERT_TRUE(jobs_settled(jobs));
    ASSERT_TRUE(shown.server_row()) << cells.computer_list_note;
    EXPECT_EQ(shown.server_tile_detail(), "3 shared folders") << "listed with the typed sign-in, not as a guest";
    EXPECT_EQ(user_in_use(), other_user);
    shown.picture("sign-in-kept-network.png");
}

// A wrong password saved for a computer hides nothing a guest may see: the search lists its folders open to everyone,
// the tile and the computer say that the saved sign-in was not accepted, the refresh ticks do not take it up, and a
// folder open to everyone opens.
TEST_F(SambaSharesInside, AWrongSavedPasswordKeepsWhatGuestsSee)
{
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);
    empty_public();
    write(public_folder() / "open.txt", "for everyone");
    ASSERT_EQ(core::save_sign_in_checked(SambaBench::address, {SambaBench::user, "not-the-password"}), std::nullopt);
    const FreshSharesWindow shown = fresh_shares_window();
    ASSERT_TRUE(shown.window);
    ASSERT_TRUE(shown.server_row()) << shown.app->shares.computer_list_note;
    lib::SharesWindow& window = *shown.window;
    const lib::SharesCells& cells = shown.app->shares;

    EXPECT_EQ(shown.server().shares,
        (std::vector<core::ShareEntry>{{"Public", "", ""}, {"ReadOnly", "", ""}, {"Private", "", ""}}))
        << "the guest's answer stays";
    EXPECT_TRUE(shown.server().saved_sign_in_refused);
    EXPECT_EQ(shown.server().note, "The saved sign-in for this computer was not accepted.");
    EXPECT_EQ(shown.server_tile_detail(), "Saved sign-in not accepted");
    EXPECT_FALSE(cells.browser.remembered_sign_ins.contains(SambaBench::address)) << "the refused one is not used";
    shown.picture("wrong-saved-password-network.png");

    window.invoke_open_item(*shown.server_row());
    ASSERT_TRUE(jobs_settled(jobs));
    lib::start_saved_sign_in_lookup(shown.session);
    ASSERT_TRUE(jobs_settled(jobs));
    EXPECT_TRUE(window.signed_in_user().isEmpty()) << "the tick does not take up the refused one";
    EXPECT_FALSE(cells.browser.remembered_sign_ins.contains(SambaBench::address));
    EXPECT_EQ(window.status_text(),
        QStringLiteral("The saved sign-in for this computer was not accepted. Only the folders open to everyone are "
                       "listed."));
    shown.picture("wrong-saved-password-computer.png");

    window.invoke_open_item(0);
    ASSERT_TRUE(wait_long([&window] {
        return !window.busy();
    }));
    std::vector<std::string> names;
    for (const auto& row : window.items()->rows())
        names.push_back(row.name_text.toStdString());
    EXPECT_EQ(names, std::vector<std::string>{"open.txt"}) << window.list_message().toStdString();
    ASSERT_TRUE(jobs_settled(jobs));
    core::forget_saved_sign_in(SambaBench::address);
    empty_public();
}

// Copy pressed while the folder just opened is still being listed takes the picked file from the folder whose rows
// are on the window.
TEST_F(SambaSharesInside, CopyWhileAFolderIsListedTakesTheShownFolder)
{
    empty_public();
    fs::create_directories(public_folder() / "Music");
    fs::create_directories(public_folder() / "Dest");
    write(public_folder() / "Music" / "plain.txt", "plain");
    write(public_folder() / "Dest" / "other.txt", "other");
    for (const char* folder : {"Music", "Dest"})
        fs::permissions(public_folder() / folder, fs::perms::all);
    auto app = std::make_shared<lib::AppState>();
    app->shares.browser.computer_list = {
        {SambaBench::address, "Bench server", SambaBench::address, {{"Public", "", ""}}, false, "server", ""}};
    QString error;
    const std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    const auto open = [&](const char* location) {
        window->invoke_go_to_address(QString::fromLatin1(location));
    };
    open("smb://127.0.0.2/Public/Music");
    ASSERT_TRUE(wait_long([&] {
        return !window->busy();
    }));
    ASSERT_EQ(window->items()->rows().size(), 1u) << window->list_message().toStdString();
    window->invoke_select_item(0, false);

    open("smb://127.0.0.2/Public/Dest");
    ASSERT_TRUE(window->busy());
    ASSERT_EQ(window->items()->rows()[0].name_text, QStringLiteral("plain.txt")) << "Music's rows stay meanwhile";
    window->invoke_copy_selected();
    const auto job = core::TransferList::shared().job(app->shares.clipboard_fetch_transfer);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->title, "Getting plain.txt from Music");
    EXPECT_TRUE(wait_long([&] {
        return window->status_text().startsWith(QStringLiteral("Ready to paste. Copied 1 item."));
    })) << window->status_text().toStdString();
    EXPECT_TRUE(wait_long([&] {
        return !window->busy();
    }));
    empty_public();
}

TEST_F(SambaSharesInside, SharedFoldersPageSignsInAndRemembers)
{
    QString error;
    const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto app = std::make_shared<lib::AppState>();
    lib::wire_shared_folders_handlers(*window, app);
    app->shares.shared_folders_state.computers = {{"Bench", SambaBench::address, {}, "Needs a password"}};
    const auto sign_in = [&](const char* password, bool remember) {
        window->set_signin_open(true);
        window->invoke_sign_in(QStringLiteral("Bench"),
            QString(),
            QString::fromLatin1(password),
            QString::fromLatin1(SambaBench::user),
            remember,
            QString::fromLatin1(SambaBench::address));
        EXPECT_TRUE(window->signin_busy());
        EXPECT_TRUE(test::wait_until([&] {
            return !window->signin_busy();
        }));
    };

    sign_in("wrong", true);
    EXPECT_TRUE(window->signin_open()) << "a refused sign-in keeps the dialog open";
    EXPECT_EQ(window->signin_message(), QStringLiteral("Needs a password to list its shares"));

    sign_in(SambaBench::password, true);
    EXPECT_FALSE(window->signin_open());
    EXPECT_TRUE(window->signin_message().isEmpty());
    const auto& computers = app->shares.shared_folders_state.computers;
    ASSERT_EQ(computers.size(), 1u);
    EXPECT_EQ(computers[0].shares,
        (std::vector<core::ShareEntry>{{"Public", "", ""}, {"ReadOnly", "", ""}, {"Private", "", ""}}));
    auto* groups = window->share_groups();
    ASSERT_EQ(groups->rowCount(), 2);
    EXPECT_EQ(groups->row_at(1).value(QStringLiteral("user")).toString(), QString::fromLatin1(SambaBench::user));

    // "Remember" puts the sign-in in the desktop keyring; the save runs after the dialog has closed.
    const auto saved_user = [] {
        const core::SavedSignIns saved = core::read_saved_sign_ins(core::JobControl{}).sign_ins;
        const auto found = saved.find(SambaBench::address);
        return found == saved.end() ? std::string() : found->second.user;
    };
    bool remembered = false;
    for (int round = 0; round < 100 && !remembered; ++round) {
        (void)test::drain_posted_events();
        remembered = saved_user() == SambaBench::user;
    }
    EXPECT_TRUE(remembered);

    // Signing in without "Remember" forgets the saved one.
    sign_in(SambaBench::password, false);
    bool forgotten = false;
    for (int round = 0; round < 100 && !forgotten; ++round) {
        (void)test::drain_posted_events();
        forgotten = saved_user().empty();
    }
    EXPECT_TRUE(forgotten);
}

// The Share a Folder page makes a real user share that other computers list with the program's mark, refuses a
// taken name, and stops it again without touching the folder; a share of smb.conf stays.
TEST_F(SambaSharesInside, ShareAFolderPageSharesAndStopsAUserShare)
{
    const Page page = open_page(m_local / "data");
    ASSERT_TRUE(page.window);
    lib::MainWindow& window = *page.window;
    const fs::path folder = folder_with_files("Holiday Photos");
    const auto share = [&](const std::string& name) {
        window.set_share_folder_path(QString::fromStdString(folder.string()));
        window.set_share_name(QString::fromStdString(name));
        window.set_share_for_everyone(true);
        window.set_share_allow_changes(false);
        window.invoke_share_folder_requested();
        EXPECT_TRUE(wait_long([&] {
            return !window.share_busy();
        }));
    };

    share("Holiday Photos");
    EXPECT_TRUE(window.share_message_ok()) << window.share_message().toStdString();
    EXPECT_TRUE(window.share_message().startsWith(QStringLiteral("Shared \"Holiday Photos\".")))
        << window.share_message().toStdString();
    const auto shared = server_disks();
    EXPECT_TRUE(lists(shared, "Holiday Photos|" + made_comment)) << "listed by smbclient with the program's mark";
    EXPECT_TRUE(lists(shared, "Public|")) << "the server's own shares stay";
    const auto shown = page_shares(window);
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair<std::string, bool>{"Holiday Photos", true}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair<std::string, bool>{"Public", false}), shown.end())
        << "a share of smb.conf is listed as one that cannot be stopped here";
    const test::ProgramResult fetched = test::run_program(tool("smbclient"),
        {"//127.0.0.2/Holiday Photos", "-N", "-c", "get note.txt " + (m_local / "fetched.txt").string()});
    EXPECT_EQ(fetched.exit_code, 0) << fetched.out << fetched.err;
    EXPECT_EQ(read(m_local / "fetched.txt"), "kept") << "a guest reads the shared folder";

    share("holiday photos");
    EXPECT_FALSE(window.share_message_ok());
    EXPECT_EQ(window.share_message(), QStringLiteral("A share with that name already exists. Choose another name."));

    struct Stop {
        const char* name;
        QString share;
        QString message;
        bool ok;
    };
    const Stop stops[] = {
        {"a share of smb.conf is refused and stays",
            QStringLiteral("Public"),
            QStringLiteral("That share is set in smb.conf, so it is not stopped from here."),
            false},
        {"the user share stops",
            QStringLiteral("Holiday Photos"),
            QStringLiteral("Stopped sharing \"Holiday Photos\". The folder and its files were not touched."),
            true},
    };
    for (const Stop& c : stops) {
        SCOPED_TRACE(c.name);
        window.set_share_message(QString());
        window.invoke_stop_share(c.share);
        ASSERT_TRUE(wait_long([&] {
            return !window.share_message().isEmpty();
        }));
        EXPECT_EQ(window.share_message(), c.message);
        EXPECT_EQ(window.share_message_ok(), c.ok);
    }
    const auto after = server_disks();
    ASSERT_TRUE(after);
    EXPECT_FALSE(lists(after, "Holiday Photos|" + made_comment));
    EXPECT_TRUE(lists(after, "Public|"));
    const auto left = page_shares(window);
    EXPECT_EQ(std::count_if(left.begin(),
                  left.end(),
                  [](const auto& row) {
                      return row.first == "Holiday Photos";
                  }),
        0);
    EXPECT_TRUE(files_untouched(folder));
}

// "Make the sharing account" runs the account script through the real pkexec: the account signs in to the
// server with its password, a wrong one is refused, a second run changes the password, and the password is in
// no process's arguments.
TEST_F(SambaSharesInside, SharingAccountSignsInWithItsPassword)
{
    const Page page = open_page(m_local / "data");
    ASSERT_TRUE(page.window);
    lib::MainWindow& window = *page.window;
    const std::string account(core::sharing_account_user);
    EXPECT_TRUE(lists(server_disks(account, "anything"), "Public|"))
        << "before the account exists its name is a guest's";

    const std::string first = "it's a $hare 42";
    const std::string second = "second \"pass\" 7";
    for (const std::string& password : {first, second}) {
        SCOPED_TRACE(password);
        window.invoke_make_sharing_account();
        ASSERT_EQ(window.dialog_mode(), QStringLiteral("share-pass"));
        window.set_dialog_entry1(QString::fromStdString(password));
        window.set_dialog_entry2(QString::fromStdString(password));
        ArgumentWatch watch;
        window.invoke_dialog_first_pressed();
        EXPECT_TRUE(wait_long([&] {
            return !window.dialog_busy();
        }));
        const std::set<std::string> seen = watch.finish();
        EXPECT_TRUE(window.dialog_mode().isEmpty()) << window.dialog_error_text().toStdString();
        EXPECT_EQ(window.notice_text(),
            QStringLiteral("The sharing account is ready. People sign in as \"zorvikshare\" with it."));
        EXPECT_TRUE(any_contains(seen, "smbpasswd -a -s zorvikshare")) << "the account script ran (through pkexec)";
        EXPECT_FALSE(any_contains(seen, password)) << "the password reaches the script on its standard input only";
        EXPECT_TRUE(lists(server_disks(account, password), "Public|"));
    }
    EXPECT_FALSE(server_disks(account, first)) << "the second run replaced the first password";
    EXPECT_FALSE(server_disks(account, "not the password"));
}

// The Shared Folders page: "Open in your file manager" hands the share's smb:// address to xdg-open and nothing
// else; stopping a user share with an admin password set waits for the admin sign-in, then stops it.
TEST_F(SambaSharesInside, SharedFoldersPageOpensAndStopsBehindTheAdminGate)
{
    const Page page = open_page(m_local / "data");
    ASSERT_TRUE(page.window);
    lib::MainWindow& window = *page.window;
    lib::AppState& app = *page.app;
    const fs::path folder = folder_with_files("My Files");
    ASSERT_EQ(core::add_usershare("My Files", folder.string(), true, true), std::nullopt);
    ASSERT_TRUE(lists(server_disks(), "My Files|" + made_comment));

    core::DeviceEntry server;
    server.name = "Bench server";
    server.address = SambaBench::address;
    server.kind = "pc";
    server.online = true;
    app.devices.entries = {server};
    app.devices.live_entry_count = 1;
    const auto named_my_files = [](const lib::ShareGroupFolderRow& row) {
        return row.name == QStringLiteral("My Files");
    };
    window.invoke_share_search_requested();
    window.invoke_sharing_state_requested();
    ASSERT_TRUE(wait_long([&] {
        const auto own = group_folders(window, 0);
        return !window.share_search_busy() && std::any_of(own.begin(), own.end(), named_my_files);
    }));
    const auto network = group_folders(window, 1);
    const auto my_files = std::find_if(network.begin(), network.end(), named_my_files);
    ASSERT_NE(my_files, network.end()) << "the search lists the server's user share";
    {
        test::Standins standins;
        window.invoke_open_in_file_manager(my_files->location);
        ASSERT_TRUE(standins.wait_for_finished_calls("xdg-open", 1));
        const auto calls = standins.calls("xdg-open");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"smb://127.0.0.2/My%20Files"}));
        EXPECT_EQ(window.notice_text(), QStringLiteral("Opening it in your file manager..."));
        for (const char* other : {"explorer.exe", "powershell.exe", "pkexec", "rundll32.exe"}) {
            SCOPED_TRACE(other);
            EXPECT_TRUE(standins.calls(other).empty());
        }
    }

    const auto own = group_folders(window, 0);
    const auto mine = std::find_if(own.begin(), own.end(), named_my_files);
    ASSERT_NE(mine, own.end());
    EXPECT_TRUE(mine->local && mine->known) << "the page offers to stop it";
    const char* admin_password = "tulip-harbour-42";
    ASSERT_TRUE(core::admin_password_set(app.admin.store, admin_password).value);
    app.admin.deadline.reset();
    window.invoke_stop_share(mine->name);
    EXPECT_EQ(window.dialog_mode(), QStringLiteral("login"));
    EXPECT_EQ(window.dialog_text(), QStringLiteral("Stopping a share needs an admin.\nSign in and it carries on."));
    (void)test::drain_posted_events();
    EXPECT_TRUE(lists(server_disks(), "My Files|" + made_comment)) << "nothing stops before the sign-in";

    window.set_dialog_entry1(QString::fromLatin1(admin_password));
    window.invoke_dialog_first_pressed();
    ASSERT_TRUE(wait_long([&] {
        return !window.share_message().isEmpty();
    }));
    EXPECT_EQ(window.share_message(),
        QStringLiteral("Stopped sharing \"My Files\". The folder and its files were not touched."));
    const auto after = server_disks();
    ASSERT_TRUE(after);
    EXPECT_FALSE(lists(after, "My Files|" + made_comment));
    const auto left = group_folders(window, 0);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), named_my_files));
    EXPECT_TRUE(files_untouched(folder));
    app.admin.drop_held();
}

TEST_F(SambaSharesInside, DISABLED_PageSearchTiming)
{
    QString error;
    const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto app = std::make_shared<lib::AppState>();
    lib::wire_shared_folders_handlers(*window, app);
    for (int device = 0; device < 64; ++device) {
        core::DeviceEntry entry;
        entry.name = "Computer " + std::to_string(device);
        entry.address = device == 0 ? SambaBench::address : SambaBench::dropping_address;
        entry.kind = "pc";
        entry.online = true;
        app->devices.entries.push_back(entry);
    }
    app->devices.live_entry_count = app->devices.entries.size();
    const auto started = std::chrono::steady_clock::now();
    window->invoke_share_search_requested();
    (void)test::wait_until(
        [&] {
            return !window->share_search_busy();
        },
        5 * test::hang_limit);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    ASSERT_FALSE(window->share_search_busy());
    const std::size_t found = app->shares.shared_folders_state.computers.size();
    EXPECT_EQ(found, 1u);
    std::cout << "SEARCH " << took << "\nFOUND " << found << "\n";
}

} // namespace
