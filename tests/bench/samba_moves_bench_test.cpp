#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/file_trees.h"
#include "support/process_files.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mount.h>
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
using MoveSums = std::map<std::string, std::string>;

constexpr const char* moves_inner_marker = "ZORVIK_SAMBA_MOVES_INNER";
constexpr const char* moves_inner_filter = "SambaMovesInside.*";
/// Set for a move that a case runs in a process of its own: "down" brings Public's folder "F" into the local
/// folder named by `move_folder_variable`, "up" takes "big.bin" of that local folder into Public's "dest".
constexpr const char* move_child_marker = "ZORVIK_SAMBA_MOVES_CHILD";
constexpr const char* move_folder_variable = "ZORVIK_SAMBA_MOVES_FOLDER";

const core::RemoteFolder public_share{SambaBench::address, "Public", {}, std::nullopt};

core::RemoteFolder public_folder_named(const std::string& name)
{
    return {SambaBench::address, "Public", {name}, std::nullopt};
}

/// A file in `folder` (or below) that has grown past 1 MiB: a copy under way, whatever its name.
bool file_growing(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code size_error;
        if (it->is_regular_file(size_error) && it->file_size(size_error) > 1024 * 1024 && !size_error)
            return true;
    }
    return false;
}

/// The processes below process `id`.
std::vector<long> children_of(long id)
{
    std::vector<long> children;
    std::error_code ignored;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(id) + "/task", ignored)) {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

bool process_running(long id)
{
    // A process that has ended but is not yet reaped reads as gone too.
    const std::string stat = test::read_process_file("/proc/" + std::to_string(id) + "/stat");
    const std::size_t name_end = stat.rfind(')');
    return name_end != std::string::npos && stat.size() > name_end + 2 && stat[name_end + 2] != 'Z';
}

/// Runs one move in this process, as the shares window does, on a worker of a transfer list of its own.
core::PasteResult run_move(core::RemoteFileOps& ops, const core::PasteRequest& request)
{
    core::TransferList list;
    const auto id = list.add_transfer("move");
    core::PasteResult result;
    test::DeadlineWorker worker(
        [&] {
            // The operations of this job, which its Cancel stops; they live until its clean-ups are done.
            std::unique_ptr<core::RemoteFileOps> job_ops;
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                job_ops = ops.with_control(transfer.control());
                result = core::run_paste(transfer, *job_ops, request);
                return result.outcome;
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    EXPECT_TRUE(worker.join_within(std::chrono::minutes(10))) << "the paste ends";
    return result;
}

/// The real file operations, with the copy of one file cut short on the server: as it arrives (what a server that
/// lost the end of an upload holds), or only once the new folder that holds it took its name, after every check of
/// the copy.
class ShortenedOnArrival : public core::RemoteFileOps
{
public:
    ShortenedOnArrival(fs::path share_folder, std::string shortened, bool once_placed)
        : m_share_folder(std::move(share_folder))
        , m_shortened(std::move(shortened))
        , m_once_placed(once_placed)
    {
    }
    core::Result<std::vector<core::FolderItem>> list(const core::RemoteFolder& folder) override
    {
        return m_ops->list(folder);
    }
    core::Result<core::Done> fetch(const core::RemoteFolder& folder,
        const std::string& name,
        const fs::path& local_target,
        const core::TransferProgress& progress) override
    {
        return m_ops->fetch(folder, name, local_target, progress);
    }
    core::Result<core::Done> put(const fs::path& local_source,
        const core::RemoteFolder& folder,
        const std::string& name,
        const core::TransferProgress& progress) override
    {
        auto sent = m_ops->put(local_source, folder, name, progress);
        if (sent.ok() && !m_once_placed)
            shorten_on_arrival(folder, name);
        return sent;
    }
    core::Result<core::Done> remove(const core::RemoteFolder& folder, const std::string& name, bool is_folder) override
    {
        return m_ops->remove(folder, name, is_folder);
    }
    core::Result<core::Done> remove_empty_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        return m_ops->remove_empty_folder(folder, name);
    }
    core::Result<core::Done> make_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        return m_ops->make_folder(folder, name);
    }
    core::Result<core::Done>
    rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        auto renamed = m_ops->rename(folder, from, to);
        if (renamed.ok() && !m_once_placed) {
            shorten_on_arrival(folder, to);
        } else if (renamed.ok()) {
            core::RemoteFolder placed = folder;
            placed.folders.push_back(to);
            shorten_on_arrival(placed, m_shortened);
        }
        return renamed;
    }
    std::vector<core::Result<core::Done>> rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        auto renamed = m_ops->rename_all_out_of(folder, inside, renames);
        for (std::size_t i = 0; i < renamed.size() && !m_once_placed; ++i) {
            if (renamed[i].ok())
                shorten_on_arrival(folder, renames[i].second);
        }
        return renamed;
    }

