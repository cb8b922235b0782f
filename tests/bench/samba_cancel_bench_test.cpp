#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/upload_parts.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/transfer_jobs.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/process_files.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/samba_window_listing.h"
#include "support/wait_limits.h"
#include "support/window_paste.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace samba_cancel_bench
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using Clock = std::chrono::steady_clock;

constexpr const char* cancel_inner_marker = "ZORVIK_SAMBA_CANCEL_INNER";
constexpr const char* cancel_inner_filter = "SambaCancelInside.*";

TEST(SambaCancel, CancelEndsAtOnceAndLeavesNoPartOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(15);
    const test::InnerRun run = test::run_self_in_samba_namespace(cancel_inner_marker, cancel_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, cancel_inner_filter)) << run.output;
}

/// The processes a process started, by its tasks' lists.
std::vector<long> children_of(long parent)
{
    std::vector<long> children;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

/// smbd and every process below it.
std::vector<long> server_processes(long server)
{
    std::vector<long> all{server};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const long child : children_of(all[i]))
            all.push_back(child);
    }
    return all;
}

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SambaCancelInside : public test::SambaBenchSuite<SambaCancelInside>
{
public:
    static constexpr const char* bench_marker = cancel_inner_marker;
    static constexpr const char* local_prefix = "zorvik-cancel-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void TearDown() override
    {
        signal_server(SIGCONT);
        lift_drop();
        SambaBenchSuite::TearDown();
    }

    static void signal_server(int signal)
    {
        if (!s_bench)
            return;
        for (const long id : server_processes(s_bench->server_id()))
            ::kill(static_cast<pid_t>(id), signal);
    }
    /// Runs nft, which reads its words as one command.
    static void nft(const QString& command)
    {
        QProcess::execute(QStringLiteral("nft"), QProcess::splitCommand(command));
    }
    /// Drops every packet to and from the server's port 445.
    static void drop_server_packets()
    {
        const QString address = QString::fromLatin1(SambaBench::address);
        nft(QStringLiteral("add table inet zorvikcancel"));
        nft(QStringLiteral("add chain inet zorvikcancel out { type filter hook output priority 0 ; }"));
        nft(QStringLiteral("add rule inet zorvikcancel out ip daddr %1 tcp dport 445 drop").arg(address));
        nft(QStringLiteral("add rule inet zorvikcancel out ip saddr %1 tcp sport 445 drop").arg(address));
    }
    static void lift_drop()
    {
        nft(QStringLiteral("delete table inet zorvikcancel"));
    }

    /// Whether the server holds a file of that name open, as its status tells.
    static bool server_holds_open(const std::string& name)
    {
        QProcess status;
        status.start(QStringLiteral("smbstatus"), {QStringLiteral("-L")});
        if (!status.waitForFinished(test::hang_limit_ms))
            return true;
        return !name.empty() && status.readAllStandardOutput().contains(QByteArray::fromStdString(name));
    }

    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
};

/// What brings a kept part's removal about once the server answers again.
enum class Retry { Listing, Paste, Exit };

