#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/upload_parts.h"
#include "local_remote.h"
#include "support/deadline_worker.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace share_copy_test
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::ClashAnswer;
using core::CopyItem;

std::string read_copied(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

/// Whether this process holds a file open in `folder`: a copy's new file, named or not yet.
bool file_open_in(const fs::path& folder)
{
    const std::string inside = fs::weakly_canonical(folder).string() + "/";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.string().starts_with(inside))
            return true;
    }
    return false;
}

class ShareCopy : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-copy-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "here" / "from");
        fs::create_directories(m_root / "here" / "to");
        fs::create_directories(m_root / "remote" / "10.0.0.5" / "Public");
        m_remote = std::make_unique<test::LocalRemote>(m_root / "remote");
    }
    void TearDown() override
    {
        // The parts this program recorded as left on the stand-in computer are gone with it.
        for (const core::LeftPart& part : core::LeftParts::shared().all()) {
            if (part.folder.address == "10.0.0.5")
                core::LeftParts::shared().forget(part.folder, part.name);
        }
        fs::remove_all(m_root);
    }

    [[nodiscard]] fs::path from() const
    {
        return m_root / "here" / "from";
    }
    [[nodiscard]] fs::path to() const
    {
        return m_root / "here" / "to";
    }
    [[nodiscard]] core::RemoteFolder share(std::vector<std::string> folders = {}) const
    {
        return {"10.0.0.5", "Public", std::move(folders), std::nullopt};
    }
    [[nodiscard]] fs::path share_path() const
    {
        return m_root / "remote" / "10.0.0.5" / "Public";
    }
    /// A copy for a job of a transfer list.
    core::CopiedCount copy(const core::TransferContext& transfer,
        const core::CopyPlace& source,
        const std::vector<CopyItem>& items,
        const core::CopyPlace& destination,
        const core::ClashAnswers& answers = {},
        core::CopyVerb verb = core::CopyVerb::Copy)
    {
        m_remote->control = transfer.control();
        return core::copy_items(transfer, *m_remote, source, items, destination, answers, verb);
    }
    /// A copy outside any transfer list.
    core::CopiedCount copy(const core::CopyPlace& source,
        const std::vector<CopyItem>& items,
        const core::CopyPlace& destination,
        const core::ClashAnswers& answers = {},
        core::CopyVerb verb = core::CopyVerb::Copy)
    {
        return copy({}, source, items, destination, answers, verb);
    }

    fs::path m_root;
    std::unique_ptr<test::LocalRemote> m_remote;
};

TEST_F(ShareCopy, NameClashesBetweenFoldersOfThisComputer)
{
    write(from() / "a.txt", "new");
    write(from() / "photos" / "one.jpg", "new one");
    write(from() / "photos" / "two.jpg", "new two");
    write(from() / "report", "a file named like a folder");
    struct Case {
        const char* name;
        std::vector<CopyItem> items;
        core::ClashAnswers answers;
        std::set<std::string> expected_names;
        std::size_t count;
    };
    const Case cases[] = {
        {"keep both", {{"a.txt", false}}, {}, {"a.txt", "a (copy).txt", "photos", "report"}, 1},
        {"keep both again",
            {{"a.txt", false}},
            {{"a.txt", ClashAnswer::KeepBoth}},
            {"a.txt", "a (copy).txt", "a (copy 2).txt", "photos", "report"},
            1},
        {"skip",
            {{"a.txt", false}},
            {{"a.txt", ClashAnswer::Skip}},
            {"a.txt", "a (copy).txt", "a (copy 2).txt", "photos", "report"},
            0},
        {"a file never replaces a folder",
            {{"report", false}},
            {{"report", ClashAnswer::Replace}},
            {"a.txt", "a (copy).txt", "a (copy 2).txt", "photos", "report", "report (copy)"},
            1},
    };
    write(to() / "a.txt", "old");
    write(to() / "photos" / "one.jpg", "old one");
    write(to() / "photos" / "three.jpg", "old three");
    fs::create_directories(to() / "report");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copied = copy(from(), c.items, to(), c.answers);
        ASSERT_TRUE(copied.ok()) << copied.error;
        EXPECT_EQ(copied.value->count, c.count);
        EXPECT_EQ(names_in(to()), c.expected_names);
    }
    EXPECT_EQ(read_copied(to() / "a.txt"), "old");
    EXPECT_EQ(read_copied(to() / "a (copy).txt"), "new");

    const auto replaced = copy(from(),
        {{"a.txt", false}, {"photos", true}},
        to(),
        {{"a.txt", ClashAnswer::Replace}, {"photos", ClashAnswer::Replace}});
    ASSERT_TRUE(replaced.ok()) << replaced.error;
    EXPECT_EQ(read_copied(to() / "a.txt"), "new");
    EXPECT_EQ(names_in(to() / "photos"), (std::set<std::string>{"one.jpg", "two.jpg", "three.jpg"}))
        << "replacing a folder merges it";
    EXPECT_EQ(read_copied(to() / "photos" / "one.jpg"), "new one");
    EXPECT_EQ(read_copied(to() / "photos" / "three.jpg"), "old three");

    const auto same = copy(from(),
        {{"a.txt", false}, {"photos", true}},
        from(),
        {{"a.txt", ClashAnswer::Replace}, {"photos", ClashAnswer::Skip}});
    ASSERT_TRUE(same.ok()) << same.error;
    EXPECT_EQ(same.value->count, 2U) << "into its own folder every item gets a new name, whatever the answers";
    EXPECT_EQ(names_in(from()), (std::set<std::string>{"a.txt", "a (copy).txt", "photos", "photos (copy)", "report"}));
}

TEST_F(ShareCopy, AFolderIsNeverPutInsideItself)
{
    write(from() / "photos" / "inner" / "x.jpg", "x");
    fs::create_directory_symlink(from() / "photos" / "inner", to() / "alias of inner");
    fs::create_directories(share_path() / "Photos" / "Inner");
    struct Case {
        const char* name;
        core::CopyPlace source;
        core::CopyPlace destination;
        core::CopyVerb verb;
        const char* sentence;
    };
    const Case cases[] = {
        {"into itself", from(), from() / "photos", core::CopyVerb::Copy, "A folder cannot be copied into itself."},
        {"into a folder below it",
            from(),
            from() / "photos" / "inner",
            core::CopyVerb::Copy,
            "A folder cannot be copied into itself."},
        {"a move says so",
            from(),
            from() / "photos" / "inner",
            core::CopyVerb::Move,
            "A folder cannot be moved into itself."},
        {"through a link to a folder below it",
            from(),
            to() / "alias of inner",
            core::CopyVerb::Copy,
            "A folder cannot be copied into itself."},
        {"on another computer, in any letter case",
            share(),
            share({"photos", "inner"}),
            core::CopyVerb::Move,
            "A folder cannot be moved into itself."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string item = std::holds_alternative<fs::path>(c.source) ? "photos" : "Photos";
        const auto copied = copy(c.source, {{item, true}}, c.destination, {}, c.verb);
        EXPECT_FALSE(copied.ok());
        EXPECT_EQ(copied.error, c.sentence);
    }
    EXPECT_EQ(names_in(from() / "photos" / "inner"), (std::set<std::string>{"x.jpg"}));
}

TEST_F(ShareCopy, ACancelLeavesNoPartialFileAndKeepsTheOldOne)
{
    write(from() / "big.bin", std::string(6 * 1024 * 1024, 'n'));
    write(to() / "big.bin", "old contents");
    struct Case {
        const char* name;
        core::ClashAnswers answers;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"a new copy", {{"big.bin", ClashAnswer::KeepBoth}}, {"big.bin"}},
        {"a replacing copy", {{"big.bin", ClashAnswer::Replace}}, {"big.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer("copy");
        std::string sentence;
        // A copy that hangs fails this test: the deadline unpauses and cancels it, and it is then waited for.
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    // Paused, the copy waits at its first chunk with its new file open; the cancel comes there.
                    list.set_transfer_paused(id, true);
                    auto copied = copy(transfer, from(), {{"big.bin", false}}, to(), c.answers);
                    sentence = copied.error;
                    return core::TransferOutcome{copied.ok(), copied.error};
                });
            },
            [&] {
                list.set_transfer_paused(id, false);
                list.cancel_transfer(id);
            });
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (!file_open_in(to()) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(file_open_in(to())) << "the copy has begun its file";
        list.cancel_transfer(id);
        EXPECT_TRUE(worker.join_within(test::hang_limit));
        EXPECT_EQ(sentence, "Cancelled.");
        EXPECT_EQ(names_in(to()), c.left) << "no partial or temporary file stays";
        EXPECT_EQ(read_copied(to() / "big.bin"), "old contents");
    }
}