private:
    /// A file arrives under its name by a rename, or sent straight into a new folder still under its temporary
    /// name.
    void shorten_on_arrival(const core::RemoteFolder& folder, const std::string& name)
    {
        if (name != m_shortened)
            return;
        fs::path path = m_share_folder;
        for (const std::string& inside : folder.folders)
            path /= inside;
        std::error_code error;
        if (fs::is_regular_file(path / name, error))
            fs::resize_file(path / name, fs::file_size(path / name) / 2);
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
    fs::path m_share_folder;
    std::string m_shortened;
    bool m_once_placed = false;
};

TEST(SambaMoves, AMoveDeletesOnlyWhatItCopiedOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        SKIP_OR_FAIL_BENCH() << "strace is missing: one case traces what the move flushes to the disk";
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(9);
    const test::InnerRun run = test::run_self_in_samba_namespace(moves_inner_marker, moves_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, moves_inner_filter)) << run.output;
}

// A move that the cases run in a process of their own.
TEST(SambaMovesInBenchChild, RunsOneMove)
{
    const char* kind = std::getenv(move_child_marker);
    const char* folder = std::getenv(move_folder_variable);
    if (!kind || !folder)
        GTEST_SKIP() << "runs only as a bench case's own process";
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    const bool down = std::string(kind) == "down";
    const core::PasteRequest request = down
        ? core::PasteRequest{public_share, {{"F", true}}, {}, fs::path(folder), {}, true}
        : core::PasteRequest{fs::path(folder), {{"big.bin", false}}, {}, public_folder_named("dest"), {}, true};
    const core::PasteResult result = run_move(*ops, request);
    std::cout << "move result: " << result.outcome.text << std::endl;
}

