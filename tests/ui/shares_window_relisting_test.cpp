#include "core/sharing/transfers/transfer_list.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/clipboard_layer.h"
#include "support/answering_smbclient.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The auto-refresh of a Zorvik Shares window leaves the folder it shows alone while a copy from it or into it runs,
// and lists it once when that copy has ended; a transfer elsewhere does not hold it. The tests run the window's own
// relisting (what each tick of the auto-refresh runs) at the moments that matter, with the timer itself stopped.

namespace
{

namespace fs = std::filesystem;

/// Both places of the process-wide transfer list that may run at once, taken by transfers that work in no folder
/// of a window, until `free` (or the end of the scope): a transfer the window starts meanwhile waits for its turn.
class TakenTransferPlaces
{
public:
    TakenTransferPlaces()
    {
        core::TransferList& list = core::TransferList::shared();
        for (std::size_t i = 0; i < core::TransferList::most_running; ++i) {
            m_ids.push_back(list.start_transfer("elsewhere", [this](const core::TransferContext& transfer) {
                while (!m_free && !transfer.cancelled())
                    QThread::msleep(5);
                return core::TransferOutcome{true, "Copied."};
            }));
        }
        EXPECT_TRUE(test::wait_until([&] {
            return std::all_of(m_ids.begin(), m_ids.end(), [&](std::uint64_t id) {
                const auto job = list.job(id);
                return job && job->state == core::TransferState::Running;
            });
        }));
    }
    ~TakenTransferPlaces()
    {
        free();
    }
    TakenTransferPlaces(const TakenTransferPlaces&) = delete;
    TakenTransferPlaces& operator=(const TakenTransferPlaces&) = delete;

    void free()
    {
        m_free = true;
        EXPECT_TRUE(test::wait_until([&] {
            return std::none_of(m_ids.begin(), m_ids.end(), [](std::uint64_t id) {
                const auto job = core::TransferList::shared().job(id);
                return job && job->unfinished();
            });
        }));
    }

private:
    // Declared before the ids and read by the transfers' workers until they end.
    std::atomic<bool> m_free{false};
    std::vector<std::uint64_t> m_ids;
};

class SharesWindowRelistingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        m_cache.emplace("XDG_CACHE_HOME", (m_root / "cache").string());
        QString error;
        m_window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(m_window) << error.toStdString();
        lib::clipboard_empty();
    }

    void TearDown() override
    {
        lib::clipboard_empty();
        if (m_session)
            m_session->timers.clear();
        core::TransferList::shared().cancel_all_transfers();
        EXPECT_TRUE(test::wait_until([] {
            const auto jobs = core::TransferList::shared().transfer_rows();
            return std::none_of(jobs.begin(), jobs.end(), [](const core::TransferJob& job) {
                return job.unfinished();
            });
        }));
        // The ends of the transfers reach the window before it goes.
        EXPECT_TRUE(test::drain_posted_events());
        core::TransferList::shared().clear_finished_transfers();
        if (m_app && m_app->shares.transfers_window)
            m_app->shares.transfers_window->hide();
    }

    /// Sets the window up on `place`, shown, and waits for its first listing; the auto-refresh's timer is stopped,
    /// and the test runs its relisting itself.
    void open(const core::BrowsePlace& place)
    {
        m_app = std::make_shared<lib::AppState>();
        m_session = lib::set_up_shares_window(*m_window, m_app, place, true);
        m_session->timers.front()->stop();
        m_window->show();
        ASSERT_TRUE(test::wait_until([&] {
            return !m_window->busy();
        }));
        ASSERT_TRUE(m_window->list_message().isEmpty()) << m_window->list_message().toStdString();
    }

    [[nodiscard]] std::vector<std::string> shown_names() const
    {
        std::vector<std::string> names;
        for (const lib::ShareItemRow& row : m_window->items()->rows())
            names.push_back(row.name_text.toStdString());
        return names;
    }

    QTemporaryDir m_dir;
    fs::path m_root;
    std::optional<test::ScopedEnv> m_cache;
    std::shared_ptr<lib::AppState> m_app;
    std::unique_ptr<lib::SharesWindow> m_window;
    std::shared_ptr<lib::SharesWindowSession> m_session;
};

/// The stand-in smbclient's runs that listed a whole folder, as the window lists the folder it shows (the copies'
/// own conversations with it aside).
std::size_t folder_listings(const test::AnsweringSmbclient& smbclient)
{
    std::ifstream runs(smbclient.server().parent_path() / "runs");
    std::size_t count = 0;
    for (std::string line; std::getline(runs, line);)
        count += line == "ls" ? 1 : 0;
    return count;
}

/// Waits, without running this thread's events, until transfer `id` has ended on its worker: its end is not told to
/// the window meanwhile. Whether it ended before the hang limit.
bool ended_on_its_worker(std::uint64_t id)
{
    const auto deadline = std::chrono::steady_clock::now() + test::hang_limit;
    for (;;) {
        const auto job = core::TransferList::shared().job(id);
        if (!job || !job->unfinished())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(5);
    }
}