// An upload that fails or is stopped half-way leaves its partial file under a temporary name on the other computer;
// that file is removed and never takes the real name, and a file it would replace stays.
TEST_F(ShareCopy, AFailedOrCancelledUploadLeavesNothingUnderARealName)
{
    write(from() / "big.bin", std::string(6 * 1024 * 1024, 'n'));
    struct Case {
        const char* name;
        bool cancel;
        bool replace;
        std::string sentence;
    };
    const Case cases[] = {
        {"a failed new upload", false, false, "That computer does not let you change this folder."},
        {"a failed replacing upload", false, true, "That computer does not let you change this folder."},
        {"a cancelled new upload", true, false, "Cancelled."},
        {"a cancelled replacing upload", true, true, "Cancelled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path());
        fs::create_directories(share_path());
        if (c.replace)
            write(share_path() / "big.bin", "old contents");
        const std::set<std::string> before = names_in(share_path());
        const core::ClashAnswers answers =
            c.replace ? core::ClashAnswers{{"big.bin", ClashAnswer::Replace}} : core::ClashAnswers{};
        m_remote->fail_puts = !c.cancel;
        core::TransferList list;
        const auto id = list.add_transfer("upload");
        std::string sentence;
        // A copy that hangs fails this test: the deadline unpauses and cancels it, and it is then waited for.
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    // Paused, the upload waits after its first chunk arrived; the cancel comes there.
                    if (c.cancel)
                        list.set_transfer_paused(id, true);
                    auto copied = copy(transfer, from(), {{"big.bin", false}}, share(), answers);
                    sentence = copied.error;
                    return core::TransferOutcome{copied.ok(), copied.error};
                });
            },
            [&] {
                list.set_transfer_paused(id, false);
                list.cancel_transfer(id);
            });
        if (c.cancel) {
            const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
            while (names_in(share_path()).size() == before.size() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            EXPECT_EQ(names_in(share_path()).size(), before.size() + 1) << "the partial upload is there";
            list.cancel_transfer(id);
        }
        EXPECT_TRUE(worker.join_within(test::hang_limit));
        m_remote->fail_puts = false;
        EXPECT_EQ(sentence, c.sentence);
        EXPECT_EQ(names_in(share_path()), before) << "nothing under the real name, no partial file left";
        if (c.replace) {
            EXPECT_EQ(read_copied(share_path() / "big.bin"), "old contents");
        }
    }
}

/// The files below `folder`, by their path inside it, with their contents.
std::map<std::string, std::string> files_below(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = read_copied(entry.path());
    }
    return files;
}

// A new folder goes up under a temporary name, its files under their own names inside, and takes its name only
// once every file in it arrived whole; after a failure or a cancel it keeps the files that arrived whole and no
// partial one, and nothing is left under a temporary name.
TEST_F(ShareCopy, ANewFolderGoesUpHiddenAndTakesItsNameWhenWhole)
{
    write(from() / "F" / "a.txt", "alpha");
    write(from() / "F" / "sub" / "b.txt", "beta");
    write(from() / "G" / "big.bin", std::string(6 * 1024 * 1024, 'g'));
    std::vector<std::string> sent;
    m_remote->on_put = [&](const std::string& name) {
        sent.push_back(name);
        EXPECT_FALSE(fs::exists(share_path() / "F")) << "the folder has no real name while it goes up";
    };
    const auto up = copy(from(), {{"F", true}}, share());
    ASSERT_TRUE(up.ok()) << up.error;
    m_remote->on_put = {};
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"a.txt", "b.txt"})) << "no file needs a rename of its own";
    EXPECT_EQ(files_below(share_path()),
        (std::map<std::string, std::string>{{"F/a.txt", "alpha"}, {"F/sub/b.txt", "beta"}}));
    EXPECT_EQ(names_in(share_path()), (std::set<std::string>{"F"}));

    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        fs::remove_all(share_path());
        fs::create_directories(share_path());
        m_remote->fail_puts = !cancel;
        core::TransferList list;
        const auto id = list.add_transfer("upload");
        std::string sentence;
        // A copy that hangs fails this test: the deadline unpauses and cancels it, and it is then waited for.
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    // Paused, the upload waits after its first chunk arrived; the cancel comes there.
                    if (cancel)
                        list.set_transfer_paused(id, true);
                    auto copied = copy(transfer, from(), {{"G", true}}, share());
                    sentence = copied.error;
                    return core::TransferOutcome{copied.ok(), copied.error};
                });
            },
            [&] {
                list.set_transfer_paused(id, false);
                list.cancel_transfer(id);
            });
        if (cancel) {
            const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
            while (files_below(share_path()).empty() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            list.cancel_transfer(id);
        }
        EXPECT_TRUE(worker.join_within(test::hang_limit));
        m_remote->fail_puts = false;
        EXPECT_EQ(sentence, cancel ? "Cancelled." : "That computer does not let you change this folder.");
        EXPECT_EQ(names_in(share_path()), (std::set<std::string>{"G"}));
        EXPECT_TRUE(files_below(share_path()).empty()) << "no partial file";
    }

    // A part that cannot be removed keeps the folder from ever taking its name.
    fs::remove_all(share_path());
    fs::create_directories(share_path());
    m_remote->fail_puts = true;
    m_remote->fail_removes = true;
    const auto stuck = copy(from(), {{"G", true}}, share());
    m_remote->fail_puts = false;
    m_remote->fail_removes = false;
    EXPECT_FALSE(stuck.ok());
    EXPECT_FALSE(fs::exists(share_path() / "G")) << "a partial file under a real name";
}

// A new folder takes its name with whole files only: one that arrived cut short, though reported sent, is removed
// first and the copy says so.
TEST_F(ShareCopy, ANewFolderTakesItsNameWithWholeFilesOnly)
{
    write(from() / "F" / "a.txt", "alpha");
    write(from() / "F" / "b.txt", "beta beta");
    m_remote->cut_short = [](const std::string& name) {
        return name == "b.txt";
    };
    const auto up = copy(from(), {{"F", true}}, share());
    EXPECT_FALSE(up.ok());
    EXPECT_EQ(up.error, "The file did not come across whole.");
    EXPECT_EQ(files_below(share_path()), (std::map<std::string, std::string>{{"F/a.txt", "alpha"}}))
        << "no short file under its own name";
    EXPECT_EQ(names_in(share_path()), (std::set<std::string>{"F"})) << "no part is left";
}