class SambaMovesInside : public test::SambaBenchSuite<SambaMovesInside>
{
public:
    static constexpr const char* bench_marker = moves_inner_marker;
    static constexpr const char* local_prefix = "zorvik-moves-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    /// Starts this test program again for one move (`SambaMovesInBenchChild`), with `prefix` put before it (a
    /// tracer) when not empty.
    static void
    start_move_child(QProcess& child, const std::string& kind, const fs::path& folder, const QStringList& prefix = {})
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(move_child_marker), QString::fromStdString(kind));
        environment.insert(QString::fromLatin1(move_folder_variable), QString::fromStdString(folder.string()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments = prefix;
        arguments << QCoreApplication::applicationFilePath()
                  << QStringLiteral("--gtest_filter=SambaMovesInBenchChild.RunsOneMove");
        const QString program = arguments.takeFirst();
        child.start(program, arguments);
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
};

// While a slow move runs, a second process adds a file to the folder being moved and changes a file that was
// already copied. Going up, both stay at the source, the result names them, and everything else moves whole. Coming
// down, the folder's files are checked against its listing once all came: the changed one is named, and its folder
// stays whole at the source with nothing of it here.
TEST_F(SambaMovesInside, WhatIsAddedOrChangedDuringAMoveStaysAtItsSource)
{
    const fs::path temporary = m_local / "cache";
    fs::create_directories(temporary);
    // Work folders of this case's own (beside its own cache, on the destination's disk), where the download shows
    // it is under way.
    const test::ScopedEnv own_cache("XDG_CACHE_HOME", temporary.string());
    struct Case {
        const char* name;
        bool down;
    };
    for (const Case& c : {Case{"a folder of the other computer moved here", true},
             Case{"a folder of this computer moved to the other one", false}}) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(m_local / "here");
        const fs::path source = c.down ? public_folder() : m_local / "here";
        const fs::path destination = c.down ? m_local / "here" : public_folder();
        fs::create_directories(source);
        fs::create_directories(destination);
        test::write_text_file(source / "F" / "a.txt", "as it was when the move began");
        test::write_text_file(source / "F" / "notes" / "n.txt", "notes");
        test::write_big_file(source / "F" / "big.bin", 300);
        test::open_to_everyone(public_folder());
        const MoveSums source_before = test::tree_checksums(source);
        const MoveSums destination_before = test::tree_checksums(destination);

        // The second process waits until the big file is on its way, then saves a new file into the folder and
        // changes one the move has already copied.
        QProcess second;
        second.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
                QStringLiteral("until find \"$1\" -type f -size +1M | grep -q .; do sleep 0.02; done; "
                               "printf 'arrived late' > \"$2/late.txt\"; "
                               "printf 'changed while the move ran' > \"$2/a.txt\"; chmod 0666 \"$2/late.txt\""),
                QStringLiteral("watch"),
                QString::fromStdString((c.down ? temporary : public_folder()).string()),
                QString::fromStdString((source / "F").string())});
        ASSERT_TRUE(second.waitForStarted());

        const core::PasteResult result = run_move(*m_ops,
            {c.down ? core::CopyPlace(public_share) : core::CopyPlace(source),
                {{"F", true}},
                {},
                c.down ? core::CopyPlace(destination) : core::CopyPlace(public_share),
                {},
                true});
        ASSERT_TRUE(second.waitForFinished(test::hang_limit_ms)) << "the second process saw the move under way";
        EXPECT_EQ(result.outcome.succeeded, !c.down) << result.outcome.text;
        MoveSums source_after = test::tree_checksums(source);
        MoveSums destination_after = test::tree_checksums(destination);
        if (c.down) {
            EXPECT_EQ(result.outcome.text, "\"F/a.txt\" changed while it was being copied. Nothing was moved.");
            EXPECT_EQ(source_after.size(), source_before.size() + 1) << "the folder stays whole, the new file too";
            EXPECT_TRUE(source_after.count("F/late.txt"));
            EXPECT_NE(source_after["F/a.txt"], source_before.at("F/a.txt")) << "the change is kept";
            EXPECT_EQ(destination_after, destination_before) << "nothing of the folder is here";
            continue;
        }
        EXPECT_EQ(result.outcome.text,
            "Moved 1 item. 2 items added or changed during the move were kept: \"a.txt\" and \"late.txt\".");

        // At the source: only the folder with the new file and the changed one.
        EXPECT_EQ(source_after.size(), 3U);
        EXPECT_EQ(source_after["F"], "/");
        EXPECT_TRUE(source_after.count("F/late.txt"));
        EXPECT_NE(source_after["F/a.txt"], source_before.at("F/a.txt")) << "the change is kept";
        // At the destination: everything as it was when the move began. A file sent up after the second process
        // changed it goes as it then was, and a file saved while its folder was still being read may go too; both
        // stay at the source all the same.
        if (!c.down) {
            if (destination_after.count("F/a.txt") && destination_after["F/a.txt"] == source_after["F/a.txt"])
                destination_after["F/a.txt"] = source_before.at("F/a.txt");
            destination_after.erase("F/late.txt");
        }
        MoveSums expected = destination_before;
        for (const auto& [name, sum] : source_before)
            expected[name] = sum;
        EXPECT_EQ(destination_after, expected);
    }
}

