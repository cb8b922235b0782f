#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/program_run.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"
#include "support/slowed_loopback.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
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
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using EdgeSums = std::map<std::string, std::string>;

constexpr const char* edges_inner_marker = "ZORVIK_SAMBA_EDGES_INNER";
constexpr const char* edges_inner_filter = "SambaCopyEdgesInside.*";

const core::RemoteFolder edges_public{SambaBench::address, "Public", {}, std::nullopt};

/// Runs one paste in this process, as the shares window does, on a worker of a transfer list of its own.
core::PasteResult run_edge_paste(core::RemoteFileOps& ops, const core::PasteRequest& request)
{
    core::TransferList list;
    const auto id = list.add_transfer(request.cut ? "Moving" : "Copying");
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

TEST(SambaCopyEdges, NamesTemporaryFilesAndFullDisksOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(9);
    const test::InnerRun run = test::run_self_in_samba_namespace(edges_inner_marker, edges_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, edges_inner_filter)) << run.output;
}

class SambaCopyEdgesInside : public test::SambaBenchSuite<SambaCopyEdgesInside>
{
public:
    static constexpr const char* bench_marker = edges_inner_marker;
    static constexpr const char* local_prefix = "zorvik-edges-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
};

// Names the server holds as they are: one that holds smbclient's status words, and ones that begin with spaces,
// alone and inside a folder, are listed as they are, and copied and moved both ways whole.
TEST_F(SambaCopyEdgesInside, EveryNameCopiesAndMovesBothWays)
{
    const auto write_items = [](const fs::path& folder) {
        test::write_text_file(folder / "NT_STATUS_report.txt", "a report whose name holds status words");
        test::write_text_file(folder / " lead", "a name that begins with a space");
        test::write_text_file(folder / "F" / "NT_STATUS_report.txt", "inside a folder");
        test::write_text_file(folder / "F" / " lead", "inside a folder, with its space");
        test::write_text_file(folder / "F" / "  lead folder" / "NT_STATUS_ACCESS_DENIED.txt", "deeper");
        test::write_big_file(folder / "F" / "  lead folder" / " big.bin", 3);
    };
    const std::vector<core::CopyItem> items{{"NT_STATUS_report.txt", false}, {" lead", false}, {"F", true}};
    const fs::path local = m_local / "here";
    struct Case {
        const char* name;
        bool up;
        bool cut;
        const char* text;
    };
    const Case cases[] = {
        {"a copy down", false, false, "Pasted 3 items."},
        {"a move down", false, true, "Moved 3 items."},
        {"a copy up", true, false, "Pasted 3 items."},
        {"a move up", true, true, "Moved 3 items."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(local);
        fs::create_directories(local);
        const fs::path source = c.up ? local : public_folder();
        const fs::path destination = c.up ? public_folder() : local;
        write_items(source);
        test::open_to_everyone(public_folder());
        const EdgeSums before = test::tree_checksums(source);

        if (!c.up) {
            const auto listed = m_ops->list(edges_public);
            ASSERT_TRUE(listed.ok()) << listed.error;
            std::set<std::string> names;
            for (const core::FolderItem& item : *listed.value)
                names.insert(item.name);
            EXPECT_EQ(names, (std::set<std::string>{"NT_STATUS_report.txt", " lead", "F"})) << "listed as held";
        }
        const core::PasteResult result = run_edge_paste(*m_ops,
            {c.up ? core::CopyPlace(local) : core::CopyPlace(edges_public),
                items,
                {},
                c.up ? core::CopyPlace(edges_public) : core::CopyPlace(local),
                {},
                c.cut});
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);
        EXPECT_EQ(test::tree_checksums(destination), before) << "every file arrived whole under its own name";
        if (c.cut)
            EXPECT_TRUE(test::tree_checksums(source).empty()) << "the move took everything";
        else
            EXPECT_EQ(test::tree_checksums(source), before) << "the copy left its source as it was";
    }
}