// A new folder whose files cannot be checked, because its hidden folder cannot be listed or a short file in it
// cannot be removed, never takes its name: it goes whole, and the copy fails.
TEST_F(ShareCopy, ANewFolderWhoseFilesCannotBeCheckedNeverTakesItsName)
{
    write(from() / "F" / "a.txt", "alpha");
    write(from() / "F" / "b.txt", "beta beta");
    struct Case {
        const char* name;
        std::function<void(test::LocalRemote&)> trouble;
        std::string sentence;
    };
    const Case cases[] = {
        {"its hidden folder cannot be listed",
            [](test::LocalRemote& remote) {
                remote.denied = [](const fs::path& path) {
                    return path.filename().string().starts_with(".zorvik-");
                };
            },
            test::LocalRemote::denied_text},
        {"a short file in it cannot be removed",
            [](test::LocalRemote& remote) {
                remote.cut_short = [](const std::string& name) {
                    return name == "b.txt";
                };
                remote.fail_remove = [](const std::string& name) {
                    return name == "b.txt";
                };
            },
            "The file did not come across whole."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path());
        fs::create_directories(share_path());
        c.trouble(*m_remote);
        const auto up = copy(from(), {{"F", true}}, share());
        m_remote->denied = {};
        m_remote->cut_short = {};
        m_remote->fail_remove = {};
        EXPECT_FALSE(up.ok());
        EXPECT_EQ(up.error, c.sentence);
        EXPECT_TRUE(names_in(share_path()).empty()) << "no folder under its name, no part left";
    }
}

// A part the server does not let go when its upload fails is kept, and the next paste into its folder removes it.
TEST_F(ShareCopy, APartTheServerHeldGoesAtTheNextPasteIntoItsFolder)
{
    write(from() / "big.bin", std::string(1024 * 1024, 'b'));
    write(from() / "G" / "c.txt", "gamma");
    write(from() / "other.txt", "other");
    struct Case {
        const char* name;
        CopyItem item;
    };
    const Case cases[] = {
        {"a file's part", {"big.bin", false}},
        {"a new folder's part", {"G", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path());
        fs::create_directories(share_path());
        m_remote->fail_puts = true;
        m_remote->fail_removes = true;
        const auto failed = copy(from(), {c.item}, share());
        m_remote->fail_puts = false;
        m_remote->fail_removes = false;
        EXPECT_FALSE(failed.ok());
        const std::set<std::string> left = names_in(share_path());
        ASSERT_EQ(left.size(), 1U) << "the server kept the part";
        EXPECT_TRUE(core::is_own_temporary_name(*left.begin())) << *left.begin();
        ASSERT_EQ(core::LeftParts::shared().in(share()).size(), 1U) << "the program records it";
        EXPECT_EQ(core::LeftParts::shared().in(share()).front().is_folder, c.item.is_folder);

        const auto next = copy(from(), {{"other.txt", false}}, share());
        ASSERT_TRUE(next.ok()) << next.error;
        EXPECT_EQ(names_in(share_path()), (std::set<std::string>{"other.txt"})) << "the left part went";
        EXPECT_TRUE(core::LeftParts::shared().in(share()).empty());
    }
}

// A stopped or failed upload's part is removed only once its job has ended, so its row says so at once: the removal
// may wait for a server that does not answer. It is removed before the job's worker is done.
TEST_F(ShareCopy, APartIsRemovedOnlyOnceItsJobHasEnded)
{
    write(from() / "big.bin", std::string(6 * 1024 * 1024, 'n'));
    write(from() / "G" / "big.bin", std::string(6 * 1024 * 1024, 'g'));
    struct Case {
        const char* name;
        CopyItem item;
        bool cancel;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"a cancelled upload", {"big.bin", false}, true, {}},
        {"a failed upload", {"big.bin", false}, false, {}},
        {"a cancelled new folder", {"G", true}, true, {"G"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path());
        fs::create_directories(share_path());
        core::TransferList list;
        const auto id = list.add_transfer("upload");
        std::vector<core::TransferState> at_removals;
        m_remote->on_remove = [&](const std::string&) {
            at_removals.push_back(list.job(id)->state);
        };
        m_remote->fail_puts = !c.cancel;
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    // Paused, the upload waits after its first chunk arrived; the cancel comes there.
                    if (c.cancel)
                        list.set_transfer_paused(id, true);
                    auto copied = copy(transfer, from(), {c.item}, share());
                    return core::TransferOutcome{copied.ok(), copied.error, copied.failure};
                });
            },
            [&] {
                list.set_transfer_paused(id, false);
                list.cancel_transfer(id);
            });
        if (c.cancel) {
            const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
            while (files_below(share_path()).empty() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            list.cancel_transfer(id);
        }
        EXPECT_TRUE(worker.join_within(test::hang_limit));
        m_remote->on_remove = {};
        m_remote->fail_puts = false;
        EXPECT_EQ(list.job(id)->state, c.cancel ? core::TransferState::Cancelled : core::TransferState::NotDone);
        ASSERT_FALSE(at_removals.empty()) << "the part was removed";
        for (const core::TransferState state : at_removals)
            EXPECT_NE(state, core::TransferState::Running) << "a removal before the job ended";
        EXPECT_EQ(names_in(share_path()), c.left) << "no part is left once the worker is done";
        EXPECT_TRUE(files_below(share_path()).empty()) << "no partial file";
    }
}

// A cancelled download ends its job before the files it fetched into its work folder are removed, which takes
// seconds for thousands of them; they are gone once the job's worker is done.
TEST_F(ShareCopy, ACancelledDownloadsWorkFolderGoesAfterItsJobEnded)
{
    const test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    for (int i = 0; i < 40; ++i)
        write(share_path() / "many" / ("file " + std::to_string(i) + ".txt"), std::string(1000, 'm'));
    // Every file that came down, wherever it lies: in a work folder, or in one inside the destination.
    const auto fetched_files = [&] {
        std::size_t count = 0;
        std::vector<fs::path> places{to(), m_root / "cache"};
        for (const fs::path& place : places) {
            std::error_code error;
            for (fs::recursive_directory_iterator it(place, error), end; !error && it != end; it.increment(error))
                count += it->is_regular_file() ? 1 : 0;
        }
        return count;
    };
    core::TransferList list;
    const auto id = list.add_transfer("download");
    int fetched = 0;
    m_remote->after_fetch = [&](const std::string&) {
        if (++fetched == 10)
            list.cancel_transfer(id);
    };
    std::optional<core::TransferState> state_then;
    std::size_t files_then = 0;
    test::DeadlineWorker worker(
        [&] {
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                // Runs first of the clean-ups: the job has ended, the work folder is still there.
                transfer.clean_up_after([&] {
                    state_then = list.job(id)->state;
                    files_then = fetched_files();
                });
                auto copied = copy(transfer, share(), {{"many", true}}, to());
                return core::TransferOutcome{copied.ok(), copied.error, copied.failure};
            });
        },
        [&] {
            list.cancel_transfer(id);
        });
    EXPECT_TRUE(worker.join_within(test::hang_limit));
    m_remote->after_fetch = {};
    EXPECT_EQ(state_then, core::TransferState::Cancelled);
    EXPECT_GE(files_then, 10U) << "the fetched files are removed after the job ended";
    EXPECT_EQ(fetched_files(), 0U) << "and they are gone once its worker is done";
    EXPECT_TRUE(names_in(to()).empty());
}