// One folder reached two ways is one folder: a cut with Replace between the two ways is refused before anything
// is copied, and every file stays as it was.
TEST_F(SambaMovesInside, TheSameFolderReachedAnotherWayKeepsEveryFile)
{
    // The server at a second address: what is sent to 127.0.0.1 reaches it at its own.
    const auto nft = [](const QStringList& arguments) {
        QProcess run;
        run.start(QStringLiteral("nft"), arguments);
        return run.waitForFinished(20000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    };
    ASSERT_TRUE(
        nft({QStringLiteral("add"), QStringLiteral("table"), QStringLiteral("ip"), QStringLiteral("zorvikmoves")}));
    ASSERT_TRUE(nft({QStringLiteral("add"),
        QStringLiteral("chain"),
        QStringLiteral("ip"),
        QStringLiteral("zorvikmoves"),
        QStringLiteral("out"),
        QStringLiteral("{ type nat hook output priority -100; }")}));
    ASSERT_TRUE(nft({QStringLiteral("add"),
        QStringLiteral("rule"),
        QStringLiteral("ip"),
        QStringLiteral("zorvikmoves"),
        QStringLiteral("out"),
        QStringLiteral("ip"),
        QStringLiteral("daddr"),
        QStringLiteral("127.0.0.1"),
        QStringLiteral("tcp"),
        QStringLiteral("dport"),
        QStringLiteral("445"),
        QStringLiteral("dnat"),
        QStringLiteral("to"),
        QString::fromLatin1(SambaBench::address)}));
    // The same folder under a second share name, as a home share beside the user's own share name.
    const auto shared = core::add_usershare("SameFolder", public_folder().string(), true, true);
    ASSERT_EQ(shared, std::nullopt) << *shared;
    // Both other ways really reach the server, so the refusals below come from the probe, not from a failure.
    for (const core::RemoteFolder& way : {core::RemoteFolder{"127.0.0.1", "Public", {}, std::nullopt},
             core::RemoteFolder{SambaBench::address, "SameFolder", {}, std::nullopt}}) {
        const auto listed = m_ops->list(way);
        ASSERT_TRUE(listed.ok()) << way.address << " " << way.share << ": " << listed.error;
    }
    const std::vector<core::CopyItem> items{{"f.txt", false}, {"album", true}};
    const core::ClashAnswers replace{{"f.txt", ClashAnswer::Replace}, {"album", ClashAnswer::Replace}};
    struct Case {
        const char* name;
        core::CopyPlace source;
        core::CopyPlace destination;
    };
    const Case cases[] = {
        {"one server at two addresses", core::RemoteFolder{"127.0.0.1", "Public", {}, std::nullopt}, public_share},
        {"two share names for one folder",
            public_share,
            core::RemoteFolder{SambaBench::address, "SameFolder", {}, std::nullopt}},
        {"a share into the folder of this computer it serves", public_share, public_folder()},
        {"the folder of this computer into the share that serves it", public_folder(), public_share},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        test::write_text_file(public_folder() / "f.txt", "the only copy");
        test::write_text_file(public_folder() / "album" / "song.mp3", std::string(300 * 1024, 's'));
        test::open_to_everyone(public_folder());
        const MoveSums before = test::tree_checksums(public_folder());
        const core::PasteResult result = run_move(*m_ops, {c.source, items, {}, c.destination, replace, true});
        EXPECT_FALSE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, "Those items are already in this folder.");
        EXPECT_EQ(test::tree_checksums(public_folder()), before) << "every file stays, and no probe is left";
    }

    // Into a folder that is proven another one, Replace replaces and the probe goes.
    empty_public();
    test::write_text_file(public_folder() / "f.txt", "the only copy");
    test::open_to_everyone(public_folder());
    test::write_text_file(m_local / "to" / "f.txt", "old");
    const MoveSums moved = test::tree_checksums(public_folder());
    const core::PasteResult result = run_move(*m_ops,
        {public_share, {{"f.txt", false}}, {}, m_local / "to", {{"f.txt", ClashAnswer::Replace}}, true});
    EXPECT_EQ(result.outcome.text, "Moved 1 item.");
    EXPECT_TRUE(test::tree_checksums(public_folder()).empty());
    EXPECT_EQ(test::tree_checksums(m_local / "to"), moved);
    (void)core::delete_usershare("SameFolder");
    (void)nft({QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("ip"), QStringLiteral("zorvikmoves")});
}