// Twelve picked items, one named with a space at its end and one a folder that holds a file the server will not
// let this user read: each of those two stays behind, named with what could not be done with it, and the other ten
// go, down, up and between two folders of the server, copied or moved. The source of a move keeps exactly the two.
TEST_F(SambaCopyEdgesInside, ARefusedPickedItemIsNamedAndTheOtherElevenGo)
{
    const auto write_items = [](const fs::path& folder) {
        for (int i = 1; i <= 10; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            // Small ones go in batches; a larger one alone.
            test::write_text_file(folder / name, std::string(i == 4 ? 300'000 : 1000 + i, static_cast<char>('a' + i)));
        }
        test::write_text_file(folder / "Docs" / "a.txt", "docs a");
        test::write_text_file(folder / "Docs" / "b.txt", "docs b, which the server keeps from its guests");
        test::write_text_file(folder / "Docs" / "sub" / "c.txt", "docs c");
        test::write_text_file(folder / "trail ", "a name that ends in a space");
    };
    std::vector<core::CopyItem> items;
    for (int i = 1; i <= 10; ++i) {
        items.push_back({"f" + std::to_string(i) + ".txt", false});
        if (i == 3)
            items.push_back({"Docs", true});
        if (i == 7)
            items.push_back({"trail ", false});
    }
    ASSERT_EQ(items.size(), 12U);
    const std::string unreadable = "\"Docs/b.txt\" could not be read: that computer does not let you open it.";
    const std::string trailing = "\"trail \" could not be copied: that name cannot be used here.";
    enum class Way { Down, Up, Across };
    struct Case {
        const char* name;
        Way way;
        bool cut;
        const char* text;
        std::set<std::string> refused;
    };
    const std::string down_copied = "Pasted 10 items. " + unreadable + " " + trailing;
    const std::string down_moved = "Moved 10 items. " + unreadable + " " + trailing;
    const std::string up_copied = "Pasted 11 items. " + trailing;
    const std::string up_moved = "Moved 11 items. " + trailing;
    const Case cases[] = {
        {"a copy down", Way::Down, false, down_copied.c_str(), {"Docs", "trail "}},
        {"a move down", Way::Down, true, down_moved.c_str(), {"Docs", "trail "}},
        {"a copy up", Way::Up, false, up_copied.c_str(), {"trail "}},
        {"a move up", Way::Up, true, up_moved.c_str(), {"trail "}},
        {"a copy between two folders of the server", Way::Across, false, down_copied.c_str(), {"Docs", "trail "}},
        {"a move between two folders of the server", Way::Across, true, down_moved.c_str(), {"Docs", "trail "}},
    };
    const fs::path local = m_local / "here";
    const core::RemoteFolder from_folder{SambaBench::address, "Public", {"from"}, std::nullopt};
    const core::RemoteFolder into_folder{SambaBench::address, "Public", {"into"}, std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(local);
        fs::create_directories(local);
        fs::create_directories(public_folder() / "into");
        const fs::path source = c.way == Way::Up ? local : public_folder() / "from";
        const fs::path destination = c.way == Way::Down ? local : public_folder() / "into";
        write_items(source);
        test::open_to_everyone(public_folder());
        if (c.way != Way::Up)
            fs::permissions(source / "Docs" / "b.txt", fs::perms::none);
        const EdgeSums before = test::tree_checksums(source);
        const EdgeSums there_before = test::tree_checksums(destination);
        ASSERT_TRUE(there_before.empty());

        const core::CopyPlace from = c.way == Way::Up ? core::CopyPlace(local) : core::CopyPlace(from_folder);
        const core::CopyPlace to = c.way == Way::Down ? core::CopyPlace(local) : core::CopyPlace(into_folder);
        const core::PasteResult result = run_edge_paste(*m_ops, {from, items, {}, to, {}, c.cut});
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went;
        EdgeSums stayed;
        for (const auto& [name, sum] : before)
            (c.refused.contains(name.substr(0, name.find('/'))) ? stayed : went)[name] = sum;
        EXPECT_EQ(test::tree_checksums(destination), went) << "every other item arrived whole, and nothing else";
        EXPECT_EQ(test::tree_checksums(source), c.cut ? stayed : before)
            << "a copy leaves its source as it was; a move leaves the refused items whole";
        if (c.way != Way::Up)
            fs::permissions(source / "Docs" / "b.txt", fs::perms::owner_all, std::filesystem::perm_options::add);
    }
}

// While a folder, and a large file, go up into a share, a listing of the share and of the folder under way never
// shows this program's temporary names, which the server holds all the while.
TEST_F(SambaCopyEdgesInside, NoListedRowHoldsATemporaryNameDuringAPaste)
{
    const fs::path local = m_local / "here";
    for (int i = 0; i < 40; ++i)
        test::write_text_file(local / "album" / ("song " + std::to_string(i) + ".txt"), std::string(2000 + i, 's'));
    test::write_big_file(local / "album" / "video.bin", 160);
    test::write_big_file(local / "big.bin", 160);
    const EdgeSums before = test::tree_checksums(local);
    test::open_to_everyone(public_folder());

    for (const char* item : {"album", "big.bin"}) {
        SCOPED_TRACE(item);
        const bool folder = std::string(item) == "album";
        std::atomic<bool> ended{false};
        core::PasteResult result;
        // Its own conversation with the server, as the paste has its own.
        const auto paste_ops = core::make_remote_file_ops(core::JobControl{});
        std::thread paste([&] {
            result = run_edge_paste(*paste_ops, {local, {{item, folder}}, {}, edges_public, {}, false});
            ended = true;
        });
        std::size_t listings = 0;
        std::set<std::string> temporary_rows;
        bool held_by_the_server = false;
        while (!ended) {
            for (const core::RemoteFolder& listed_folder :
                {edges_public, core::RemoteFolder{SambaBench::address, "Public", {"album"}, std::nullopt}}) {
                const auto listed = m_ops->list(listed_folder);
                if (!listed.ok())
                    continue;
                ++listings;
                for (const core::FolderItem& row : *listed.value) {
                    if (row.name.starts_with(".zorvik-"))
                        temporary_rows.insert(row.name);
                }
            }
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(public_folder(), error)) {
                const std::string name = entry.path().filename().string();
                held_by_the_server = held_by_the_server || (name.starts_with(".zorvik-") && name.ends_with(".part"));
            }
        }
        paste.join();
        std::cout << item << ": " << listings << " listings while it went up\n";
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_TRUE(held_by_the_server) << "the server held a temporary name while the listings ran";
        EXPECT_GT(listings, 2U);
        EXPECT_TRUE(temporary_rows.empty()) << *temporary_rows.begin();
    }
    EXPECT_EQ(test::tree_checksums(public_folder()), before) << "everything arrived whole, and nothing else";
}

/// Whether the server's disk holds a file below `folder` of at least `bytes`.
bool server_holds_file_of(const fs::path& folder, std::uintmax_t bytes)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code size_error;
        if (it->is_regular_file(size_error) && fs::file_size(it->path(), size_error) >= bytes && !size_error)
            return true;
    }
    return false;
}