// A Cancel while a batch's renames are still under way beside the next batch (a server that stopped answering
// holds them) ends the job at once; the renames are waited for, and what did not arrive whole is removed, once it
// has ended. Whatever took its name is whole, and no part is left.
TEST_F(ShareCopy, ACancelDoesNotWaitForRenamesUnderWay)
{
    class HeldRenames : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
            const core::RemoteFolder& folder,
            const core::BatchProgress& progress) override
        {
            if (++m_batches == 2 && on_second_batch)
                on_second_batch();
            return LocalRemote::put_files(files, folder, progress);
        }
        std::function<std::vector<core::Result<core::Done>>()> start_rename_all(const core::RemoteFolder& folder,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            return [this, folder, renames] {
                held.wait_for(test::hang_limit);
                return rename_all(folder, renames);
            };
        }
        std::function<std::vector<core::Result<core::Done>>()> start_rename_all_out_of(const core::RemoteFolder& folder,
            const std::string& inside,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            return [this, folder, inside, renames] {
                held.wait_for(test::hang_limit);
                return rename_all_out_of(folder, inside, renames);
            };
        }
        std::function<void()> on_second_batch;
        std::shared_future<void> held;

    private:
        int m_batches = 0;
    };
    // Three batches.
    std::vector<CopyItem> picked;
    for (int i = 0; i < 1100; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        write(from() / name, std::string(50 + i, static_cast<char>('a' + i % 26)));
        picked.push_back({name, false});
    }
    fs::create_directories(share_path() / "up");
    std::promise<void> release;
    std::once_flag released;
    const auto let_go = [&] {
        std::call_once(released, [&] {
            release.set_value();
        });
    };
    HeldRenames remote(m_root / "remote");
    remote.held = release.get_future().share();
    core::TransferList list;
    const auto id = list.add_transfer("upload");
    remote.on_second_batch = [&] {
        list.cancel_transfer(id);
    };
    test::DeadlineWorker worker(
        [&] {
            (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                remote.control = transfer.control();
                auto copied =
                    core::copy_items(transfer, remote, from(), picked, share({"up"}), {}, core::CopyVerb::Copy);
                return core::TransferOutcome{copied.ok(), copied.error, copied.failure};
            });
        },
        let_go);
    const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
    while (list.job(id)->unfinished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(list.job(id)->message, "Cancelled.") << "the job ends while the renames are held";
    if (!list.job(id)->unfinished())
        let_go();
    EXPECT_TRUE(worker.join_within(test::hang_limit));
    std::size_t named = 0;
    for (const auto& [name, text] : files_below(share_path() / "up")) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(core::is_own_temporary_name(name)) << "a part is left";
        EXPECT_EQ(text, read_copied(from() / name)) << "whole under its own name";
        ++named;
    }
    EXPECT_EQ(named, 512U) << "the first batch took its names";
}

// Parts a killed run left, files and new folders with everything in them, go; this run's own parts stay.
TEST_F(ShareCopy, PartsOfAKilledRunAreRemovedFilesAndFolders)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string own = core::upload_part_name();
    const std::string own_id = "-" + std::to_string(::getpid()) + "-";
    const auto gone_part = [&] {
        std::string name = core::upload_part_name();
        return name.replace(name.find(own_id), own_id.size(), "-" + std::to_string(child) + "-");
    };
    const std::string gone_file = gone_part();
    const std::string gone_folder = gone_part();
    write(share_path() / gone_file, "half");
    write(share_path() / gone_folder / "a.txt", "whole");
    write(share_path() / own / "b.txt", "going up now");
    write(share_path() / "kept.txt", "kept");
    const std::vector<core::FolderItem> entries{{gone_file, 4, false},
        {gone_folder, 0, true},
        {own, 0, true},
        {"kept.txt", 4, false}};
    core::remove_left_parts(*m_remote, share(), &entries);
    EXPECT_EQ(names_in(share_path()), (std::set<std::string>{own, "kept.txt"}));
}

TEST_F(ShareCopy, ToFromAndBetweenOtherComputers)
{
    write(from() / "notes.txt", "local notes");
    write(from() / "album" / "song.mp3", "la la");
    write(share_path() / "notes.txt", "remote notes");
    write(share_path() / "docs" / "letter.odt", "dear");
    fs::create_directories(share_path() / "backup");

    auto up = copy(from(), {{"notes.txt", false}, {"album", true}}, share());
    ASSERT_TRUE(up.ok()) << up.error;
    EXPECT_EQ(up.value->count, 2U);
    EXPECT_EQ(read_copied(share_path() / "notes (copy).txt"), "local notes");
    EXPECT_EQ(read_copied(share_path() / "album" / "song.mp3"), "la la");

    auto replace_up = copy(from(), {{"notes.txt", false}}, share(), {{"notes.txt", ClashAnswer::Replace}});
    ASSERT_TRUE(replace_up.ok()) << replace_up.error;
    EXPECT_EQ(read_copied(share_path() / "notes.txt"), "local notes");

    write(share_path() / "notes.txt", "remote notes");
    m_remote->fail_puts = true;
    auto refused = copy(from(), {{"notes.txt", false}}, share(), {{"notes.txt", ClashAnswer::Replace}});
    m_remote->fail_puts = false;
    EXPECT_EQ(refused.error, "That computer does not let you change this folder.");
    EXPECT_EQ(read_copied(share_path() / "notes.txt"), "remote notes") << "a failed replacement keeps the old file";

    auto down = copy(share(), {{"notes.txt", false}, {"docs", true}}, to());
    ASSERT_TRUE(down.ok()) << down.error;
    EXPECT_EQ(read_copied(to() / "notes.txt"), "remote notes");
    EXPECT_EQ(read_copied(to() / "docs" / "letter.odt"), "dear");
    auto down_again = copy(share(), {{"notes.txt", false}}, to(), {{"notes.txt", ClashAnswer::KeepBoth}});
    ASSERT_TRUE(down_again.ok()) << down_again.error;
    EXPECT_EQ(read_copied(to() / "notes (copy).txt"), "remote notes");

    auto across = copy(share(), {{"docs", true}}, share({"backup"}));
    ASSERT_TRUE(across.ok()) << across.error;
    EXPECT_EQ(read_copied(share_path() / "backup" / "docs" / "letter.odt"), "dear");

    write(from() / "a;b", "odd");
    EXPECT_TRUE(copy(from(), {{"a;b", false}}, to()).ok()) << "between folders of this computer any usable name goes";
    const auto unsafe = copy(from(), {{"a;b", false}}, share());
    ASSERT_TRUE(unsafe.ok()) << unsafe.error;
    EXPECT_EQ(unsafe.value->count, 0U);
    ASSERT_EQ(unsafe.value->refused.size(), 1U);
    EXPECT_EQ(unsafe.value->refused.front().name, "a;b");
    EXPECT_EQ(unsafe.value->refused.front().sentence(),
        "\"a;b\" could not be copied: a name with quote marks, semicolons, stars or similar characters cannot be "
        "copied to or from another computer from here. Use \"Open in your file manager\" for that one.");
    const auto unusable = copy(from(), {{"..", true}}, to());
    ASSERT_TRUE(unusable.ok()) << unusable.error;
    ASSERT_EQ(unusable.value->refused.size(), 1U);
    EXPECT_EQ(unusable.value->refused.front().name, "..");
    EXPECT_EQ(unusable.value->refused.front().sentence(), "\"..\" could not be copied: that name cannot be used here.");
}

