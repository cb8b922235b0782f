#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/system/work_folder.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/file_trees.h"
#include "support/own_namespace.h"
#include "support/process_files.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::ClashAnswer;
using test::SambaBench;

constexpr const char* transfers_inner_marker = "ZORVIK_SAMBA_TRANSFERS_INNER";
constexpr const char* transfers_inner_filter = "SambaTransfersInside.*";
/// Set for the move that the killed-move case starts in a process of its own and stops with SIGKILL.
constexpr const char* transfer_move_child_marker = "ZORVIK_SAMBA_MOVE_CHILD";

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = test::hang_limit)
{
    return test::wait_for(done, limit);
}

/// A file in `folder` (or below) that has grown past 1 MiB: a copy under way, whatever its name.
bool part_file_growing(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code size_error;
        if (it->is_regular_file(size_error) && it->file_size(size_error) > 1024 * 1024 && !size_error)
            return true;
    }
    return false;
}

/// What process `id` and the processes below it are doing: command, state and what each waits in, a line each.
std::string process_tree(long id, int depth = 0)
{
    const fs::path proc = "/proc/" + std::to_string(id);
    std::string command = test::read_process_file(proc / "cmdline");
    std::replace(command.begin(), command.end(), '\0', ' ');
    const std::string stat = test::read_process_file(proc / "stat");
    const std::size_t name_end = stat.rfind(')');
    const std::string state = name_end == std::string::npos ? "?" : stat.substr(name_end + 2, 1);
    std::ifstream wchan_file(proc / "wchan");
    std::string wchan;
    std::getline(wchan_file, wchan);
    std::string text = std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(id) + " [" + state
        + (wchan.empty() || wchan == "0" ? "" : " in " + wchan) + "] " + command + "\n";
    std::error_code ignored;
    for (const auto& task : fs::directory_iterator(proc / "task", ignored)) {
        std::ifstream children(task.path() / "children");
        for (long child = 0; children >> child;)
            text += process_tree(child, depth + 1);
    }
    return text;
}

/// Every file below `folder` with its size, a line each.
std::string files_with_sizes(const fs::path& folder)
{
    std::string text;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code size_error;
        const auto size = it->is_regular_file(size_error) ? it->file_size(size_error) : 0;
        text += it->path().string() + " " + std::to_string(size_error ? 0 : size) + "\n";
    }
    return text;
}

/// What `folders` hold, by path.
std::set<fs::path> entries_of(const std::vector<fs::path>& folders)
{
    std::set<fs::path> entries;
    for (const fs::path& folder : folders) {
        for (const auto& entry : fs::directory_iterator(folder))
            entries.insert(entry.path());
    }
    return entries;
}

/// The bytes of the real files below `folder` (links not followed, nor counted).
std::uint64_t bytes_below(const fs::path& folder)
{
    std::uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code size_error;
        if (fs::is_regular_file(it->symlink_status(size_error))) {
            const auto size = fs::file_size(it->path(), size_error);
            total += size_error ? 0 : size;
        }
    }
    return total;
}

/// A small memory disk mounted on `folder` for the length of a scope (this bench runs in a mount namespace of its
/// own, so no one else sees it).
class SmallMemoryDisk
{
public:
    SmallMemoryDisk(const fs::path& folder, const char* size)
        : m_folder(folder)
    {
        fs::create_directories(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                        {QStringLiteral("-t"),
                            QStringLiteral("tmpfs"),
                            QStringLiteral("-o"),
                            QStringLiteral("size=") + QString::fromLatin1(size),
                            QStringLiteral("tmpfs"),
                            QString::fromStdString(folder.string())})
            == 0;
    }
    ~SmallMemoryDisk()
    {
        if (m_mounted)
            (void)QProcess::execute(QStringLiteral("umount"), {QString::fromStdString(m_folder.string())});
    }
    SmallMemoryDisk(const SmallMemoryDisk&) = delete;
    SmallMemoryDisk& operator=(const SmallMemoryDisk&) = delete;