// A 400 MB file that another program appends to while it goes up, picked alone or inside a folder of 20 other
// files, stays behind named with what became of it, and the other picked items arrive whole: nothing of it is left
// on the server (no part, no hidden folder, no folder without it), and a move keeps it, and its folder, at the
// source.
TEST_F(SambaCopyEdgesInside, AFileWrittenToWhileItGoesUpIsNamedAndTheOtherItemsGo)
{
    struct Case {
        const char* name;
        bool cut;
        std::vector<core::CopyItem> picked;
        /// The file that grows, below the local folder.
        const char* grows;
        const char* text;
        std::set<std::string> refused;
    };
    const Case cases[] = {
        {"a copy of the picked file",
            false,
            {{"a.txt", false}, {"grow.bin", false}, {"z.txt", false}},
            "grow.bin",
            "Pasted 2 items. \"grow.bin\" changed while it was being copied.",
            {"grow.bin"}},
        {"a copy of a folder of 20 others that holds it",
            false,
            {{"a.txt", false}, {"Docs", true}, {"z.txt", false}},
            "Docs/grow.bin",
            "Pasted 2 items. \"Docs/grow.bin\" changed while it was being copied.",
            {"Docs"}},
        {"a move of a folder of 20 others that holds it",
            true,
            {{"a.txt", false}, {"Docs", true}, {"z.txt", false}},
            "Docs/grow.bin",
            "Moved 2 items. \"Docs/grow.bin\" changed while it was being copied.",
            {"Docs"}},
    };
    const fs::path local = m_local / "here";
    const core::RemoteFolder into_folder{SambaBench::address, "Public", {"into"}, std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(local);
        fs::create_directories(public_folder() / "into");
        test::write_text_file(local / "a.txt", "the first picked item");
        test::write_text_file(local / "z.txt", "the last picked item");
        for (int i = 0; i < 20; ++i)
            test::write_text_file(local / "Docs" / ("f" + std::to_string(i) + ".txt"), std::string(1000 + i, 'd'));
        test::write_big_file(local / c.grows, 400);
        test::open_to_everyone(public_folder());
        const EdgeSums before = test::tree_checksums(local);

        std::atomic<bool> ended{false};
        core::PasteResult result;
        std::thread paste([&] {
            result = run_edge_paste(*m_ops, {local, c.picked, {}, into_folder, {}, c.cut});
            ended = true;
        });
        // Once the server holds some of it, another program writes to its end.
        const bool under_way = test::wait_until(
            [&] {
                return ended || server_holds_file_of(public_folder() / "into", 1024 * 1024);
            },
            std::chrono::minutes(2));
        const bool grew_under_way = under_way && !ended;
        const test::ProgramResult grown =
            test::run_program("/bin/sh", {"-c", "head -c 1048576 /dev/urandom >> \"$0\"", (local / c.grows).string()});
        paste.join();
        ASSERT_TRUE(grew_under_way) << "the file grew while it went up: " << result.outcome.text;
        ASSERT_TRUE(grown.finished && grown.exit_code == 0) << grown.err;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went;
        EdgeSums stayed;
        for (const auto& [name, sum] : before) {
            const std::string top = name.substr(0, name.find('/'));
            const bool picked = std::any_of(c.picked.begin(), c.picked.end(), [&top](const core::CopyItem& item) {
                return item.name == top;
            });
            (c.refused.contains(top) || !picked ? stayed : went)[name] = sum;
        }
        EXPECT_EQ(test::tree_checksums(public_folder() / "into"), went)
            << "every other item arrived whole, and nothing of the one that grew";
        for (const auto& [name, sum] : test::tree_checksums(public_folder()))
            EXPECT_EQ(name.find(".zorvik-"), std::string::npos) << name << " is left on the server";
        EdgeSums after = test::tree_checksums(local);
        EXPECT_EQ(fs::file_size(local / c.grows), 401U * 1024 * 1024) << "it grew by what was written to it";
        EXPECT_NE(after.at(c.grows), before.at(c.grows));
        after.erase(c.grows);
        EdgeSums expected = c.cut ? stayed : before;
        expected.erase(c.grows);
        EXPECT_EQ(after, expected) << "a copy leaves its source as it was; a move keeps the refused item whole";
    }
}

/// Whether a file of at least `bytes` lies below any of `folders`.
bool holds_file_of(const std::vector<fs::path>& folders, std::uintmax_t bytes)
{
    return std::any_of(folders.begin(), folders.end(), [bytes](const fs::path& folder) {
        return server_holds_file_of(folder, bytes);
    });
}