TEST_F(ShareCopy, ADownloadCountsItsBytesOnce)
{
    write(share_path() / "a.bin", std::string(300'000, 'a'));
    write(share_path() / "b.bin", std::string(200'000, 'b'));
    core::TransferList list;
    const auto id = list.add_transfer("download");
    std::optional<core::TransferJob> before_end;
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        auto copied = copy(transfer, share(), {{"a.bin", false}, {"b.bin", false}}, to());
        before_end = list.job(id);
        return core::TransferOutcome{copied.ok(), copied.error};
    });
    EXPECT_EQ(list.job(id)->state, core::TransferState::Finished);
    ASSERT_TRUE(before_end.has_value());
    EXPECT_EQ(before_end->total_bytes, 500'000U);
    EXPECT_FALSE(before_end->total_inexact);
    EXPECT_EQ(before_end->bytes_now(), 500'000U) << "placing the downloaded files counts nothing again";
}

// A copy knows its total before its first byte, whichever way it goes, so the transfer row can tell how much is left
// and for how long: picked files and folders going up from this computer as well as files coming down.
TEST_F(ShareCopy, ACopyKnowsItsTotalUpAndDown)
{
    write(from() / "a.bin", std::string(300'000, 'a'));
    write(from() / "album" / "one.mp3", std::string(120'000, '1'));
    write(from() / "album" / "inner" / "two.mp3", std::string(80'000, '2'));
    write(share_path() / "c.bin", std::string(250'000, 'c'));
    write(share_path() / "d.bin", std::string(50'000, 'd'));
    fs::create_directories(m_root / "remote" / "10.0.0.9" / "Backup");
    const core::RemoteFolder other{"10.0.0.9", "Backup", {}, std::nullopt};
    struct Case {
        const char* name;
        core::CopyPlace source;
        std::vector<CopyItem> items;
        core::CopyPlace destination;
        std::uint64_t total;
    };
    const Case cases[] = {
        {"a file up", from(), {{"a.bin", false}}, share(), 300'000},
        {"a file and a folder up", from(), {{"a.bin", false}, {"album", true}}, share({"up"}), 500'000},
        {"files down", share(), {{"c.bin", false}, {"d.bin", false}}, to(), 300'000},
        {"files between two other computers", share(), {{"c.bin", false}, {"d.bin", false}}, other, 300'000},
        {"a folder on this computer", from(), {{"album", true}}, to(), 200'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(share_path() / "up");
        core::TransferList list;
        const auto id = list.add_transfer("copy");
        std::optional<core::TransferJob> first_piece;
        m_remote->on_put = [&](const std::string&) {
            if (!first_piece)
                first_piece = list.job(id);
        };
        std::optional<core::TransferJob> before_end;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            auto copied = copy(transfer, c.source, c.items, c.destination);
            before_end = list.job(id);
            return core::TransferOutcome{copied.ok(), copied.error};
        });
        m_remote->on_put = {};
        EXPECT_EQ(list.job(id)->state, core::TransferState::Finished) << list.job(id)->message;
        ASSERT_TRUE(before_end.has_value());
        EXPECT_EQ(before_end->total_bytes, c.total);
        EXPECT_FALSE(before_end->total_inexact);
        EXPECT_EQ(before_end->bytes_now(), c.total) << "every byte counts once";
        if (first_piece) {
            EXPECT_EQ(first_piece->total_bytes, c.total) << "the total is known as the first file goes";
        }
        fs::remove_all(to());
        fs::create_directories(to());
        fs::remove_all(share_path() / "up");
        fs::remove(share_path() / "a.bin");
        fs::remove_all(m_root / "remote" / "10.0.0.9" / "Backup");
        fs::create_directories(m_root / "remote" / "10.0.0.9" / "Backup");
    }
}

// A folder's small files come down together in batches, larger ones in batches of their own, which two
// conversations can share; every file arrives whole and every byte counts once.
TEST_F(ShareCopy, AFolderComesDownInBatchesOfSmallFilesCountingEveryByteOnce)
{
    class BatchesSeen : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        std::vector<core::Result<core::Done>> fetch_files(const core::RemoteFolder& folder,
            const std::vector<core::FileToFetch>& files,
            const core::BatchProgress& progress) override
        {
            std::vector<std::string> names;
            for (const core::FileToFetch& file : files)
                names.push_back(file.name);
            batches.push_back(std::move(names));
            return LocalRemote::fetch_files(folder, files, progress);
        }
        std::vector<std::vector<std::string>> batches;
    };
    BatchesSeen remote(m_root / "remote");
    std::uint64_t total = 0;
    for (int i = 0; i < 1100; ++i) {
        const std::string text(1000 + i % 100, static_cast<char>('a' + i % 26));
        write(share_path() / "photos" / ("small" + std::to_string(i)), text);
        total += text.size();
    }
    for (const char* name : {"large1.bin", "large2.bin"}) {
        write(share_path() / "photos" / name, std::string(300'000, 'L'));
        total += 300'000;
    }
    core::TransferList list;
    const auto id = list.add_transfer("download");
    std::optional<core::TransferJob> before_end;
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        remote.control = transfer.control();
        auto copied = core::copy_items(transfer, remote, share(), {{"photos", true}}, to(), {}, core::CopyVerb::Copy);
        before_end = list.job(id);
        return core::TransferOutcome{copied.ok(), copied.error};
    });
    EXPECT_EQ(list.job(id)->state, core::TransferState::Finished);
    ASSERT_TRUE(before_end.has_value());
    EXPECT_EQ(before_end->bytes_now(), total) << "every byte counts once";

    std::size_t batched = 0;
    std::vector<std::string> large_batched;
    for (const auto& batch : remote.batches) {
        SCOPED_TRACE(batch.front());
        EXPECT_LE(batch.size(), 512U);
        const bool large = batch.front().starts_with("large");
        for (const std::string& name : batch)
            EXPECT_EQ(name.starts_with("large"), large) << name << ": small and large files never share a batch";
        if (large)
            large_batched.insert(large_batched.end(), batch.begin(), batch.end());
        else
            batched += batch.size();
    }
    EXPECT_EQ(batched, 1100U);
    std::sort(large_batched.begin(), large_batched.end());
    EXPECT_EQ(large_batched, (std::vector<std::string>{"large1.bin", "large2.bin"})) << "each once, in a batch";
    EXPECT_GE(remote.batches.size(), 4U);
    for (const auto& entry : fs::directory_iterator(share_path() / "photos")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(read_copied(to() / "photos" / entry.path().filename()), read_copied(entry.path()));
    }
}

// A copy from one computer's share to another's comes down into a work folder and goes up from there: the
// transfer's progress counts each byte once, on its way down, whether it travels in a batch, alone, or in a folder.
TEST_F(ShareCopy, ACopyBetweenTwoOtherComputersCountsEveryByteOnce)
{
    std::uint64_t total = 0;
    std::vector<CopyItem> picked;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        const std::string text(2000 + i, static_cast<char>('a' + i % 26));
        write(share_path() / "from" / name, text);
        picked.push_back({name, false});
        total += text.size();
    }
    write(share_path() / "from" / "large.bin", std::string(400'000, 'L'));
    picked.push_back({"large.bin", false});
    total += 400'000;
    for (int i = 0; i < 5; ++i) {
        const std::string text(3000 + i, 'f');
        write(share_path() / "from" / "F" / ("inside " + std::to_string(i)), text);
        total += text.size();
    }
    picked.push_back({"F", true});
    fs::create_directories(m_root / "remote" / "10.0.0.9" / "Backup");
    const core::RemoteFolder other{"10.0.0.9", "Backup", {}, std::nullopt};

    core::TransferList list;
    const auto id = list.add_transfer("across");
    std::optional<core::TransferJob> before_end;
    (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
        auto copied = copy(transfer, share({"from"}), picked, other);
        before_end = list.job(id);
        return core::TransferOutcome{copied.ok(), copied.error};
    });
    EXPECT_EQ(list.job(id)->state, core::TransferState::Finished) << list.job(id)->message;
    ASSERT_TRUE(before_end.has_value());
    EXPECT_EQ(before_end->bytes_now(), total) << "every byte counts once, not on its way down and again up";
    for (const CopyItem& item : picked) {
        SCOPED_TRACE(item.name);
        if (!item.is_folder) {
            EXPECT_EQ(read_copied(m_root / "remote" / "10.0.0.9" / "Backup" / item.name),
                read_copied(share_path() / "from" / item.name));
        }
    }
    EXPECT_EQ(names_in(m_root / "remote" / "10.0.0.9" / "Backup" / "F"), names_in(share_path() / "from" / "F"));
}

// Files the user picked one by one (select all, then Copy) go down and up in the batches of a folder's files, not
// one command and answer each; a larger one alone. Every file arrives whole under the name it was given, a clash
// answered "keep both" included, and every byte counts once.
// Picked files come down in the work folder and take their places one by one, small ones in a batch and a large
// one alone alike: the destination never holds a file still on its way, nor the part a stopped run would leave.
TEST_F(ShareCopy, APickedFileShowsInItsDestinationOnlyOnceWhole)
{
    std::vector<CopyItem> picked;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        write(share_path() / "notes" / name, std::string(100 + i, 'n'));
        picked.push_back({name, false});
    }
    write(share_path() / "notes" / "large.bin", std::string(300'000, 'L'));
    picked.push_back({"large.bin", false});
    test::LocalRemote remote(m_root / "remote");
    std::vector<std::string> there_too_soon;
    remote.after_fetch = [&](const std::string& name) {
        if (fs::exists(to() / name))
            there_too_soon.push_back(name);
    };
    const auto copied = core::copy_items({}, remote, share({"notes"}), picked, to(), {}, core::CopyVerb::Copy);
    ASSERT_TRUE(copied.ok()) << copied.error;
    EXPECT_EQ(remote.fetches, 6);
    EXPECT_TRUE(there_too_soon.empty()) << testing::PrintToString(there_too_soon);
    std::set<std::string> names;
    for (const CopyItem& item : picked) {
        names.insert(item.name);
        EXPECT_EQ(read_copied(to() / item.name), read_copied(share_path() / "notes" / item.name)) << item.name;
    }
    EXPECT_EQ(names_in(to()), names) << "nothing else is left there";
}

TEST_F(ShareCopy, PickedFilesGoDownAndUpInBatchesLikeAFoldersFiles)
{
    class CallsSeen : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        std::vector<core::Result<core::Done>> fetch_files(const core::RemoteFolder& folder,
            const std::vector<core::FileToFetch>& files,
            const core::BatchProgress& progress) override
        {
            batches.push_back(files.size());
            const Within within(in_batch);
            return LocalRemote::fetch_files(folder, files, progress);
        }
        std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
            const core::RemoteFolder& folder,
            const core::BatchProgress& progress) override
        {
            batches.push_back(files.size());
            const Within within(in_batch);
            return LocalRemote::put_files(files, folder, progress);
        }
        std::vector<core::Result<core::Done>> rename_all(const core::RemoteFolder& folder,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            const Within within(in_batch);
            return LocalRemote::rename_all(folder, renames);
        }
        core::Result<core::Done> fetch(const core::RemoteFolder& folder,
            const std::string& name,
            const fs::path& local_target,
            const core::TransferProgress& progress) override
        {
            alone += in_batch ? 0 : 1;
            return LocalRemote::fetch(folder, name, local_target, progress);
        }
        core::Result<core::Done> put(const fs::path& local_source,
            const core::RemoteFolder& folder,
            const std::string& name,
            const core::TransferProgress& progress) override
        {
            alone += in_batch ? 0 : 1;
            return LocalRemote::put(local_source, folder, name, progress);
        }
        core::Result<core::Done>
        rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
        {
            alone += in_batch ? 0 : 1;
            return LocalRemote::rename(folder, from, to);
        }

        struct Within {
            explicit Within(bool& flag)
                : m_flag(flag)
            {
                m_flag = true;
            }
            ~Within()
            {
                m_flag = false;
            }
            Within(const Within&) = delete;
            Within& operator=(const Within&) = delete;
            bool& m_flag;
        };
        bool in_batch = false;
        /// Files in each batch, and the commands for one file alone.
        std::vector<std::size_t> batches;
        int alone = 0;
    };
    constexpr int count = 200;
    std::vector<CopyItem> picked;
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        const std::string text(100 + i, static_cast<char>('a' + i % 26));
        write(share_path() / "notes" / name, text);
        picked.push_back({name, false});
        total += text.size();
    }
    write(share_path() / "notes" / "large.bin", std::string(300'000, 'L'));
    picked.push_back({"large.bin", false});
    total += 300'000;
    write(share_path() / "up" / "note 0.txt", "already there");

    struct Case {
        const char* name;
        core::CopyPlace source;
        core::CopyPlace destination;
        fs::path arrived;
        /// How the first picked file arrives.
        std::string first_name;
        /// Files that go alone, with a command of their own: none, as the large one goes down and up as a
        /// batch of its own.
        int alone;
    };
    const Case cases[] = {
        {"down", share({"notes"}), to(), to(), "note 0.txt", 0},
        {"up", to(), share({"up"}), share_path() / "up", "note 0 (copy).txt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallsSeen remote(m_root / "remote");
        core::TransferList list;
        const auto id = list.add_transfer(c.name);
        std::optional<core::TransferJob> before_end;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            remote.control = transfer.control();
            auto copied = core::copy_items(transfer,
                remote,
                c.source,
                picked,
                c.destination,
                {{"note 0.txt", ClashAnswer::KeepBoth}},
                core::CopyVerb::Copy);
            before_end = list.job(id);
            EXPECT_TRUE(copied.ok()) << copied.error;
            if (copied.ok()) {
                EXPECT_EQ(copied.value->count, picked.size());
                EXPECT_TRUE(copied.value->refused.empty());
            }
            return core::TransferOutcome{copied.ok(), copied.error};
        });
        EXPECT_EQ(list.job(id)->state, core::TransferState::Finished);
        ASSERT_TRUE(before_end.has_value());
        EXPECT_EQ(before_end->bytes_now(), total) << "every byte counts once";

        std::size_t batched = 0;
        for (const std::size_t files : remote.batches) {
            EXPECT_LE(files, 512U);
            batched += files;
        }
        EXPECT_EQ(batched + static_cast<std::size_t>(c.alone), picked.size()) << "every small file in a batch";
        EXPECT_LE(remote.batches.size(), 6U);
        EXPECT_EQ(remote.alone, c.alone) << "no small file goes with a command and answer of its own";
        EXPECT_EQ(read_copied(c.arrived / c.first_name), read_copied(share_path() / "notes" / "note 0.txt"));
        for (const CopyItem& item : picked) {
            if (item.name == "note 0.txt")
                continue;
            SCOPED_TRACE(item.name);
            EXPECT_EQ(read_copied(c.arrived / item.name), read_copied(share_path() / "notes" / item.name));
        }
    }
    EXPECT_EQ(read_copied(share_path() / "up" / "note 0.txt"), "already there") << "kept both";
}

// Picked files going up take their own names while the next batch is sent. A rename that fails, in the first
// batch or the last, is the answer, and its file's part goes; the files sent meanwhile still take their names
// whole, so nothing is left under a temporary name.
TEST_F(ShareCopy, RenamesGoOnBesideTheNextBatchAndAFailedOneLeavesNoPart)
{
    class RenamesLater : public test::LocalRemote
    {
    public:
        using LocalRemote::LocalRemote;
        std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
            const core::RemoteFolder& folder,
            const core::BatchProgress& progress) override
        {
            events.push_back("put");
            return LocalRemote::put_files(files, folder, progress);
        }
        std::function<std::vector<core::Result<core::Done>>()> start_rename_all(const core::RemoteFolder& folder,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            events.push_back("rename");
            return [this, folder, renames] {
                events.push_back("renamed");
                return rename_all(folder, renames);
            };
        }
        std::function<std::vector<core::Result<core::Done>>()> start_rename_all_out_of(const core::RemoteFolder& folder,
            const std::string& inside,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            events.push_back("rename");
            return [this, folder, inside, renames] {
                events.push_back("renamed");
                return rename_all_out_of(folder, inside, renames);
            };
        }
        core::Result<core::Done>
        rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
        {
            if (to == failing)
                return {std::nullopt, "It could not be renamed."};
            return LocalRemote::rename(folder, from, to);
        }
        std::vector<core::Result<core::Done>> rename_all_out_of(const core::RemoteFolder& folder,
            const std::string& inside,
            const std::vector<std::pair<std::string, std::string>>& renames) override
        {
            std::vector<core::Result<core::Done>> results;
            for (const auto& rename : renames) {
                results.push_back(rename.second == failing
                        ? core::Result<core::Done>{std::nullopt, "It could not be renamed."}
                        : LocalRemote::rename_all_out_of(folder, inside, {rename}).front());
            }
            return results;
        }
        std::string failing;
        std::vector<std::string> events;
    };
    // Three batches.
    constexpr int count = 1100;
    std::vector<CopyItem> picked;
    for (int i = 0; i < count; ++i) {
        const std::string name = "note " + std::to_string(i) + ".txt";
        write(from() / name, std::string(50 + i, static_cast<char>('a' + i % 26)));
        picked.push_back({name, false});
    }
    struct Case {
        const char* name;
        std::string failing;
    };
    const Case cases[] = {
        {"every rename works", ""},
        {"a rename of the first batch fails", "note 3.txt"},
        {"a rename of a batch in the middle fails", "note 700.txt"},
        {"a rename of the last batch fails", "note 1099.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path() / "up");
        fs::create_directories(share_path() / "up");
        RenamesLater remote(m_root / "remote");
        remote.failing = c.failing;
        const auto copied = core::copy_items({}, remote, from(), picked, share({"up"}), {}, core::CopyVerb::Copy);
        EXPECT_EQ(copied.error, c.failing.empty() ? "" : "It could not be renamed.");
        // The first batch's renames are waited for only once the second batch went.
        const std::vector<std::string> overlapped{"put", "rename", "put", "rename", "renamed"};
        EXPECT_TRUE(remote.events.size() >= overlapped.size()
            && std::equal(overlapped.begin(), overlapped.end(), remote.events.begin()))
            << "a batch's renames go on while the next batch is sent: " << testing::PrintToString(remote.events);
        for (const std::string& name : names_in(share_path() / "up")) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(name.starts_with(".zorvik-")) << "no part left";
            EXPECT_EQ(read_copied(share_path() / "up" / name), read_copied(from() / name)) << "whole";
        }
        if (c.failing.empty()) {
            EXPECT_EQ(names_in(share_path() / "up").size(), static_cast<std::size_t>(count));
        } else {
            EXPECT_FALSE(fs::exists(share_path() / "up" / c.failing)) << "the file that kept no name is gone";
        }
    }
}

TEST_F(ShareCopy, ClipboardPastesAndMoves)
{
    write(from() / "keep.txt", "k");
    write(from() / "go.txt", "g");
    write(from() / "sub" / "deep.txt", "d");
    write(to() / "keep.txt", "already here");
    const std::vector<fs::path> paths = {from() / "keep.txt", from() / "go.txt", from() / "sub"};

    const auto gone = core::paste_clipboard_files({}, *m_remote, {from() / "missing.txt"}, to(), {});
    EXPECT_EQ(gone.error, "The files on the clipboard are no longer there.");
    const auto all_skipped =
        core::paste_clipboard_files({}, *m_remote, {from() / "keep.txt"}, to(), {{"keep.txt", ClashAnswer::Skip}});
    ASSERT_TRUE(all_skipped.ok());
    EXPECT_EQ(all_skipped.value->count, 0U);

    const auto moved = core::move_clipboard_files({}, *m_remote, paths, to(), {{"keep.txt", ClashAnswer::Skip}});
    ASSERT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.value->count, 2U);
    EXPECT_EQ(names_in(from()), (std::set<std::string>{"keep.txt"})) << "the skipped item stays at its source";
    EXPECT_EQ(read_copied(to() / "keep.txt"), "already here");
    EXPECT_EQ(read_copied(to() / "sub" / "deep.txt"), "d");

    // A pipe is never copied, so the folder holding it is refused by it, nothing of it stays at the destination and
    // nothing of it is deleted.
    write(from() / "stuck" / "a.txt", "a");
    ASSERT_EQ(::mkfifo((from() / "stuck" / "pipe").c_str(), 0600), 0);
    const auto refused = core::move_clipboard_files({}, *m_remote, {from() / "stuck"}, to(), {});
    ASSERT_TRUE(refused.ok()) << refused.error;
    EXPECT_EQ(refused.value->count, 0U);
    EXPECT_EQ(refused.value->refused,
        (std::vector<core::RefusedItem>{{"stuck", {core::RefusalReason::unreadable_here, "stuck/pipe"}}}));
    EXPECT_TRUE(fs::exists(from() / "stuck" / "a.txt")) << "a move whose copy failed deletes nothing";
    EXPECT_FALSE(fs::exists(to() / "stuck")) << "nothing of a refused folder stays";
}

// Files of one name from two folders, moved in one paste: the second keeps both beside the first, and the move
// deletes each source by the name its copy took, so both arrive and both sources go.
TEST_F(ShareCopy, AMoveOfTwoFoldersNamesakesCopiesAndDeletesByOnePlan)
{
    write(from() / "x" / "a.txt", "from x");
    write(from() / "y" / "a.txt", "from y, a little longer");
    const auto moved =
        core::move_clipboard_files({}, *m_remote, {from() / "x" / "a.txt", from() / "y" / "a.txt"}, to(), {});
    ASSERT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.value->count, 2U);
    EXPECT_EQ(read_copied(to() / "a.txt"), "from x");
    EXPECT_EQ(read_copied(to() / "a (copy).txt"), "from y, a little longer");
    EXPECT_FALSE(fs::exists(from() / "x" / "a.txt"));
    EXPECT_FALSE(fs::exists(from() / "y" / "a.txt")) << "its copy is where the move looks for it";
}

// A Copy's fetch replaces what the clipboard folder held from the Copy before, many files and a folder of them
// among them: nothing of those is left, in the clipboard folder or in a work folder beside it.
TEST_F(ShareCopy, ACopysFetchLeavesNothingOfTheCopiesBeforeIt)
{
    test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    write(share_path() / "photo.jpg", "p");
    const fs::path clipboard = *core::clipboard_copies_folder();
    for (int i = 0; i < 300; ++i)
        write(clipboard / ("old " + std::to_string(i) + ".txt"), "the Copy before");
    write(clipboard / "Old folder" / "inside.txt", "the Copy before");

    const auto local = core::local_paths_for_clipboard({}, *m_remote, share(), {{"photo.jpg", false}});
    ASSERT_TRUE(local.ok()) << local.error;
    EXPECT_EQ(names_in(clipboard), (std::set<std::string>{"photo.jpg"}));
    std::size_t left = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(m_root / "cache", error), end; !error && it != end; it.increment(error))
        left += it->path().filename().string().starts_with("old ") || it->path().filename() == "inside.txt" ? 1 : 0;
    EXPECT_EQ(left, 0U) << "nothing of the Copy before is left anywhere in the cache";
}

TEST_F(ShareCopy, DeleteNewFolderAndClipboardCopies)
{
    write(share_path() / "old.txt", "o");
    write(share_path() / "photo.jpg", "p");
    struct Case {
        const char* name;
        core::CopyPlace place;
        std::string folder_name;
        const char* sentence;
    };
    const Case cases[] = {
        {"trimmed here", to(), "  Photos  ", ""},
        {"trimmed there", share(), " Music ", ""},
        {"already there", to(), "Photos", "Something with that name is already there."},
        {"already there on the share", share(), "Music", "Something with that name is already there."},
        {"odd symbols here too", to(), "a;b", "Give the folder a name without slashes or odd symbols."},
        {"a slash", share(), "a/b", "Give the folder a name without slashes or odd symbols."},
        {"only spaces", to(), "   ", "Give the folder a name without slashes or odd symbols."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = core::make_new_folder(*m_remote, c.place, c.folder_name);
        EXPECT_EQ(made.error, c.sentence);
    }
    EXPECT_TRUE(fs::is_directory(to() / "Photos"));
    EXPECT_TRUE(fs::is_directory(share_path() / "Music"));

    const auto deleted = core::delete_items(*m_remote, share(), {{"old.txt", false}, {"Music", true}});
    ASSERT_TRUE(deleted.ok()) << deleted.error;
    EXPECT_EQ(names_in(share_path()), (std::set<std::string>{"photo.jpg"}));
    EXPECT_EQ(core::delete_items(*m_remote, to(), {{"gone.txt", false}}).error,
        "That file or folder is no longer there.");

    test::ScopedEnv home("HOME", (m_root / "home").string());
    struct CacheCase {
        const char* name;
        std::optional<std::string> xdg_cache_home;
        fs::path expected;
    };
    const CacheCase cache_cases[] = {
        {"no XDG_CACHE_HOME: the cache below HOME",
            std::nullopt,
            m_root / "home" / ".cache" / "zorvik-network-manager" / "clipboard" / "photo.jpg"},
        {"XDG_CACHE_HOME is the cache",
            (m_root / "xdg-cache").string(),
            m_root / "xdg-cache" / "zorvik-network-manager" / "clipboard" / "photo.jpg"},
        {"a relative XDG_CACHE_HOME is ignored",
            "relative/cache",
            m_root / "home" / ".cache" / "zorvik-network-manager" / "clipboard" / "photo.jpg"},
    };
    for (const CacheCase& c : cache_cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv cache("XDG_CACHE_HOME", c.xdg_cache_home);
        const auto local = core::local_paths_for_clipboard({}, *m_remote, share(), {{"photo.jpg", false}});
        ASSERT_TRUE(local.ok()) << local.error;
        ASSERT_EQ(local.value->size(), 1U);
        EXPECT_EQ(local.value->front(), c.expected);
        EXPECT_EQ(read_copied(local.value->front()), "p");
        EXPECT_EQ(fs::status(c.expected.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    const auto here = core::local_paths_for_clipboard({}, *m_remote, to(), {{"Photos", true}});
    EXPECT_EQ(*here.value, std::vector<fs::path>{to() / "Photos"});
}

} // namespace share_copy_test

namespace share_copy_test
{

TEST(CopyPlace, OneFolderWrittenAnotherWayIsTheSamePlace)
{
    const core::SignIn sign_in{"ann", "pw"};
    struct Case {
        const char* name;
        core::CopyPlace a;
        core::CopyPlace b;
        bool same;
    };
    const Case cases[] = {
        {"the same share",
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            true},
        {"share names in another letter case",
            core::RemoteFolder{"10.0.0.5", "Share", {"Docs"}, {}},
            core::RemoteFolder{"10.0.0.5", "share", {"DOCS"}, {}},
            true},
        {"a computer name in another letter case",
            core::RemoteFolder{"Office-PC", "Share", {}, {}},
            core::RemoteFolder{"office-pc", "Share", {}, {}},
            true},
        {"only one carries a sign-in",
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            core::RemoteFolder{"10.0.0.5", "Share", {}, sign_in},
            true},
        {"another folder",
            core::RemoteFolder{"10.0.0.5", "Share", {"a"}, {}},
            core::RemoteFolder{"10.0.0.5", "Share", {"b"}, {}},
            false},
        {"a folder below",
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            core::RemoteFolder{"10.0.0.5", "Share", {"a"}, {}},
            false},
        {"another share",
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            core::RemoteFolder{"10.0.0.5", "Other", {}, {}},
            false},
        {"another computer",
            core::RemoteFolder{"10.0.0.5", "Share", {}, {}},
            core::RemoteFolder{"10.0.0.6", "Share", {}, {}},
            false},
        {"a trailing separator", fs::path("/home/ann/docs/"), fs::path("/home/ann/docs"), true},
        {"a dot part", fs::path("/home/ann/./docs"), fs::path("/home/ann/docs"), true},
        // Folders of this computer may differ only in letter case.
        {"this computer's names count letter case", fs::path("/home/ann/Docs"), fs::path("/home/ann/docs"), false},
        {"this computer and another", fs::path("/home/ann"), core::RemoteFolder{"10.0.0.5", "Share", {}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::same_place(c.a, c.b), c.same);
        EXPECT_EQ(core::same_place(c.b, c.a), c.same);
    }
}

TEST_F(ShareCopy, APasteIntoItsOwnFolderWithASignInNeverReplacesTheSource)
{
    write(share_path() / "f.txt", "the only copy");
    write(share_path() / "album" / "song.mp3", "la la");
    core::RemoteFolder signed_in = share();
    signed_in.sign_in = core::SignIn{"ann", "pw"};
    const std::vector<CopyItem> items{{"f.txt", false}, {"album", true}};
    const core::ClashAnswers replace{{"f.txt", ClashAnswer::Replace}, {"album", ClashAnswer::Replace}};
    struct Case {
        const char* name;
        bool cut;
        bool succeeded;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"a cut is refused", true, false, {"f.txt", "album"}},
        {"a copy keeps both", false, true, {"f.txt", "album", "f (copy).txt", "album (copy)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer(c.name);
        core::PasteResult result;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            m_remote->control = transfer.control();
            result = core::run_paste(transfer, *m_remote, {share(), items, {}, signed_in, replace, c.cut});
            return result.outcome;
        });
        EXPECT_EQ(result.outcome.succeeded, c.succeeded) << result.outcome.text;
        if (c.cut) {
            EXPECT_EQ(result.outcome.text, "Those items are already in this folder.");
        }
        EXPECT_EQ(names_in(share_path()), c.left);
        EXPECT_EQ(read_copied(share_path() / "f.txt"), "the only copy");
        EXPECT_EQ(read_copied(share_path() / "album" / "song.mp3"), "la la");
    }
}

TEST_F(ShareCopy, APasteJobMovesOnlyWhatArrivedWhole)
{
    write(share_path() / "a.txt", "a");
    write(share_path() / "b.txt", "b");
    write(share_path() / "c.txt", "c");
    write(to() / "b.txt", "mine");
    struct Case {
        const char* name;
        core::PasteRequest request;
        bool cancelled_first;
        bool succeeded;
        const char* text;
        std::set<std::string> left_at_source;
        bool forget;
    };
    const Case cases[] = {
        {"a cut into its own folder",
            {share(), {{"a.txt", false}}, {}, share(), {}, true},
            false,
            false,
            "Those items are already in this folder.",
            {"a.txt", "b.txt", "c.txt"},
            false},
        {"a cancelled cut deletes nothing",
            {share(), {{"a.txt", false}}, {}, to(), {}, true},
            true,
            false,
            "Cancelled.",
            {"a.txt", "b.txt", "c.txt"},
            false},
        {"a copy deletes nothing",
            {share(), {{"c.txt", false}}, {}, to(), {}, false},
            false,
            true,
            "Pasted 1 item.",
            {"a.txt", "b.txt", "c.txt"},
            false},
        {"a cut with a skipped item",
            {share(), {{"a.txt", false}, {"b.txt", false}}, {}, to(), {{"b.txt", ClashAnswer::Skip}}, true},
            false,
            true,
            "Moved 1 item.",
            {"b.txt", "c.txt"},
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer(c.name);
        core::PasteResult result;
        (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
            m_remote->control = transfer.control();
            // Cancelled once running: the copy stops at its first check and the move deletes nothing.
            if (c.cancelled_first)
                list.cancel_transfer(id);
            result = core::run_paste(transfer, *m_remote, c.request);
            return result.outcome;
        });
        EXPECT_EQ(result.outcome.succeeded, c.succeeded);
        EXPECT_EQ(result.outcome.text, c.text);
        EXPECT_EQ(names_in(share_path()), c.left_at_source);
        EXPECT_EQ(result.forget_own_clipboard, c.forget);
    }
    EXPECT_EQ(read_copied(to() / "b.txt"), "mine");
}

} // namespace share_copy_test