// An upload whose server stops answering under it (its processes stopped, or its packets dropped), then cancelled,
// or cut off by its connection broken while the server is stopped: the row ends at once, before the part's removal
// gives up on the silent server; the part is kept, and it goes as soon as the server answers again, at the next
// listing of its folder, the next paste into it, or the program's exit.
TEST_F(SambaCancelInside, AStoppedUploadsPartGoesOnceTheServerAnswersAgain)
{
    enum class Silence { Stopped, Dropped, Broken };
    struct Case {
        const char* name;
        Silence silence;
        Retry retry;
    };
    const Case cases[] = {
        {"smbd stopped, then the next listing", Silence::Stopped, Retry::Listing},
        {"smbd stopped, then the next paste", Silence::Stopped, Retry::Paste},
        {"smbd stopped, then the exit", Silence::Stopped, Retry::Exit},
        {"packets dropped, then the next listing", Silence::Dropped, Retry::Listing},
        {"packets dropped, then the next paste", Silence::Dropped, Retry::Paste},
        {"packets dropped, then the exit", Silence::Dropped, Retry::Exit},
        {"a failure: the connection broken while smbd is stopped, then the next listing",
            Silence::Broken,
            Retry::Listing},
    };
    test::write_big_file(m_local / "from" / "big.bin", 1024);
    test::write_text_file(m_local / "from" / "small.txt", "small");
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(++number);
        fs::create_directories(public_folder() / name);
        test::open_to_everyone(public_folder() / name);
        const fs::path there = public_folder() / name;
        const core::RemoteFolder folder{SambaBench::address, "Public", {name}, std::nullopt};
        test::WindowPaste paste({m_local / "from", {{"big.bin", false}}, {}, folder, {}, false});
        ASSERT_TRUE(test::wait_for(
            [&] {
                const auto parts = test::parts_in(there);
                return (!parts.empty() && parts.front().second > 64 * 1024 * 1024) || paste.ended();
            },
            5min));
        ASSERT_FALSE(paste.ended()) << paste.row_message();
        const auto at_stop = test::parts_in(there);
        if (c.silence == Silence::Dropped) {
            drop_server_packets();
        } else {
            signal_server(SIGSTOP);
        }
        const auto stopped_at = Clock::now();
        if (c.silence == Silence::Broken) {
            for (const long child : children_of(s_bench->server_id()))
                ::kill(static_cast<pid_t>(child), SIGKILL);
        } else {
            core::TransferList::shared().cancel_transfer(paste.id());
        }
        ASSERT_TRUE(test::wait_for(
            [&] {
                return paste.ended();
            },
            test::hang_limit));
        const double to_row = seconds_since(stopped_at);
        // The part's removal is still waiting for the silent server: it comes after the row, not before it.
        const bool removal_under_way = core::LeftParts::shared().in(folder).empty() && !test::parts_in(there).empty();
        const std::string row = paste.row_message();
        const core::PasteResult result = paste.told(2min);
        const double to_told = seconds_since(stopped_at);
        const auto after_end = test::parts_in(there);
        const std::size_t kept = core::LeftParts::shared().in(folder).size();
        if (c.silence == Silence::Dropped)
            lift_drop();
        else
            signal_server(SIGCONT);
        // The server answers again once it has let go of the part it held open for the connection that was cut off
        // (the one whose packets were dropped learns of its end only from the next packet it sends).
        EXPECT_TRUE(test::wait_for(
            [&] {
                return !server_holds_open(after_end.empty() ? std::string() : after_end.front().first);
            },
            test::hang_limit))
            << "the server lets go of the part";
        bool retried = true;
        switch (c.retry) {
        case Retry::Listing:
            test::open_in_shares_window(name);
            break;
        case Retry::Paste: {
            test::WindowPaste next({m_local / "from", {{"small.txt", false}}, {}, folder, {}, false});
            const core::PasteResult pasted = next.told(5min);
            EXPECT_TRUE(pasted.outcome.succeeded) << pasted.outcome.text;
            break;
        }
        case Retry::Exit:
            retried = lib::end_transfers_at_exit();
            break;
        }
        // The listing's removal comes after its rows, on the listing's job.
        if (c.retry == Retry::Listing)
            (void)test::wait_until(
                [&] {
                    return test::parts_in(there).empty() && core::LeftParts::shared().in(folder).empty();
                },
                test::hang_limit);
        const auto after_retry = test::parts_in(there);
        std::cout << c.name << ": row \"" << row << "\" " << to_row << " s after, the window told " << to_told
                  << " s after (\"" << result.outcome.text << "\"); on the share at the stop "
                  << test::parts_text(at_stop) << ", after the end " << test::parts_text(after_end) << " (" << kept
                  << " kept), after the retry " << test::parts_text(after_retry) << "\n";
        if (c.silence == Silence::Broken) {
            EXPECT_FALSE(result.outcome.succeeded);
            EXPECT_EQ(row, result.outcome.text) << "the row shows the failure";
        } else {
            EXPECT_EQ(row, "Cancelled.");
            EXPECT_EQ(result.outcome.text, "Cancelled.");
        }
        EXPECT_TRUE(removal_under_way) << "the job ended before its clean-up";
        EXPECT_EQ(after_end.size(), 1U) << "the silent server kept the part";
        EXPECT_EQ(kept, 1U) << "the program records the part it could not remove";
        EXPECT_TRUE(retried);
        EXPECT_TRUE(after_retry.empty()) << test::parts_text(after_retry);
        EXPECT_TRUE(core::LeftParts::shared().in(folder).empty());
        EXPECT_FALSE(fs::exists(there / "big.bin")) << "nothing under the real name";
    }
}