// A 160 MiB file that another program changes on the server while it comes down (rewritten in place at the same
// size, appended to, or appended to with its last write put back), picked alone or inside a folder of 20 other
// files, copied or moved, stays behind named with what became of it, and the other picked items arrive whole:
// nothing of it is left here under any name, the server keeps it as it became, and a move keeps it, and its
// folder, at the source.
TEST_F(SambaCopyEdgesInside, AFileChangedOnTheServerWhileItComesDownIsNamedAndTheOtherItemsGo)
{
    // Its last write is long past, as a user's files mostly are: the listing tells times to the second, and a rewrite
    // in the second of the write before it would look the same.
    const char* set_old_time = "touch -m -d '2024-03-04 05:06:07' \"$0\"";
    // Its end, which is still to come: the copy would hold old bytes and new ones.
    const char* rewrite = "dd if=/dev/urandom of=\"$0\" bs=1048576 seek=$(($(stat -c %s \"$0\") / 1048576 - 1)) "
                          "count=1 conv=notrunc status=none";
    const char* append = "head -c 1048576 /dev/urandom >> \"$0\"";
    const char* append_time_back =
        "t=$(stat -c %Y \"$0\") && head -c 1048576 /dev/urandom >> \"$0\" && touch -m -d @$t \"$0\"";
    struct Case {
        const char* name;
        bool cut;
        std::vector<core::CopyItem> picked;
        /// The file that changes, below the share.
        const char* changes;
        const char* change;
        std::uintmax_t size_after;
        const char* text;
        std::set<std::string> refused;
    };
    constexpr std::uintmax_t size = 160U * 1024 * 1024;
    constexpr std::uintmax_t grown = size + 1024 * 1024;
    const std::vector<core::CopyItem> picked_file{{"a.txt", false}, {"grow.bin", false}, {"z.txt", false}};
    const std::vector<core::CopyItem> picked_folder{{"a.txt", false}, {"Docs", true}, {"z.txt", false}};
    const Case cases[] = {
        {"a copy of the picked file rewritten in place",
            false,
            picked_file,
            "grow.bin",
            rewrite,
            size,
            "Pasted 2 items. \"grow.bin\" changed while it was being copied.",
            {"grow.bin"}},
        {"a copy of the picked file appended to",
            false,
            picked_file,
            "grow.bin",
            append,
            grown,
            "Pasted 2 items. \"grow.bin\" changed while it was being copied.",
            {"grow.bin"}},
        {"a copy of the picked file appended to with its last write put back",
            false,
            picked_file,
            "grow.bin",
            append_time_back,
            grown,
            "Pasted 2 items. \"grow.bin\" changed while it was being copied.",
            {"grow.bin"}},
        {"a copy of a folder of 20 others that holds it, rewritten in place",
            false,
            picked_folder,
            "Docs/grow.bin",
            rewrite,
            size,
            "Pasted 2 items. \"Docs/grow.bin\" changed while it was being copied.",
            {"Docs"}},
        {"a move of the picked file appended to with its last write put back",
            true,
            picked_file,
            "grow.bin",
            append_time_back,
            grown,
            "Moved 2 items. \"grow.bin\" changed while it was being copied.",
            {"grow.bin"}},
        {"a move of a folder of 20 others that holds it, rewritten in place",
            true,
            picked_folder,
            "Docs/grow.bin",
            rewrite,
            size,
            "Moved 2 items. \"Docs/grow.bin\" changed while it was being copied.",
            {"Docs"}},
    };
    const fs::path local = m_local / "here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(m_local);
        fs::create_directories(local);
        const fs::path source = public_folder();
        test::write_text_file(source / "a.txt", "the first picked item");
        test::write_text_file(source / "z.txt", "the last picked item");
        for (int i = 0; i < 20; ++i)
            test::write_text_file(source / "Docs" / ("f" + std::to_string(i) + ".txt"), std::string(1000 + i, 'd'));
        test::write_big_file(source / c.changes, size / (1024 * 1024));
        const test::ProgramResult aged =
            test::run_program("/bin/sh", {"-c", set_old_time, (source / c.changes).string()});
        ASSERT_TRUE(aged.finished && aged.exit_code == 0) << aged.err;
        test::open_to_everyone(source);
        const EdgeSums before = test::tree_checksums(source);

        std::atomic<bool> ended{false};
        core::PasteResult result;
        std::thread paste([&] {
            result = run_edge_paste(*m_ops, {edges_public, c.picked, {}, local, {}, c.cut});
            ended = true;
        });
        // Once some of it came, another program changes it on the server.
        const bool under_way = test::wait_until(
            [&] {
                std::vector<fs::path> here = test::work_folders_of(::getpid());
                here.push_back(m_local);
                return ended || holds_file_of(here, 1024 * 1024);
            },
            std::chrono::minutes(2));
        const bool changed_under_way = under_way && !ended;
        const test::ProgramResult changed =
            test::run_program("/bin/sh", {"-c", c.change, (source / c.changes).string()});
        paste.join();
        ASSERT_TRUE(changed_under_way) << "the file changed while it came down: " << result.outcome.text;
        ASSERT_TRUE(changed.finished && changed.exit_code == 0) << changed.err;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went;
        EdgeSums stayed;
        for (const auto& [name, sum] : before) {
            const std::string top = name.substr(0, name.find('/'));
            const bool picked = std::any_of(c.picked.begin(), c.picked.end(), [&top](const core::CopyItem& item) {
                return item.name == top;
            });
            (c.refused.contains(top) || !picked ? stayed : went)[name] = sum;
        }
        EdgeSums went_here{{"here", "/"}};
        for (const auto& [name, sum] : went)
            went_here["here/" + name] = sum;
        EXPECT_EQ(test::tree_checksums(m_local), went_here)
            << "every other item arrived whole, and nothing of the one that changed under any name";
        EXPECT_FALSE(holds_file_of(test::work_folders_of(::getpid()), 1024 * 1024)) << "nor in a work folder";
        EdgeSums after = test::tree_checksums(source);
        EXPECT_EQ(fs::file_size(source / c.changes), c.size_after) << "the server holds it as it became";
        EXPECT_NE(after.at(c.changes), before.at(c.changes));
        after.erase(c.changes);
        EdgeSums expected = c.cut ? stayed : before;
        expected.erase(c.changes);
        EXPECT_EQ(after, expected) << "a copy leaves its source as it was; a move keeps the refused item there";
    }
}