// A Copy of the items of another computer's folder that the window shows: the auto-refresh lists the folder while
// only transfers of other folders run, not while the Copy waits for its turn nor while it runs, and once when it has
// ended; Refresh lists it whenever the user presses it.
TEST_F(SharesWindowRelistingTest, NoListingOfTheFolderACopyRunsFromAndOneAfter)
{
    const test::AnsweringSmbclient smbclient(m_root / "smbclient");
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
        std::ofstream(smbclient.server() / name) << name;
    core::BrowsePlace place;
    place.level = 2;
    place.computer_key = "127.0.0.9";
    place.address = "127.0.0.9";
    place.computer_label = "Office";
    place.share = "Dest";
    open(place);
    ASSERT_EQ(shown_names().size(), 3u);
    ASSERT_EQ(folder_listings(smbclient), 1u);

    std::optional<TakenTransferPlaces> elsewhere;
    elsewhere.emplace();
    lib::refresh_shares_listing(m_session);
    EXPECT_TRUE(m_session->relisting) << "transfers of other folders hold no listing back";
    ASSERT_TRUE(test::wait_until([&] {
        return !m_session->relisting;
    }));
    ASSERT_EQ(folder_listings(smbclient), 2u);

    m_window->invoke_select_all();
    m_window->invoke_copy_selected();
    const std::uint64_t copy = m_app->shares.clipboard_fetch_transfer;
    ASSERT_NE(copy, 0u) << m_window->status_text().toStdString();
    ASSERT_EQ(core::TransferList::shared().job(copy)->state, core::TransferState::Waiting);
    lib::refresh_shares_listing(m_session);
    EXPECT_FALSE(m_session->relisting) << "listed while the Copy waits for its turn";
    // Refresh lists the folder all the same: the user asks for it.
    m_window->invoke_refresh();
    EXPECT_TRUE(m_window->busy());
    ASSERT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
    ASSERT_EQ(folder_listings(smbclient), 3u);

    // Each command of the other computer takes a while now, so the Copy is seen running.
    const test::ScopedEnv slow("ZORVIK_FAKE_DELAY", "0.3");
    elsewhere.reset();
    ASSERT_TRUE(test::wait_until([&] {
        const auto job = core::TransferList::shared().job(copy);
        return job && job->state != core::TransferState::Waiting;
    }));
    lib::refresh_shares_listing(m_session);
    EXPECT_FALSE(m_session->relisting) << "listed while the Copy runs";

    // The Copy's end is left waiting on the way to the window, so what ran until then ran while the Copy ran.
    ASSERT_TRUE(ended_on_its_worker(copy));
    EXPECT_EQ(core::TransferList::shared().job(copy)->state, core::TransferState::Finished);
    EXPECT_EQ(folder_listings(smbclient), 3u) << "the folder was listed while the Copy ran";
    ASSERT_TRUE(test::wait_until([&] {
        return !m_app->shares.clipboard_fetch_running;
    }));
    EXPECT_TRUE(test::wait_until([&] {
        return folder_listings(smbclient) == 4u && !m_session->relisting;
    })) << "the folder is listed once the Copy has ended";
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(folder_listings(smbclient), 4u) << "listed more than once after the Copy";
    EXPECT_FALSE(m_session->relisting_held);
}

// A paste of files into the folder of this computer that the window shows: the auto-refresh does not list the folder
// while the paste is under way, and the folder shows the pasted files once it has ended.
TEST_F(SharesWindowRelistingTest, NoListingOfTheFolderAPasteRunsIntoAndTheFilesAfter)
{
    const fs::path docs = m_root / "Docs";
    fs::create_directories(docs / "from");
    fs::create_directories(docs / "to");
    std::ofstream(docs / "from" / "a.txt") << "a";
    std::ofstream(docs / "from" / "b.txt") << "b";
    core::BrowsePlace place;
    place.level = 2;
    place.computer_key = "this";
    place.computer_label = "This PC";
    place.share = "Docs";
    place.share_path = docs.string();
    place.folders = {"to"};
    place.on_this_computer = true;
    open(place);
    ASSERT_TRUE(shown_names().empty());

    ASSERT_FALSE(lib::clipboard_put_files({docs / "from" / "a.txt", docs / "from" / "b.txt"}, false));
    std::optional<TakenTransferPlaces> elsewhere;
    elsewhere.emplace();
    m_window->invoke_paste();
    ASSERT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
    ASSERT_EQ(m_window->status_text().toStdString(),
        "Pasting. Progress is in the Transfers window; you can keep browsing.");

    // Something else changes in the folder meanwhile: a listing would show it.
    std::ofstream(docs / "to" / "other.txt") << "other";
    lib::refresh_shares_listing(m_session);
    EXPECT_TRUE(shown_names().empty()) << "listed while the paste waits for its turn";

    elsewhere.reset();
    EXPECT_TRUE(test::wait_until([&] {
        return shown_names() == std::vector<std::string>{"a.txt", "b.txt", "other.txt"};
    })) << "the pasted files are shown once the paste has ended";
    EXPECT_FALSE(m_session->relisting_held);
}

} // namespace