/// The files below `places`, links left out.
std::size_t files_below(const std::vector<fs::path>& places)
{
    std::size_t count = 0;
    for (const fs::path& place : places) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
            std::error_code kind_error;
            count += !it->is_symlink(kind_error) && it->is_regular_file(kind_error) ? 1 : 0;
        }
    }
    return count;
}

// A download cancelled with more than 1,426 files fetched into its work folder: the row ends at once, with the
// fetched files still there, and they are gone once the window is told.
TEST_F(SambaCancelInside, ACancelledDownloadEndsBeforeItsWorkFolderGoes)
{
    for (int i = 0; i < 4000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file %05d.bin", i);
        test::write_text_file(public_folder() / "many" / name, std::string(4096, static_cast<char>('a' + i % 26)));
    }
    test::open_to_everyone(public_folder());
    const fs::path to = m_local / "to";
    fs::create_directories(to);
    test::WindowPaste paste({m_public, {{"many", true}}, {}, to, {}, false});
    const auto arrived = [&] {
        std::vector<fs::path> places = test::work_folders_of(::getpid());
        places.push_back(to);
        return files_below(places);
    };
    ASSERT_TRUE(test::wait_for(
        [&] {
            return arrived() >= 1500 || paste.ended();
        },
        5min));
    ASSERT_FALSE(paste.ended()) << paste.row_message();
    const std::size_t at_cancel = arrived();
    const auto cancelled_at = Clock::now();
    core::TransferList::shared().cancel_transfer(paste.id());
    ASSERT_TRUE(test::wait_for(
        [&] {
            return paste.ended();
        },
        test::hang_limit));
    const double to_row = seconds_since(cancelled_at);
    const std::size_t at_row = arrived();
    const std::string row = paste.row_message();
    const core::PasteResult result = paste.told(5min);
    const double to_told = seconds_since(cancelled_at);
    std::cout << "download: " << at_cancel << " files fetched at the Cancel; row \"" << row << "\" " << to_row
              << " s after (" << at_row << " files still there), the window told " << to_told << " s after (\""
              << result.outcome.text << "\"), " << arrived() << " files left\n";
    EXPECT_EQ(row, "Cancelled.");
    EXPECT_GE(at_cancel, 1426U);
    EXPECT_GT(at_row, 1000U) << "the row ends before the fetched files are removed";
    EXPECT_EQ(result.outcome.text, "Cancelled.");
    EXPECT_EQ(arrived(), 0U) << "no fetched file is left";
    EXPECT_TRUE(test::tree_checksums(to).empty());
}