// A 100 MB file that another program cuts to 10 MB on the server while it comes down, between two small picked
// files, over the bench's loopback or a slowed link, copied or moved, stays behind named with what became of it,
// and the small files arrive whole: nothing of it is left here under any name, the server keeps it as it became,
// and a move keeps it there.
TEST_F(SambaCopyEdgesInside, AFileCutShortOnTheServerWhileItComesDownIsNamedAndTheOtherItemsGo)
{
    struct Case {
        const char* name;
        bool cut;
        bool slowed;
        const char* text;
    };
    const Case cases[] = {
        {"a copy", false, false, "Pasted 2 items. \"big.bin\" changed while it was being copied."},
        {"a copy over a slowed link", false, true, "Pasted 2 items. \"big.bin\" changed while it was being copied."},
        {"a move over a slowed link", true, true, "Moved 2 items. \"big.bin\" changed while it was being copied."},
    };
    const std::vector<core::CopyItem> picked{{"a.txt", false}, {"big.bin", false}, {"z.txt", false}};
    constexpr std::uintmax_t cut_to = 10U * 1024 * 1024;
    const fs::path local = m_local / "here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(m_local);
        fs::create_directories(local);
        const fs::path source = public_folder();
        test::write_text_file(source / "a.txt", "the first picked item");
        test::write_text_file(source / "z.txt", "the last picked item");
        test::write_big_file(source / "big.bin", 100);
        test::open_to_everyone(source);
        const EdgeSums before = test::tree_checksums(source);

        std::optional<test::SlowedLoopback> link;
        if (c.slowed) {
            link.emplace();
            ASSERT_TRUE(link->made()) << "the link is slowed";
        }
        std::atomic<bool> ended{false};
        core::PasteResult result;
        std::thread paste([&] {
            result = run_edge_paste(*m_ops, {edges_public, picked, {}, local, {}, c.cut});
            ended = true;
        });
        // Once some of it came, another program cuts it short on the server.
        const bool under_way = test::wait_until(
            [&] {
                std::vector<fs::path> here = test::work_folders_of(::getpid());
                here.push_back(m_local);
                return ended || holds_file_of(here, 1024 * 1024);
            },
            std::chrono::minutes(2));
        const bool cut_under_way = under_way && !ended;
        const test::ProgramResult cut_short = test::run_program("/bin/sh",
            {"-c", "truncate -s " + std::to_string(cut_to) + " \"$0\"", (source / "big.bin").string()});
        paste.join();
        link.reset();
        ASSERT_TRUE(cut_under_way) << "the file was cut short while it came down: " << result.outcome.text;
        ASSERT_TRUE(cut_short.finished && cut_short.exit_code == 0) << cut_short.err;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went_here{{"here", "/"}};
        for (const char* name : {"a.txt", "z.txt"})
            went_here["here/" + std::string(name)] = before.at(name);
        EXPECT_EQ(test::tree_checksums(m_local), went_here)
            << "the small files arrived whole, and nothing of the one cut short under any name";
        EXPECT_FALSE(holds_file_of(test::work_folders_of(::getpid()), 1024 * 1024)) << "nor in a work folder";
        EdgeSums after = test::tree_checksums(source);
        EXPECT_EQ(fs::file_size(source / "big.bin"), cut_to) << "the server holds it as it became";
        EXPECT_NE(after.at("big.bin"), before.at("big.bin"));
        after.erase("big.bin");
        EdgeSums expected = before;
        expected.erase("big.bin");
        if (c.cut) {
            expected.erase("a.txt");
            expected.erase("z.txt");
        }
        EXPECT_EQ(after, expected) << "a copy leaves its source as it was; a move keeps only the refused file there";
    }
}

// smbclient lists times to the second. A 160 MiB file written just past the start of a second, picked at once and
// rewritten at its size (its first and last MiB) by another program as soon as some of it came down, is never called
// copied with bytes of both versions: a copy names it, nothing of it is left here under any name, and a move leaves it
// on the server as it became, whatever second its rewrite fell in.
TEST_F(SambaCopyEdgesInside, AFileRewrittenAtItsSizeInTheSecondItWasWrittenIsNeverCopiedMixed)
{
    const char* rewrite = "dd if=/dev/urandom of=\"$0\" bs=1048576 count=1 conv=notrunc status=none && "
                          "dd if=/dev/urandom of=\"$0\" bs=1048576 seek=$(($(stat -c %s \"$0\") / 1048576 - 1)) "
                          "count=1 conv=notrunc status=none";
    struct Case {
        const char* name;
        bool cut;
        const char* text;
    };
    const Case cases[] = {
        {"a copy", false, "Pasted 2 items. \"grow.bin\" changed while it was being copied."},
        {"a move", true, "Moved 2 items. \"grow.bin\" changed while it was being copied."},
    };
    constexpr std::uintmax_t size = 160U * 1024 * 1024;
    const std::vector<core::CopyItem> picked{{"a.txt", false}, {"grow.bin", false}, {"z.txt", false}};
    const fs::path local = m_local / "here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(m_local);
        fs::create_directories(local);
        const fs::path source = public_folder();
        test::write_text_file(source / "a.txt", "the first picked item");
        test::write_text_file(source / "z.txt", "the last picked item");
        test::write_big_file(source / "grow.bin", size / (1024 * 1024));
        test::open_to_everyone(source);
        const EdgeSums before = test::tree_checksums(source);
        // Just past the start of a second (the server's clock is this one's), its last write and that of the others,
        // and the paste at once.
        ASSERT_TRUE(test::wait_until(
            [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                return now - std::chrono::floor<std::chrono::seconds>(now) < 100ms;
            },
            3s));
        for (const char* name : {"a.txt", "z.txt", "grow.bin"})
            fs::last_write_time(source / name, fs::file_time_type::clock::now());

        std::atomic<bool> ended{false};
        core::PasteResult result;
        std::thread paste([&] {
            result = run_edge_paste(*m_ops, {edges_public, picked, {}, local, {}, c.cut});
            ended = true;
        });
        const bool under_way = test::wait_until(
            [&] {
                std::vector<fs::path> here = test::work_folders_of(::getpid());
                here.push_back(m_local);
                return ended || holds_file_of(here, 1024 * 1024);
            },
            std::chrono::minutes(2));
        const bool changed_under_way = under_way && !ended;
        const test::ProgramResult changed =
            test::run_program("/bin/sh", {"-c", rewrite, (source / "grow.bin").string()});
        paste.join();
        ASSERT_TRUE(changed_under_way) << "the file changed while it came down: " << result.outcome.text;
        ASSERT_TRUE(changed.finished && changed.exit_code == 0) << changed.err;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went_here{{"here", "/"}};
        for (const char* name : {"a.txt", "z.txt"})
            went_here["here/" + std::string(name)] = before.at(name);
        EXPECT_EQ(test::tree_checksums(m_local), went_here)
            << "the other picked items arrived whole, and nothing of the one that changed under any name";
        EXPECT_FALSE(holds_file_of(test::work_folders_of(::getpid()), 1024 * 1024)) << "nor in a work folder";
        const EdgeSums after = test::tree_checksums(source);
        ASSERT_TRUE(after.contains("grow.bin")) << "the server keeps it";
        EXPECT_EQ(fs::file_size(source / "grow.bin"), size);
        EXPECT_NE(after.at("grow.bin"), before.at("grow.bin")) << "as it became";
        EXPECT_EQ(after.contains("a.txt"), !c.cut) << "a move takes what arrived";
    }
}

