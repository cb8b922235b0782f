#include "core/sharing/transfers/transfer_list.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/clipboard_layer.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "unit/core/sharing/transfers/local_remote.h"

#include <QObject>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

std::string read_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The process-wide transfer list and system clipboard, as the shares window uses them, over another computer's
/// share that is a folder here (`test::LocalRemote`); fetched copies go to a cache folder of the test's own.
class ClipboardTransfers : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        fs::create_directories(share_folder());
        fs::create_directories(here());
        lib::clipboard_empty();
    }
    void TearDown() override
    {
        lib::clipboard_empty();
        // A job of the shared list that did not end is this test's fault, not the next one's.
        core::TransferList::shared().cancel_all_transfers();
        EXPECT_TRUE(core::TransferList::shared().wait_for_workers(core::TransferList::Clock::now() + test::hang_limit));
        core::TransferList::shared().clear_finished_transfers();
    }

    [[nodiscard]] fs::path root() const
    {
        return fs::path(m_dir.path().toStdString());
    }
    [[nodiscard]] static core::RemoteFolder share()
    {
        return {"192.168.1.40", "Public", {}, std::nullopt};
    }
    [[nodiscard]] fs::path share_folder() const
    {
        return root() / "servers" / "192.168.1.40" / "Public";
    }
    [[nodiscard]] fs::path here() const
    {
        return root() / "here";
    }
    [[nodiscard]] fs::path clipboard_folder() const
    {
        return root() / "cache" / "zorvik-network-manager" / "clipboard";
    }

    QTemporaryDir m_dir;
    test::ScopedEnv m_cache{"XDG_CACHE_HOME", (fs::path(m_dir.path().toStdString()) / "cache").string()};
    std::shared_ptr<test::LocalRemote> m_remote = std::make_shared<test::LocalRemote>(root() / "servers");
    /// Stands for the window: what it is told arrives through the event loop while it exists.
    QObject m_window;
};

// A Copy of two files of another computer, one of which that computer does not let the user read, puts the one
// that came on the system clipboard and names the other; a Cut stands for every item or none, so it puts nothing
// there.
TEST_F(ClipboardTransfers, ACopyWithARefusedItemOffersWhatCame)
{
    std::ofstream(share_folder() / "a.txt") << "a as copied";
    std::ofstream(share_folder() / "b.txt") << "kept from the user";
    m_remote->denied = [&](const fs::path& path) {
        return path.filename() == "b.txt";
    };
    struct Case {
        const char* name;
        bool cut;
        core::TransferState state;
        /// What the system clipboard offers afterwards, below the clipboard folder.
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"a Copy takes what came", false, core::TransferState::Finished, {"a.txt"}},
        {"a Cut takes every item or none", true, core::TransferState::NotDone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::clipboard_empty();
        std::optional<lib::ClipboardFetchResult> told;
        (void)lib::start_clipboard_copy_transfer("Getting 2 items",
            share(),
            {{"a.txt", false}, {"b.txt", false}},
            c.cut,
            test::LocalRemote::maker(m_remote),
            &m_window,
            [&](const lib::ClipboardFetchResult& result) {
                told = result;
            });
        ASSERT_TRUE(test::wait_until(
            [&] {
                return told.has_value();
            },
            test::hang_limit));
        EXPECT_EQ(told->state, c.state) << told->message;
        EXPECT_NE(told->message.find("\"b.txt\""), std::string::npos) << "the refused file is named: " << told->message;
        std::vector<std::string> expected;
        for (const std::string& name : c.offered)
            expected.push_back((clipboard_folder() / name).string());
        const core::ClipboardFiles offered = lib::clipboard_get_files();
        EXPECT_EQ(offered.files, expected);
        EXPECT_FALSE(offered.cut);
        if (c.state == core::TransferState::Finished) {
            EXPECT_EQ(told->paths, std::vector<fs::path>(expected.begin(), expected.end()));
            EXPECT_EQ(read_text(clipboard_folder() / "a.txt"), "a as copied");
            EXPECT_FALSE(fs::exists(clipboard_folder() / "b.txt")) << "nothing of the refused file stays";
        }
    }
}

// Files another program cut, once moved here, are no longer offered by the system clipboard, so a second paste
// (here or in a file manager) finds nothing to move; a list copied there since stays.
TEST_F(ClipboardTransfers, ACutMovedHereLeavesTheClipboardEmptyWhileItOffersTheMovedFiles)
{
    struct Case {
        const char* name;
        /// Something else is on the clipboard by the time the move ends.
        bool taken_since;
    };
    for (const Case& c : {Case{"the clipboard still offers the cut", false}, Case{"something else is copied", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path source = root() / "elsewhere" / "a.txt";
        fs::create_directories(source.parent_path());
        fs::remove_all(here());
        fs::create_directories(here());
        std::ofstream(source) << "a";
        const fs::path other = root() / "other.txt";
        std::ofstream(other) << "other";
        ASSERT_EQ(lib::clipboard_put_files({source}, true), std::nullopt);
        if (c.taken_since) {
            ASSERT_EQ(lib::clipboard_put_files({other}, false), std::nullopt);
        }
        core::PasteRequest request;
        request.clipboard_paths = {source};
        request.destination = here();
        request.cut = true;
        std::optional<core::PasteResult> told;
        (void)lib::start_paste_transfer("Moving a.txt",
            request,
            test::LocalRemote::maker(m_remote),
            &m_window,
            [&](const core::PasteResult& r) {
                told = r;
            });
        ASSERT_TRUE(test::wait_until(
            [&] {
                return told.has_value();
            },
            test::hang_limit));
        EXPECT_TRUE(told->outcome.succeeded) << told->outcome.text;
        EXPECT_EQ(read_text(here() / "a.txt"), "a");
        EXPECT_FALSE(fs::exists(source));
        const core::ClipboardFiles offered = lib::clipboard_get_files();
        EXPECT_EQ(offered.files, c.taken_since ? std::vector<std::string>{other.string()} : std::vector<std::string>{});
    }
}

} // namespace