// In a folder where the server lets a guest write and rename but not list (a drop box, on a share whose names keep
// their letter case, so the server need not look through the folder to rename, and whose new folders cannot be
// listed either, the upload's part folder too), the parts sent cannot be checked: none takes its name as if it had
// arrived whole. smbclient cannot remove them either (its removal looks for the name first), so the program keeps
// them.
TEST_F(SambaCancelInside, PartsThatCannotBeListedAreNotTakenAsSent)
{
    const fs::path exact = s_bench->share_folder("exact");
    const fs::path drop = exact / "drop";
    fs::create_directories(drop);
    fs::permissions(exact, fs::perms::all);
    fs::permissions(drop,
        fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec | fs::perms::others_write
            | fs::perms::others_exec);
    std::ofstream("/etc/samba/smb.conf", std::ios::app) << "[Exact]\n    path = " << exact.string()
                                                        << "\n    guest ok = yes\n    read only = no\n"
                                                           "    case sensitive = yes\n    create mask = 0666\n"
                                                           "    directory mask = 0333\n";
    ::kill(static_cast<pid_t>(s_bench->server_id()), SIGHUP);
    const core::RemoteFolder share{SambaBench::address, "Exact", {}, std::nullopt};
    ASSERT_TRUE(test::wait_for(
        [&] {
            return core::list_folder_once(share, core::JobControl{}).ok();
        },
        test::hang_limit))
        << "the server serves the new share";
    test::write_text_file(m_local / "from" / "a.txt", "alpha");
    test::write_text_file(m_local / "from" / "b.txt", "beta");
    const core::RemoteFolder folder{SambaBench::address, "Exact", {"drop"}, std::nullopt};
    test::WindowPaste paste({m_local / "from", {{"a.txt", false}, {"b.txt", false}}, {}, folder, {}, false});
    const core::PasteResult result = paste.told(5min);
    std::cout << "drop box: \"" << result.outcome.text << "\"\n";
    EXPECT_FALSE(result.outcome.succeeded) << result.outcome.text;
    EXPECT_FALSE(fs::exists(drop / "a.txt")) << "an unchecked file under its name";
    EXPECT_FALSE(fs::exists(drop / "b.txt")) << "an unchecked file under its name";
    const auto left = test::parts_in(drop);
    EXPECT_EQ(core::LeftParts::shared().in(folder).size(), left.size()) << "every part left is recorded";
    for (const core::LeftPart& part : core::LeftParts::shared().in(folder))
        core::LeftParts::shared().forget(part.folder, part.name);
}