/// The real operations, with a cue run once at the first progress report of an upload's batch: what another program
/// does to the local items while smbclient sends them.
class CuedUploads : public core::RemoteFileOps
{
public:
    CuedUploads(core::RemoteFileOps& real, std::function<void()> cue)
        : m_real(real)
        , m_cue(std::move(cue))
    {
    }

    core::Result<std::vector<core::FolderItem>> list(const core::RemoteFolder& folder) override
    {
        return m_real.list(folder);
    }
    core::Result<std::vector<core::FolderItem>> list_with_own_parts(const core::RemoteFolder& folder) override
    {
        return m_real.list_with_own_parts(folder);
    }
    core::Result<core::Done> fetch(const core::RemoteFolder& folder,
        const std::string& name,
        const fs::path& local_target,
        const core::TransferProgress& progress) override
    {
        return m_real.fetch(folder, name, local_target, progress);
    }
    core::Result<core::Done> put(const fs::path& local_source,
        const core::RemoteFolder& folder,
        const std::string& name,
        const core::TransferProgress& progress) override
    {
        return m_real.put(local_source, folder, name, progress);
    }
    core::Result<core::Done> remove(const core::RemoteFolder& folder, const std::string& name, bool is_folder) override
    {
        return m_real.remove(folder, name, is_folder);
    }
    core::Result<core::Done> remove_empty_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        return m_real.remove_empty_folder(folder, name);
    }
    core::Result<core::Done> make_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        return m_real.make_folder(folder, name);
    }
    core::Result<core::Done>
    rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        return m_real.rename(folder, from, to);
    }
    std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
        const core::RemoteFolder& folder,
        const core::BatchProgress& progress) override
    {
        const core::BatchProgress cued = [this, &progress](std::size_t index, std::uint64_t bytes) {
            if (!m_cued) {
                m_cued = true;
                m_cue();
            }
            if (progress)
                progress(index, bytes);
        };
        return m_real.put_files(files, folder, cued);
    }
    std::vector<core::Result<core::Done>> rename_all(const core::RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_real.rename_all(folder, renames);
    }
    std::function<std::vector<core::Result<core::Done>>()> start_rename_all(const core::RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_real.start_rename_all(folder, renames);
    }
    std::vector<core::Result<core::Done>> rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_real.rename_all_out_of(folder, inside, renames);
    }
    std::function<std::vector<core::Result<core::Done>>()> start_rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_real.start_rename_all_out_of(folder, inside, renames);
    }
    std::vector<core::Result<core::Done>> remove_files(const core::RemoteFolder& folder,
        const std::vector<std::string>& names,
        std::uint64_t bytes = 0) override
    {
        return m_real.remove_files(folder, names, bytes);
    }

    [[nodiscard]] bool cued() const
    {
        return m_cued;
    }

private:
    core::RemoteFileOps& m_real;
    std::function<void()> m_cue;
    bool m_cued = false;
};

/// The real operations, with one local file put aside for as long as a batch that sends it runs: it is gone as its
/// sending opens it, and back by the time anything looks again.
class AsideWhileSent : public CuedUploads
{
public:
    AsideWhileSent(core::RemoteFileOps& real, fs::path file, fs::path aside)
        : CuedUploads(real, [] {})
        , m_file(std::move(file))
        , m_aside(std::move(aside))
    {
    }

    std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
        const core::RemoteFolder& folder,
        const core::BatchProgress& progress) override
    {
        const bool sends_it = std::any_of(files.begin(), files.end(), [this](const core::FileToSend& file) {
            return file.source.filename() == m_file.filename();
        });
        std::error_code error;
        if (sends_it) {
            fs::rename(m_file, m_aside, error);
            m_put_aside = m_put_aside || !error;
        }
        auto results = CuedUploads::put_files(files, folder, progress);
        if (sends_it && !error)
            fs::rename(m_aside, m_file, error);
        return results;
    }

    [[nodiscard]] bool put_aside() const
    {
        return m_put_aside;
    }