// No source goes before its copy is on the disk: once every item arrived, each copy and each folder that took their
// names are synced before smbclient is asked to delete anything, and not the whole file system they are on; a copy
// the server holds short keeps its source.
TEST_F(SambaMovesInside, NoSourceGoesBeforeItsCopyIsOnTheDisk)
{
    test::write_text_file(public_folder() / "F" / "a.txt", "a");
    test::write_text_file(public_folder() / "F" / "notes" / "n.txt", "notes");
    test::write_big_file(public_folder() / "F" / "big.bin", 8);
    test::open_to_everyone(public_folder());
    const MoveSums before = test::tree_checksums(public_folder());
    const fs::path here = m_local / "here";
    fs::create_directories(here);
    const fs::path trace = m_local / "trace.txt";
    QProcess child;
    start_move_child(child,
        "down",
        here,
        {QStringLiteral("strace"),
            QStringLiteral("-f"),
            QStringLiteral("-y"),
            QStringLiteral("-qq"),
            QStringLiteral("-s"),
            QStringLiteral("300"),
            QStringLiteral("-e"),
            QStringLiteral("trace=fsync,fdatasync,syncfs,execve,write"),
            QStringLiteral("-o"),
            QString::fromStdString(trace.string())});
    ASSERT_TRUE(child.waitForFinished(180000));
    const std::string output = child.readAll().toStdString();
    EXPECT_NE(output.find("move result: Moved 1 item."), std::string::npos) << output;
    EXPECT_TRUE(test::tree_checksums(public_folder()).empty());
    MoveSums expected;
    for (const auto& [name, sum] : before)
        expected[name] = sum;
    EXPECT_EQ(test::tree_checksums(here), expected);

    std::ifstream lines(trace);
    std::vector<std::string> file_systems_synced;
    std::vector<std::string> files_synced;
    bool deleted = false;
    // The path of the sync each thread began and has not ended yet.
    std::map<std::string, std::string> unfinished;
    for (std::string line; std::getline(lines, line);) {
        // The delete starts an smbclient of its own or goes to the conversation's input.
        if ((line.find("execve(") != std::string::npos || line.find("write(") != std::string::npos)
            && line.find(R"("del \")") != std::string::npos) {
            deleted = true;
            break;
        }
        // strace -f starts each line with the thread's id; a call another thread interrupts ends on a line of its own:
        // "12 fsync(5</file> <unfinished ...>", then "12 <... fsync resumed>) = 0".
        const std::string thread = line.substr(0, line.find(' '));
        // strace -y names the descriptor's path: "syncfs(5</folder>) = 0".
        for (auto [call, synced] : {std::pair{"syncfs(", &file_systems_synced},
                 std::pair{"fsync(", &files_synced},
                 std::pair{"fdatasync(", &files_synced}}) {
            const std::string name(call, std::strlen(call) - 1);
            if (line.find("<... " + name + " resumed>") != std::string::npos) {
                const auto begun = unfinished.find(thread);
                if (begun != unfinished.end() && line.find("= 0") != std::string::npos)
                    synced->push_back(begun->second);
                if (begun != unfinished.end())
                    unfinished.erase(begun);
                continue;
            }
            const auto open = line.find(call);
            if (open == std::string::npos || (open > 0 && std::isalpha(static_cast<unsigned char>(line[open - 1]))))
                continue;
            const auto start = line.find('<', open);
            const auto end = line.find('>', start);
            if (start == std::string::npos || end == std::string::npos)
                continue;
            const std::string path = line.substr(start + 1, end - start - 1);
            if (line.find("<unfinished ...>") != std::string::npos)
                unfinished[thread] = path;
            else if (line.find("= 0") != std::string::npos)
                synced->push_back(path);
        }
    }
    EXPECT_TRUE(deleted) << "the trace shows the delete";
    EXPECT_EQ(file_systems_synced, std::vector<std::string>{}) << "no sync of the whole file system";
    std::sort(files_synced.begin(), files_synced.end());
    const fs::path moved = here / "F";
    EXPECT_EQ(files_synced,
        (std::vector<std::string>{here.string(),
            moved.string(),
            (moved / "a.txt").string(),
            (moved / "big.bin").string(),
            (moved / "notes").string(),
            (moved / "notes" / "n.txt").string()}))
        << "each copy and each folder of them, once, before the first delete";

    // Up: a copy that arrives short is found before its folder takes its name, which it never holds, and the move
    // stops with every source; one the server cuts short only later keeps its source, and the result says so.
    for (const bool once_placed : {false, true}) {
        SCOPED_TRACE(once_placed ? "cut short once placed" : "cut short as it arrives");
        empty_public();
        fs::remove_all(m_local / "up");
        test::write_text_file(m_local / "up" / "F" / "one.txt", "one whole");
        test::write_text_file(m_local / "up" / "F" / "two.txt", "two arrives short");
        ShortenedOnArrival shortened(public_folder(), "two.txt", once_placed);
        const MoveSums up_before = test::tree_checksums(m_local / "up");
        const core::PasteResult result =
            run_move(shortened, {m_local / "up", {{"F", true}}, {}, public_share, {}, true});
        const MoveSums there = test::tree_checksums(public_folder());
        EXPECT_EQ(there.at("F/one.txt"), up_before.at("F/one.txt"));
        if (once_placed) {
            EXPECT_EQ(result.outcome.text,
                "Moved 1 item. 1 item kept its place because its copy could not be checked: \"two.txt\".");
            EXPECT_EQ(test::tree_checksums(m_local / "up"),
                (MoveSums{{"F", "/"}, {"F/two.txt", up_before.at("F/two.txt")}}));
        } else {
            EXPECT_FALSE(result.outcome.succeeded);
            EXPECT_NE(result.outcome.text.find("did not come across whole"), std::string::npos) << result.outcome.text;
            EXPECT_EQ(test::tree_checksums(m_local / "up"), up_before) << "every source stays";
            EXPECT_EQ(there.count("F/two.txt"), 0U) << "no short copy under its own name";
        }
    }
}