// A Cancel of an upload of a few thousand picked 1 KiB files, a moment in (parts of the first batch on the server, or
// several batches renamed and the next ones under way): within a few seconds of the Cancel no name of the program's
// own is left on the server, the parts smbclient made ahead of their answers and those sent whole but not yet renamed
// too, and nothing is left recorded for later; every file there under its own name is whole.
TEST_F(SambaCancelInside, ACancelledUploadOfManySmallFilesLeavesNoPartOnTheServer)
{
    struct Case {
        const char* name;
        /// Cancelled once the folder holds this many entries, parts (in the upload's part folder too) and files under
        /// their names.
        std::size_t entries_at_cancel;
        /// Both conversations send the batch by then (the second one starts a moment after the first).
        bool both_sending;
    };
    const Case cases[] = {
        {"within the first batch", 100, false},
        {"batches renamed, the next ones under way", 1300, true},
    };
    constexpr int file_count = 3000;
    constexpr auto parts_gone_limit = 3s;
    std::vector<core::CopyItem> picked;
    for (int i = 0; i < file_count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "note %05d.txt", i);
        std::string text(1024, static_cast<char>('a' + i % 26));
        text.replace(0, std::strlen(name), name);
        test::write_text_file(m_local / "many" / name, text);
        picked.push_back({name, false});
    }
    const auto local = test::tree_checksums(m_local / "many");
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "many" + std::to_string(++number);
        const fs::path there = public_folder() / name;
        fs::create_directories(there);
        test::open_to_everyone(there);
        const core::RemoteFolder folder{SambaBench::address, "Public", {name}, std::nullopt};
        test::WindowPaste paste({m_local / "many", picked, {}, folder, {}, false});
        const auto entries = [&] {
            std::error_code error;
            const auto listed = fs::recursive_directory_iterator(there, error);
            return error ? 0 : static_cast<std::size_t>(std::distance(listed, fs::recursive_directory_iterator()));
        };
        ASSERT_TRUE(test::wait_for(
            [&] {
                return entries() >= c.entries_at_cancel || paste.ended();
            },
            5min));
        ASSERT_FALSE(paste.ended()) << paste.row_message();
        const std::size_t parts_at_cancel = test::parts_in(there).size();
        // Both conversations of the batch under way.
        const std::vector<long> sending = test::running_own_smbclients();
        const auto cancelled_at = Clock::now();
        core::TransferList::shared().cancel_transfer(paste.id());
        ASSERT_TRUE(test::wait_for(
            [&] {
                return paste.ended();
            },
            test::hang_limit));
        const double to_row = seconds_since(cancelled_at);
        const std::size_t parts_at_row = test::parts_in(there).size();
        // Each conversation sees the stop within a look of its wait (a tenth of a second).
        const auto still_sending = [&sending] {
            const std::vector<long> running = test::running_own_smbclients();
            return static_cast<std::size_t>(std::count_if(sending.begin(), sending.end(), [&running](long smbclient) {
                return std::find(running.begin(), running.end(), smbclient) != running.end();
            }));
        };
        const bool sending_ended = test::wait_for(
            [&] {
                return still_sending() == 0;
            },
            2s);
        const bool gone = test::wait_for(
            [&] {
                return test::parts_in(there).empty();
            },
            std::chrono::duration_cast<std::chrono::milliseconds>(parts_gone_limit));
        const double to_gone = seconds_since(cancelled_at);
        const auto parts_left = test::parts_in(there);
        const core::PasteResult result = paste.told(2min);
        std::size_t whole = 0;
        for (const auto& [file, sum] : test::tree_checksums(there)) {
            if (file.starts_with(".zorvik-"))
                continue;
            SCOPED_TRACE(file);
            EXPECT_EQ(sum, local.count(file) ? local.at(file) : "") << "a file under its name is whole";
            ++whole;
        }
        std::cout << "many small files, " << c.name << ": " << parts_at_cancel << " parts at the Cancel; row \""
                  << paste.row_message() << "\" " << to_row << " s after (" << parts_at_row << " parts then); "
                  << parts_left.size() << " parts left " << to_gone << " s after the Cancel; " << whole
                  << " whole files under their names; " << core::LeftParts::shared().in(folder).size()
                  << " parts recorded; " << sending.size() << " smbclients at the Cancel\n";
        if (c.both_sending) {
            EXPECT_GE(sending.size(), 2U) << "both conversations send the batch";
        }
        EXPECT_TRUE(sending_ended) << still_sending() << " smbclients of the batch still run after the Cancel";
        EXPECT_EQ(paste.row_message(), "Cancelled.");
        EXPECT_EQ(result.outcome.text, "Cancelled.");
        EXPECT_TRUE(gone) << parts_left.size() << " parts left " << parts_gone_limit.count() << " s after the Cancel";
        EXPECT_TRUE(core::LeftParts::shared().in(folder).empty()) << "nothing is left for a later sweep";
        EXPECT_LT(whole, static_cast<std::size_t>(file_count)) << "the Cancel came before the end";
        for (const core::LeftPart& part : core::LeftParts::shared().in(folder))
            core::LeftParts::shared().forget(part.folder, part.name);
    }
}

/// The entries below `folder` (by their path inside it) with this program's own names, or inside a folder of one.
std::vector<std::string> own_names_below(const fs::path& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string path = fs::relative(it->path(), folder).string();
        if (path.starts_with(".zorvik-"))
            found.push_back(path);
    }
    return found;
}