private:
    fs::path m_file;
    fs::path m_aside;
    bool m_put_aside = false;
};

// A file that another program removes and puts back while it goes up, picked or inside a folder of 20 other files,
// copied or moved, stays behind named as no longer there, and the other picked items arrive whole: nothing of it (nor
// of its folder) is left on the server, and the local items are as they were, but for what a move took.
TEST_F(SambaCopyEdgesInside, AFileGoneForAMomentWhileItGoesUpIsNamedAndTheOtherItemsGo)
{
    struct Case {
        const char* name;
        bool cut;
        std::vector<core::CopyItem> picked;
        const char* back;
        const char* text;
        std::set<std::string> refused;
    };
    const Case cases[] = {
        {"a copy of the picked file",
            false,
            {{"a.txt", false}, {"back.txt", false}, {"z.txt", false}},
            "back.txt",
            "Pasted 2 items. \"back.txt\" is no longer there.",
            {"back.txt"}},
        {"a copy of a folder of 20 others that holds it",
            false,
            {{"a.txt", false}, {"Docs", true}, {"z.txt", false}},
            "Docs/back.txt",
            "Pasted 2 items. \"Docs/back.txt\" is no longer there.",
            {"Docs"}},
        {"a move of a folder of 20 others that holds it",
            true,
            {{"a.txt", false}, {"Docs", true}, {"z.txt", false}},
            "Docs/back.txt",
            "Moved 2 items. \"Docs/back.txt\" is no longer there.",
            {"Docs"}},
    };
    const fs::path local = m_local / "here";
    const core::RemoteFolder into_folder{SambaBench::address, "Public", {"into"}, std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(local);
        fs::create_directories(public_folder() / "into");
        test::write_text_file(local / "a.txt", "the first picked item");
        test::write_text_file(local / "z.txt", "the last picked item");
        for (int i = 0; i < 20; ++i)
            test::write_text_file(local / "Docs" / ("f" + std::to_string(i) + ".txt"), std::string(1000 + i, 'd'));
        test::write_text_file(local / c.back, "gone for a moment");
        test::open_to_everyone(public_folder());
        const EdgeSums before = test::tree_checksums(local);

        AsideWhileSent ops(*m_ops, local / c.back, m_local / "aside");
        const core::PasteResult result = run_edge_paste(ops, {local, c.picked, {}, into_folder, {}, c.cut});
        ASSERT_TRUE(ops.put_aside()) << "it was gone as it went: " << result.outcome.text;
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went;
        EdgeSums stayed;
        for (const auto& [name, sum] : before) {
            const std::string top = name.substr(0, name.find('/'));
            const bool picked = std::any_of(c.picked.begin(), c.picked.end(), [&top](const core::CopyItem& item) {
                return item.name == top;
            });
            (c.refused.contains(top) || !picked ? stayed : went)[name] = sum;
        }
        EXPECT_EQ(test::tree_checksums(public_folder() / "into"), went)
            << "every other item arrived whole, and nothing of the refused one";
        for (const auto& [name, sum] : test::tree_checksums(public_folder()))
            EXPECT_EQ(name.find(".zorvik-"), std::string::npos) << name << " is left on the server";
        EXPECT_EQ(test::tree_checksums(local), c.cut ? stayed : before)
            << "a copy leaves its source as it was; a move keeps the refused item whole";
    }
}

/// Whether this process, or a program it started, holds a descriptor of a file below `folder`.
bool held_below(const fs::path& folder)
{
    std::vector<fs::path> processes{"/proc/self"};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto closing = line.rfind(')');
        if (closing == std::string::npos)
            continue;
        std::istringstream rest(line.substr(closing + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid())
            processes.push_back(entry.path());
    }
    const std::string below = folder.string() + "/";
    for (const fs::path& process : processes) {
        for (const auto& descriptor : fs::directory_iterator(process / "fd", error)) {
            std::error_code link_error;
            if (fs::read_symlink(descriptor.path(), link_error).string().starts_with(below))
                return true;
        }
    }
    return false;
}