    [[nodiscard]] bool mounted() const
    {
        return m_mounted;
    }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

TEST(SambaTransfers, NothingIsLostOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    // Two moves of a large file are stopped half-way; a loaded machine may need minutes for each.
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(9);
    const test::InnerRun run =
        test::run_self_in_samba_namespace(transfers_inner_marker, transfers_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, transfers_inner_filter)) << run.output;
}

// The move the killed-move case stops half-way: Public's "big.bin" into Public's "dest", through a work folder of
// this computer.
TEST(SambaMoveInBenchChild, MovesBigFileIntoDest)
{
    if (!std::getenv(transfer_move_child_marker))
        GTEST_SKIP() << "runs only as the killed-move case's own process";
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    const core::RemoteFolder from{SambaBench::address, "Public", {}, std::nullopt};
    const core::RemoteFolder to{SambaBench::address, "Public", {"dest"}, std::nullopt};
    core::TransferList list;
    const auto id = list.add_transfer("move");
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        return core::run_paste(transfer, *ops, {from, {{"big.bin", false}}, {}, to, {}, true}).outcome;
    });
}

class SambaTransfersInside : public test::SambaBenchSuite<SambaTransfersInside>
{
public:
    static constexpr const char* bench_marker = transfers_inner_marker;
    static constexpr const char* local_prefix = "zorvik-transfers-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    /// Runs one paste as the shares window does, on a worker of a transfer list of its own; with `stop_when`,
    /// the transfer is cancelled as soon as that holds.
    core::PasteResult paste(const core::PasteRequest& request, const std::function<bool()>& stop_when = {})
    {
        core::TransferList list;
        const auto id = list.add_transfer("paste");
        core::PasteResult result;
        test::DeadlineWorker worker(
            [&] {
                // The operations of this job, which its Cancel stops; they live until its clean-ups are done.
                std::unique_ptr<core::RemoteFileOps> job_ops;
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    job_ops = m_ops->with_control(transfer.control());
                    result = core::run_paste(transfer, *job_ops, request);
                    return result.outcome;
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        if (stop_when) {
            EXPECT_TRUE(wait_until([&] {
                const auto job = list.job(id);
                return stop_when()
                    || (job && job->state != core::TransferState::Running
                        && job->state != core::TransferState::Waiting);
            }));
            list.cancel_transfer(id);
        }
        EXPECT_TRUE(worker.join_within(std::chrono::minutes(10))) << "the paste ends";
        return result;
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
    const core::RemoteFolder m_public{SambaBench::address, "Public", {}, std::nullopt};
};

// The server ignores letter case and does not care who signs in: a cut pasted into its own folder written another
// way is refused, and a copy there keeps both, so the only copy is never replaced by itself and then deleted.
TEST_F(SambaTransfersInside, APasteIntoItsOwnFolderWrittenAnotherWayKeepsEveryFile)
{
    const core::SignIn sign_in{SambaBench::user, SambaBench::password};
    const std::vector<core::CopyItem> items{{"f.txt", false}, {"album", true}};
    const core::ClashAnswers replace{{"f.txt", ClashAnswer::Replace}, {"album", ClashAnswer::Replace}};
    struct Case {
        const char* name;
        core::RemoteFolder source;
        core::RemoteFolder destination;
        bool cut;
        bool succeeded;
        std::string text;
    };
    const Case cases[] = {
        {"a cut into the share written in small letters",
            m_public,
            {SambaBench::address, "public", {}, std::nullopt},
            true,
            false,
            "Those items are already in this folder."},
        {"a cut from a folder into the same folder in capitals",
            {SambaBench::address, "Public", {"Docs"}, std::nullopt},
            {SambaBench::address, "PUBLIC", {"DOCS"}, std::nullopt},
            true,
            false,
            "Those items are already in this folder."},
        {"a cut where only the destination carries a sign-in",
            m_public,
            {SambaBench::address, "Public", {}, sign_in},
            true,
            false,
            "Those items are already in this folder."},
        {"a copy into the share written in small letters keeps both",
            m_public,
            {SambaBench::address, "public", {}, std::nullopt},
            false,
            true,
            "Pasted 2 items."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::path folder = public_folder();
        for (const std::string& name : c.source.folders)
            folder /= name;
        test::write_text_file(folder / "f.txt", "the only copy");
        test::write_text_file(folder / "album" / "song.mp3", std::string(300 * 1024, 's'));
        test::write_text_file(folder / "album" / "inner" / "cover.jpg", "cover");
        test::open_to_everyone(public_folder());
        const auto before = test::tree_checksums(public_folder());

        const core::PasteResult result = paste({c.source, items, {}, c.destination, replace, c.cut});
        EXPECT_EQ(result.outcome.succeeded, c.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);

        auto expected = before;
        if (!c.cut) {
            for (const auto& [name, sum] : before) {
                if (name == "f.txt")
                    expected["f (copy).txt"] = sum;
                else if (name.starts_with("album"))
                    expected["album (copy)" + name.substr(5)] = sum;
            }
        }
        EXPECT_EQ(test::tree_checksums(public_folder()), expected);
    }
}

// An upload or download that is cancelled or fails leaves nothing under a real name, keeps a replaced file, and a
// stopped move keeps its source.
TEST_F(SambaTransfersInside, AStoppedUploadOrDownloadLeavesNoPartialFile)
{
    test::write_big_file(m_local / "from" / "huge.bin", 400);
    const auto local_before = test::tree_checksums(m_local / "from");
    const core::RemoteFolder read_only{SambaBench::address, "ReadOnly", {}, std::nullopt};
    const auto read_only_before = test::tree_checksums(s_bench->share_folder("readonly"));
    const std::vector<core::CopyItem> huge{{"huge.bin", false}};
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<core::PasteRequest()> request;
        /// When the transfer is cancelled; none lets it run to its end.
        std::function<bool()> stop_when;
        std::string text;
    };
    const auto upload_running = [this] {
        return part_file_growing(public_folder());
    };
    const Case cases[] = {
        {"a cancelled upload",
            [] {},
            [&] {
                return core::PasteRequest{m_local / "from", huge, {}, m_public, {}, false};
            },
            upload_running,
            "Cancelled."},
        {"a cancelled upload that would replace a file keeps the old one",
            [&] {
                test::write_text_file(public_folder() / "huge.bin", "old contents");
                test::open_to_everyone(public_folder());
            },
            [&] {
                return core::PasteRequest{m_local / "from",
                    huge,
                    {},
                    m_public,
                    {{"huge.bin", ClashAnswer::Replace}},
                    false};
            },
            upload_running,
            "Cancelled."},
        {"a cancelled move up keeps its source",
            [] {},
            [&] {
                return core::PasteRequest{m_local / "from", huge, {}, m_public, {}, true};
            },
            upload_running,
            "Cancelled."},
        {"an upload the server refuses",
            [] {},
            [&] {
                return core::PasteRequest{m_local / "from", huge, {}, read_only, {}, true};
            },
            {},
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        c.prepare();
        const auto public_before = test::tree_checksums(public_folder());
        const core::PasteResult result = paste(c.request(), c.stop_when);
        EXPECT_FALSE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);
        // Only what was there before: no partial file under its real name, no temporary one left.
        EXPECT_EQ(test::tree_checksums(public_folder()), public_before);
        EXPECT_EQ(test::tree_checksums(m_local / "from"), local_before) << "the source is whole";
        EXPECT_EQ(test::tree_checksums(s_bench->share_folder("readonly")), read_only_before);
    }

    // Downloads: the file comes down into a work folder and takes its place only whole.
    empty_public();
    test::write_big_file(public_folder() / "down.bin", 400);
    test::open_to_everyone(public_folder());
    const auto public_before = test::tree_checksums(public_folder());
    struct Down {
        const char* name;
        bool cut;
    };
    for (const Down& d : {Down{"a cancelled download", false}, Down{"a cancelled move down keeps its source", true}}) {
        SCOPED_TRACE(d.name);
        fs::remove_all(m_local / "to");
        fs::create_directories(m_local / "to");
        // The conversations keep work folders of their own while their operations live; fresh operations here
        // and below leave only the transfer's own to compare.
        m_ops = core::make_remote_file_ops(core::JobControl{});
        const auto work_before = test::work_folders_of(::getpid());
        const core::PasteResult result =
            paste({m_public, {{"down.bin", false}}, {}, m_local / "to", {}, d.cut}, [this] {
                for (const fs::path& work : test::work_folders_of(::getpid())) {
                    if (part_file_growing(work))
                        return true;
                }
                return false;
            });
        EXPECT_EQ(result.outcome.text, "Cancelled.");
        EXPECT_TRUE(test::tree_checksums(m_local / "to").empty()) << "nothing under a real name";
        EXPECT_EQ(test::tree_checksums(public_folder()), public_before) << "the source is whole";
        m_ops = core::make_remote_file_ops(core::JobControl{});
        EXPECT_EQ(test::work_folders_of(::getpid()), work_before) << "the work folder went with the transfer";
    }
}

// A move whose process is killed half-way keeps its source and leaves no file under the destination's name; the
// work folder it leaves goes at the next start, and no folder still in use goes with it.
TEST_F(SambaTransfersInside, AMoveKilledHalfWayKeepsItsSourceAndItsWorkFolderGoesAtTheNextStart)
{
    test::write_big_file(public_folder() / "big.bin", 400);
    fs::create_directories(public_folder() / "dest");
    test::open_to_everyone(public_folder());
    const auto before = test::tree_checksums(public_folder());
    // A temporary folder of this case's own (the move's process takes it too): any program starting elsewhere on
    // this machine removes abandoned work folders from the shared one, this case's before it looks.
    const fs::path temporary = m_local / "temporary";
    fs::create_directories(temporary);
    const test::ScopedEnv own_temporary("TMPDIR", temporary.string());
    // And a cache folder of its own, so every folder the removal looks at is this case's.
    const test::ScopedEnv own_cache("XDG_CACHE_HOME", (m_local / "cache").string());
    const auto own = core::WorkFolder::make();
    ASSERT_TRUE(own);
    // The places the removal looks: the temporary folder and the cache's work folder. Folders that must stay there:
    // work folders of a process that is still running (process 1, which outlives the case), and folders named like
    // no work folder.
    const std::vector<fs::path> places = {temporary, m_local / "cache" / "zorvik-network-manager" / "work"};
    for (const fs::path& place : places) {
        for (const char* name : {"zorvik-1-0-running", "zorvik-nm-1-0-running", "zorvik-notes", "zorvik-nm-notes"})
            fs::create_directories(place / name);
    }
    struct Case {
        const char* name;
        /// The moment the move is killed, given its process id.
        std::function<bool(long)> kill_when;
    };
    const Case cases[] = {
        {"killed while the file comes down",
            [](long id) {
                for (const fs::path& work : test::work_folders_of(id)) {
                    if (part_file_growing(work))
                        return true;
                }
                return false;
            }},
        {"killed while the file goes up",
            [this](long) {
                return part_file_growing(public_folder() / "dest");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(transfer_move_child_marker), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=SambaMoveInBenchChild.MovesBigFileIntoDest")});
        ASSERT_TRUE(child.waitForStarted());
        const long id = static_cast<long>(child.processId());
        // However slow the machine, the move reaches the kill point while it runs; the limit only ends a stuck run.
        const auto waited_from = std::chrono::steady_clock::now();
        bool ended = false;
        const bool reached = wait_until(
                                 [&] {
                                     ended = ended || child.waitForFinished(0);
                                     return ended || c.kill_when(id);
                                 },
                                 3min)
            && !ended;
        if (!reached) {
            std::string work;
            for (const fs::path& folder : test::work_folders_of(id))
                work += files_with_sizes(folder);
            const auto waited =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - waited_from);
            ADD_FAILURE() << (ended ? "the move ended before it could be stopped" : "the move never got there") << " ("
                          << waited.count() << " s); its processes:\n"
                          << (ended ? std::string() : process_tree(id)) << "its work folders:\n"
                          << work;
            child.kill();
            child.waitForFinished(10000);
            FAIL() << "its output:\n" << child.readAll().toStdString();
        }
        // The move and the smbclient it runs end at once, as when the computer is switched off.
        std::vector<long> helpers;
        std::error_code ignored;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(id) + "/task", ignored)) {
            std::ifstream children(task.path() / "children");
            for (long helper = 0; children >> helper;)
                helpers.push_back(helper);
        }
        ::kill(static_cast<pid_t>(id), SIGKILL);
        for (const long helper : helpers)
            ::kill(static_cast<pid_t>(helper), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));

        // The source is whole and nothing stands under the destination's real name.
        auto now = test::tree_checksums(public_folder());
        EXPECT_EQ(now["big.bin"], before.at("big.bin"));
        EXPECT_EQ(now.count("dest/big.bin"), 0u);
        for (const auto& entry : fs::directory_iterator(public_folder() / "dest")) {
            EXPECT_TRUE(entry.path().filename().string().starts_with(".zorvik-")) << entry.path();
            fs::remove_all(entry.path());
        }

        // The killed run's work folder stays until the next start removes it; this run's own stays. Beside the
        // copy's own (which holds the file), the killed run's conversations left theirs (which hold only links).
        const auto left = test::work_folders_of(id);
        EXPECT_EQ(std::count_if(left.begin(),
                      left.end(),
                      [](const fs::path& folder) {
                          return bytes_below(folder) > 0;
                      }),
            1)
            << "the copy's own work folder is there";
        std::set<fs::path> going;
        std::set<fs::path> staying;
        for (const fs::path& entry : entries_of(places)) {
            const std::string name = entry.filename().string();
            const std::string id_part = std::to_string(id) + "-";
            const bool killed_runs = name.starts_with("zorvik-" + id_part) || name.starts_with("zorvik-nm-" + id_part);
            (killed_runs ? going : staying).insert(entry);
        }
        EXPECT_EQ(core::remove_abandoned_share_work_folders(), going.size());
        EXPECT_EQ(entries_of(places), staying) << "the killed run's work folders go, and nothing else";
        EXPECT_TRUE(fs::is_directory(own->path())) << "a folder still in use stays";
    }
    EXPECT_EQ(test::tree_checksums(public_folder()), before);
}

// Pause holds a large file still half-way, up or down: what has arrived stays the same size for 2 s, and after
// Resume the file arrives whole.
TEST_F(SambaTransfersInside, APausedLargeFileStaysStillUntilResume)
{
    constexpr std::uint64_t megabytes = 1024;
    constexpr std::uint64_t bytes = megabytes * 1024 * 1024;
    test::write_big_file(m_local / "from" / "up.bin", megabytes);
    test::write_big_file(public_folder() / "down.bin", megabytes);
    fs::create_directories(m_local / "to");
    test::open_to_everyone(public_folder());
    const std::string sum = test::tree_checksums(m_local / "from").at("up.bin");
    struct Case {
        const char* name;
        core::PasteRequest request;
        /// The bytes that have arrived so far, under any name.
        std::function<std::uint64_t()> arrived;
        /// The checksum of the file once placed.
        std::function<std::string()> placed;
    };
    const Case cases[] = {
        {"an upload",
            {m_local / "from", {{"up.bin", false}}, {}, m_public, {}, false},
            [] {
                return bytes_below(public_folder()) - bytes;
            },
            [] {
                return test::tree_checksums(public_folder())["up.bin"];
            }},
        {"a download",
            {m_public, {{"down.bin", false}}, {}, m_local / "to", {}, false},
            [this] {
                std::uint64_t total = bytes_below(m_local / "to");
                for (const fs::path& work : test::work_folders_of(::getpid()))
                    total += bytes_below(work);
                return total;
            },
            [this] {
                return test::tree_checksums(m_local / "to")["down.bin"];
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer("paste");
        core::PasteResult result;
        test::DeadlineWorker worker(
            [&] {
                // The operations of this job, which its pause holds and its Cancel stops; they live until its clean-ups
                // are done.
                std::unique_ptr<core::RemoteFileOps> job_ops;
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    job_ops = m_ops->with_control(transfer.control());
                    result = core::run_paste(transfer, *job_ops, c.request);
                    return result.outcome;
                });
            },
            [&] {
                list.cancel_transfer(id);
            });
        const bool under_way = wait_until(
            [&] {
                return c.arrived() > bytes / 4;
            },
            3min);
        EXPECT_TRUE(under_way) << "the file got under way";
        list.set_transfer_paused(id, true);
        // What was on its way when the Pause came (the server's own writes) settles first: nothing more for a
        // whole second, however long a busy machine takes to get there.
        std::uint64_t before = c.arrived();
        const auto settled_by = std::chrono::steady_clock::now() + test::hang_limit;
        for (auto still_since = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - still_since < 1s && std::chrono::steady_clock::now() < settled_by;) {
            std::this_thread::sleep_for(100ms);
            const std::uint64_t now = c.arrived();
            if (now != before)
                still_since = std::chrono::steady_clock::now();
            before = now;
        }
        std::this_thread::sleep_for(2s);
        const std::uint64_t after = c.arrived();
        std::cout << c.name << ": paused at " << before / (1024 * 1024) << " MiB of " << megabytes << ", "
                  << (after - before) / (1024 * 1024) << " MiB more in the 2 s after\n";
        EXPECT_EQ(after, before) << "nothing more arrives while paused";
        EXPECT_LT(after, bytes) << "paused half-way";

        list.set_transfer_paused(id, false);
        ASSERT_TRUE(worker.join_within(std::chrono::minutes(5))) << "the copy ends after Resume";
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(c.placed(), sum) << "whole after Resume";
    }
}

// The system's temporary folder may be a small memory disk: a download larger than it is placed whole, with the
// user's cache on the destination's disk or elsewhere, and so is a copy between two folders of a share.
TEST_F(SambaTransfersInside, ADownloadLargerThanASmallTemporaryFolderIsPlacedWhole)
{
    constexpr std::size_t megabytes = 100;
    test::write_big_file(public_folder() / "large.bin", megabytes);
    fs::create_directories(public_folder() / "dest");
    test::open_to_everyone(public_folder());
    const std::string sum = test::tree_checksums(public_folder()).at("large.bin");
    const fs::path small = m_local / "small";
    const SmallMemoryDisk disk(small, "32m");
    ASSERT_TRUE(disk.mounted()) << "a 32 MiB memory disk could be mounted on " << small;
    const test::ScopedEnv temporary("TMPDIR", small.string());
    struct Case {
        const char* name;
        /// The user's cache folder; none keeps the one below HOME, on the destination's disk.
        std::optional<fs::path> cache;
        core::RemoteFolder destination_share;
        fs::path destination;
    };
    const Case cases[] = {
        {"a download, the cache on the destination's disk", std::nullopt, {}, m_local / "to"},
        {"a download, the cache on the small memory disk too", small / "cache", {}, m_local / "to"},
        {"a copy between two folders of a share",
            std::nullopt,
            {SambaBench::address, "Public", {"dest"}, std::nullopt},
            public_folder() / "dest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScopedEnv cache("XDG_CACHE_HOME", c.cache ? std::optional(c.cache->string()) : std::nullopt);
        fs::remove_all(m_local / "to");
        fs::create_directories(m_local / "to");
        m_ops = core::make_remote_file_ops(core::JobControl{});
        const core::CopyPlace destination =
            c.destination_share.share.empty() ? core::CopyPlace(c.destination) : core::CopyPlace(c.destination_share);
        const core::PasteResult result = paste({m_public, {{"large.bin", false}}, {}, destination, {}, false});
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(test::tree_checksums(c.destination), (std::map<std::string, std::string>{{"large.bin", sum}}))
            << "placed whole, and nothing else left there";
        m_ops = core::make_remote_file_ops(core::JobControl{});
        EXPECT_TRUE(test::work_folders_of(::getpid()).empty()) << "the work folders went";
        fs::remove_all(public_folder() / "dest" / "large.bin");
    }
}

} // namespace