// A Cancel of picked files going up into a folder that already holds many, while a batch lies in the upload's part
// folder (made inside that folder, so the batch's files make no names beside the folder's own until they are whole):
// once the job has ended neither the part folder nor any file in it is left, nothing is recorded for later, the
// files that were there are untouched and every file under its own name is whole.
TEST_F(SambaCancelInside, ACancelLeavesNeitherThePartFolderNorItsFiles)
{
    constexpr int file_count = 2000;
    constexpr int already_there = 1000;
    constexpr auto parts_gone_limit = 3s;
    std::vector<core::CopyItem> picked;
    for (int i = 0; i < file_count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "new %05d.txt", i);
        std::string text(1024, static_cast<char>('a' + i % 26));
        text.replace(0, std::strlen(name), name);
        test::write_text_file(m_local / "picked" / name, text);
        picked.push_back({name, false});
    }
    const fs::path there = public_folder() / "busy";
    for (int i = 0; i < already_there; ++i)
        test::write_text_file(there / ("old " + std::to_string(i) + ".txt"), "old " + std::to_string(i));
    test::open_to_everyone(there);
    const auto local = test::tree_checksums(m_local / "picked");
    const auto before = test::tree_checksums(there);
    const core::RemoteFolder folder{SambaBench::address, "Public", {"busy"}, std::nullopt};
    test::WindowPaste paste({m_local / "picked", picked, {}, folder, {}, false});
    // The part folder and the files of the batch in it, at the Cancel.
    std::vector<std::string> in_part_folder;
    ASSERT_TRUE(test::wait_for(
        [&] {
            in_part_folder = own_names_below(there);
            return in_part_folder.size() >= 100 || paste.ended();
        },
        5min));
    ASSERT_FALSE(paste.ended()) << paste.row_message();
    core::TransferList::shared().cancel_transfer(paste.id());
    ASSERT_TRUE(test::wait_for(
        [&] {
            return paste.ended();
        },
        test::hang_limit));
    const auto cancelled_at = Clock::now();
    const bool gone = test::wait_for(
        [&] {
            return own_names_below(there).empty();
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(parts_gone_limit));
    const std::vector<std::string> left = own_names_below(there);
    const core::PasteResult result = paste.told(2min);
    std::cout << "part folder at the Cancel: " << in_part_folder.size() << " entries; " << left.size() << " left "
              << seconds_since(cancelled_at) << " s after the job ended\n";

    std::set<std::string> part_folders;
    for (const std::string& path : in_part_folder)
        part_folders.insert(path.substr(0, path.find('/')));
    ASSERT_EQ(part_folders.size(), 1U) << "the batch lay in one part folder: " << testing::PrintToString(part_folders);
    EXPECT_TRUE(fs::is_directory(there / *part_folders.begin()) || gone);
    EXPECT_EQ(result.outcome.text, "Cancelled.");
    EXPECT_TRUE(gone) << "left: " << testing::PrintToString(left);
    EXPECT_TRUE(core::LeftParts::shared().in(folder).empty()) << "nothing is left for a later sweep";
    std::size_t named = 0;
    for (const auto& [file, sum] : test::tree_checksums(there)) {
        SCOPED_TRACE(file);
        if (before.contains(file)) {
            EXPECT_EQ(sum, before.at(file)) << "a file that was there stays as it was";
            continue;
        }
        EXPECT_EQ(sum, local.count(file) ? local.at(file) : "") << "only whole files of the upload, under their names";
        ++named;
    }
    EXPECT_LT(named, static_cast<std::size_t>(file_count)) << "the Cancel came before the end";
    for (const core::LeftPart& part : core::LeftParts::shared().in(folder))
        core::LeftParts::shared().forget(part.folder, part.name);
}

// A transfer still going when the program exits is cancelled, and its part goes from the server.
TEST_F(SambaCancelInside, TheExitCancelsAnUploadAndRemovesItsPart)
{
    test::write_big_file(m_local / "from" / "big.bin", 1024);
    test::WindowPaste paste({m_local / "from", {{"big.bin", false}}, {}, m_public, {}, false});
    ASSERT_TRUE(test::wait_for(
        [&] {
            const auto parts = test::parts_in(public_folder());
            return (!parts.empty() && parts.front().second > 64 * 1024 * 1024) || paste.ended();
        },
        5min));
    ASSERT_FALSE(paste.ended()) << paste.row_message();
    EXPECT_TRUE(lib::end_transfers_at_exit());
    EXPECT_EQ(paste.row_message(), "Cancelled.");
    EXPECT_TRUE(test::tree_checksums(public_folder()).empty()) << "no part, nothing under the real name";
}

} // namespace samba_cancel_bench