// While smbclient sends a folder's files, or picked files, another program puts a folder aside for a link to a
// folder outside, puts files aside for a pipe, rewrites one in place at its size, or appends to one and puts its
// last-write time back. What arrives is what was looked at: nothing from outside, a file opened before it was put
// aside arrives as it was, one put aside before it was opened is refused by name at once, and one that changed is
// refused by name with nothing of it left on the server. Afterwards no descriptor of a local file is left open here
// or in smbclient.
TEST_F(SambaCopyEdgesInside, WhatGoesUpIsWhatWasLookedAt)
{
    enum class Change { FolderToLink, FilesToPipes, Rewritten, AppendedTimeBack };
    struct Case {
        const char* name;
        Change change;
        bool in_folder;
        std::string text;
        std::set<std::string> refused;
    };
    const Case cases[] = {
        {"a folder swapped for a link while its files go", Change::FolderToLink, true, "Pasted 1 item.", {}},
        {"files swapped for pipes, one opened before and one after",
            Change::FilesToPipes,
            false,
            "Pasted 99 items. \"p090.txt\" could not be read.",
            {"p090.txt"}},
        {"a file rewritten in place at its size",
            Change::Rewritten,
            false,
            "Pasted 99 items. \"p001.txt\" changed while it was being copied.",
            {"p001.txt"}},
        {"a file appended to with its last-write time put back",
            Change::AppendedTimeBack,
            false,
            "Pasted 99 items. \"p001.txt\" changed while it was being copied.",
            {"p001.txt"}},
    };
    const fs::path local = m_local / "here";
    const fs::path outside = m_local / "outside";
    const fs::path aside = m_local / "aside";
    const core::RemoteFolder into_folder{SambaBench::address, "Public", {"into"}, std::nullopt};
    // A pipe that smbclient opened would hold it until the answer limit, which then fails the copy.
    core::SmbclientFileOps real(core::JobControl{}, std::chrono::seconds(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_public();
        for (const fs::path& place : {local, outside, aside}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        fs::create_directories(public_folder() / "into");
        const fs::path files = c.in_folder ? local / "Docs" : local;
        std::vector<core::CopyItem> picked;
        for (int i = 0; i < 100; ++i) {
            const std::string name = (i < 10 ? "p00" : "p0") + std::to_string(i) + ".txt";
            test::write_text_file(files / name, std::string(4000 + i, static_cast<char>('a' + i % 26)));
            test::write_text_file(outside / name, "outside " + name);
            if (!c.in_folder)
                picked.push_back({name, false});
        }
        if (c.in_folder)
            picked.push_back({"Docs", true});
        // A change any time later shows in the last-write time, however coarse its clock.
        const timespec long_ago[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (files / "p001.txt").c_str(), long_ago, 0), 0);
        test::open_to_everyone(public_folder());
        const EdgeSums before = test::tree_checksums(local);

        const auto change = [&] {
            switch (c.change) {
            case Change::FolderToLink:
                fs::rename(local / "Docs", aside / "Docs");
                fs::create_directory_symlink(outside, local / "Docs");
                break;
            case Change::FilesToPipes:
                // p005 was opened with the first files, p090 is opened later.
                for (const char* name : {"p005.txt", "p090.txt"}) {
                    fs::rename(files / name, aside / name);
                    ASSERT_EQ(::mkfifo((files / name).c_str(), 0600), 0);
                }
                break;
            case Change::Rewritten: {
                std::fstream rewrite(files / "p001.txt", std::ios::binary | std::ios::in | std::ios::out);
                rewrite << "rewritten in place";
                break;
            }
            case Change::AppendedTimeBack: {
                struct stat info {
                };
                ASSERT_EQ(::stat((files / "p001.txt").c_str(), &info), 0);
                std::ofstream(files / "p001.txt", std::ios::binary | std::ios::app) << "written meanwhile";
                const timespec back[2] = {{0, UTIME_OMIT}, info.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, (files / "p001.txt").c_str(), back, 0), 0);
                break;
            }
            }
        };
        CuedUploads cued(real, change);
        const core::PasteResult result = run_edge_paste(cued, {local, picked, {}, into_folder, {}, false});
        EXPECT_TRUE(cued.cued()) << "the change came while the files went";
        EXPECT_TRUE(result.outcome.succeeded) << result.outcome.text;
        EXPECT_EQ(result.outcome.text, c.text);

        EdgeSums went;
        for (const auto& [name, sum] : before) {
            if (!c.refused.contains(name))
                went[name] = sum;
        }
        EXPECT_EQ(test::tree_checksums(public_folder() / "into"), went)
            << "what arrived is what was looked at, and nothing from outside or of a refused file";
        for (const auto& [name, sum] : test::tree_checksums(public_folder()))
            EXPECT_EQ(name.find(".zorvik-"), std::string::npos) << name << " is left on the server";
        EXPECT_FALSE(held_below(local)) << "no descriptor of a local file is left open";
        EXPECT_FALSE(held_below(aside)) << "no descriptor of a file put aside is left open";
    }
}

// A folder's many small files come down in batches, each shared by two conversations; when this computer's disk fills
// in the middle, the copy or move stops naming this computer, the source stays whole, and no file arrives short.
TEST_F(SambaCopyEdgesInside, ABatchDownloadThatFillsThisComputersDiskNamesThisComputer)
{
    const fs::path small = m_local / "small";
    fs::create_directories(small);
    ASSERT_EQ(::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=3m"), 0);
    {
        // Work folders, wherever they are made, fill the same small disk as the destination.
        const test::ScopedEnv full_temporary("TMPDIR", small.string());
        const test::ScopedEnv full_cache("XDG_CACHE_HOME", (small / "cache").string());
        for (int i = 0; i < 40; ++i) {
            std::string bytes(200 * 1024, '\0');
            for (std::size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<char>((b * 7 + static_cast<std::size_t>(i) * 13 + b / 1024) & 0xff);
            test::write_text_file(public_folder() / "F" / ("part " + std::to_string(i) + ".bin"), bytes);
        }
        test::open_to_everyone(public_folder());
        const EdgeSums before = test::tree_checksums(public_folder());
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(cut ? "a move" : "a copy");
            const fs::path to = small / "to";
            fs::remove_all(to);
            fs::create_directories(to);
            const core::PasteResult result = run_edge_paste(*m_ops, {edges_public, {{"F", true}}, {}, to, {}, cut});
            EXPECT_FALSE(result.outcome.succeeded);
            EXPECT_EQ(result.outcome.text, "This computer has no room left.");
            EXPECT_EQ(test::tree_checksums(public_folder()), before) << "the source stays whole";
            for (const auto& [name, sum] : test::tree_checksums(to)) {
                SCOPED_TRACE(name);
                EXPECT_FALSE(fs::path(name).filename().string().starts_with(".zorvik-")) << "no part is left";
                const auto found = before.find(name);
                ASSERT_NE(found, before.end()) << "only the folder's own files";
                EXPECT_EQ(sum, found->second) << "whole, or not there";
            }
        }
    }
    EXPECT_EQ(::umount2(small.c_str(), MNT_DETACH), 0);
}

} // namespace