// Names the server cannot keep arrive under other names: those files keep their place at the source, and the
// result says which and why.
TEST_F(SambaMovesInside, AFileTheServerRenamesKeepsItsPlace)
{
    const fs::path here = m_local / "here";
    test::write_text_file(here / "F" / "con.txt", "device name too");
    test::write_text_file(here / "F" / "aux.txt", "device name");
    test::write_text_file(here / "F" / "plain.txt", "plain");
    const MoveSums before = test::tree_checksums(here);
    const core::PasteResult result = run_move(*m_ops, {here, {{"F", true}}, {}, public_share, {}, true});
    EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
    EXPECT_EQ(result.outcome.text,
        "Moved 1 item. 2 items kept their place because the other computer cannot keep their names: "
        "\"aux.txt\" and \"con.txt\".");
    EXPECT_EQ(test::tree_checksums(here),
        (MoveSums{{"F", "/"}, {"F/aux.txt", before.at("F/aux.txt")}, {"F/con.txt", before.at("F/con.txt")}}));
    const MoveSums there = test::tree_checksums(public_folder());
    EXPECT_EQ(there.at("F/plain.txt"), before.at("F/plain.txt"));
}

// A move killed while it sends a file up takes its smbclient with it; the partial file it leaves on the server goes
// as soon as this program next writes into that folder.
TEST_F(SambaMovesInside, AKilledUploadEndsItsSmbclientAndItsPartialFileGoesLater)
{
    const fs::path here = m_local / "here";
    test::write_big_file(here / "big.bin", 400);
    fs::create_directories(public_folder() / "dest");
    test::open_to_everyone(public_folder());
    const MoveSums before = test::tree_checksums(here);
    QProcess child;
    start_move_child(child, "up", here);
    ASSERT_TRUE(child.waitForStarted());
    const long id = static_cast<long>(child.processId());
    ASSERT_TRUE(test::wait_for(
        [&] {
            return file_growing(public_folder() / "dest") || child.state() == QProcess::NotRunning;
        },
        3min));
    ASSERT_EQ(child.state(), QProcess::Running) << "the upload was still under way";
    const std::vector<long> helpers = children_of(id);
    ASSERT_FALSE(helpers.empty()) << "smbclient runs";
    // Only the move's own process is killed, as when the program is ended from outside.
    ::kill(static_cast<pid_t>(id), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    for (const long helper : helpers) {
        SCOPED_TRACE(helper);
        EXPECT_TRUE(test::wait_for(
            [helper] {
                return !process_running(helper);
            },
            30s))
            << "smbclient ended with the program";
    }
    EXPECT_EQ(test::tree_checksums(here), before) << "the source stays";
    const MoveSums left = test::tree_checksums(public_folder() / "dest");
    ASSERT_EQ(left.size(), 1U) << "the partial upload is still there";
    EXPECT_TRUE(left.begin()->first.starts_with(".zorvik-")) << left.begin()->first;

    // The next upload into that folder removes it.
    test::write_text_file(m_local / "next" / "next.txt", "next");
    const core::PasteResult next =
        run_move(*m_ops, {m_local / "next", {{"next.txt", false}}, {}, public_folder_named("dest"), {}, false});
    EXPECT_EQ(next.outcome.text, "Pasted 1 item.");
    EXPECT_EQ(test::tree_checksums(public_folder() / "dest"),
        (MoveSums{{"next.txt", test::tree_checksums(m_local / "next").at("next.txt")}}));
}

// A download that fills this computer's disk names this computer, not the other one.
TEST_F(SambaMovesInside, AFullDiskHereNamesThisComputer)
{
    // The destination is the small disk; the download comes down on it, beside the files it goes to.
    const fs::path small = m_local / "to";
    fs::create_directories(small);
    ASSERT_EQ(::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=3m"), 0);
    {
        test::write_big_file(public_folder() / "eight.bin", 8);
        test::open_to_everyone(public_folder());
        const MoveSums before = test::tree_checksums(public_folder());
        const core::PasteResult result =
            run_move(*m_ops, {public_share, {{"eight.bin", false}}, {}, m_local / "to", {}, true});
        EXPECT_FALSE(result.outcome.succeeded);
        EXPECT_EQ(result.outcome.text, "This computer has no room left.");
        EXPECT_EQ(test::tree_checksums(public_folder()), before);
        EXPECT_TRUE(test::tree_checksums(m_local / "to").empty());
    }
    EXPECT_EQ(::umount2(small.c_str(), MNT_DETACH), 0);
}

} // namespace
