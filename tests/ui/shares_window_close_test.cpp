#include "core/sharing/own_temporary_names.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_item_handlers.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_runner.h"
#include "support/answering_smbclient.h"
#include "support/event_wait.h"
#include "support/process_files.h"
#include "support/silent_smbclient.h"

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// Closing the window (the runner's shut-down, as the window's close and the program's exit do) while its work waits
// for another computer that does not answer ends that work at once: the close waits for no server. The answer limit
// of a silent server is a minute; these closes must end long before it.

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Far below the answer limit of a silent server, and far above a close that waits for nothing.
constexpr std::chrono::milliseconds close_bound = 10s;

/// The runner's shut-down on a thread of its own, so that this thread runs the events the jobs post meanwhile.
class Close
{
public:
    explicit Close(lib::JobRunner& jobs)
        : m_thread([&jobs, ended = m_ended] {
            jobs.shut_down();
            *ended = true;
        })
    {
    }
    Close(const Close&) = delete;
    Close& operator=(const Close&) = delete;
    ~Close()
    {
        m_thread.join();
    }

    /// Whether the shut-down ended within the bound.
    [[nodiscard]] bool ended_promptly() const
    {
        return test::wait_until(
            [this] {
                return m_ended->load();
            },
            close_bound);
    }

private:
    std::shared_ptr<std::atomic<bool>> m_ended = std::make_shared<std::atomic<bool>>(false);
    std::thread m_thread;
};

/// Whether process `id` has ended (gone, or a zombie nobody reaped yet).
bool process_ended(long id)
{
    const std::string stat = test::read_process_file("/proc/" + std::to_string(id) + "/stat");
    const auto end_of_name = stat.rfind(')');
    return end_of_name == std::string::npos || stat.compare(end_of_name, 3, ") Z") == 0;
}

/// Whether process `id` ends within the bound.
bool ends_promptly(long id)
{
    return test::wait_until(
        [id] {
            return process_ended(id);
        },
        close_bound);
}
/// A shares window with its handlers over a session of its own, live, whose jobs run on a runner of the test's.
class SharesWindowCloseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        m_jobs = std::make_unique<lib::JobRunner>();
        lib::install_job_runner(*m_jobs);
        QString error;
        m_window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(m_window) << error.toStdString();
        m_session = std::make_shared<lib::SharesWindowSession>();
        lib::attach_app_state(*m_session, std::make_shared<lib::AppState>());
        m_session->window = m_window.get();
        m_session->live = true;
        lib::install_shares_item_handlers(*m_window, m_session);
    }

    /// The share Dest of another computer, as the window shows it.
    static core::BrowsePlace other_computers_share()
    {
        core::BrowsePlace place;
        place.computer_label = "Office";
        place.computer_key = "127.0.0.9";
        place.address = "127.0.0.9";
        place.share = "Dest";
        place.level = 2;
        return place;
    }

    /// Shows the share Dest of another computer with the file "a.txt" picked, as its listing left it.
    void show_a_picked_file()
    {
        m_session->browse.current = other_computers_share();
        m_window->set_items({{QString(), QString(), QStringLiteral("a.txt"), false, false, true}});
    }

    /// Opens the share Dest of another computer: its listing starts.
    void open_other_computers_share()
    {
        m_session->browse.current = other_computers_share();
        lib::show_shares_place(m_session);
    }

    QTemporaryDir m_dir;
    fs::path m_root;
    std::unique_ptr<lib::JobRunner> m_jobs;
    std::unique_ptr<lib::SharesWindow> m_window;
    std::shared_ptr<lib::SharesWindowSession> m_session;
};

// The window's file operations on a server that does not answer are the job's: its close stops them, and smbclient
// with them.
TEST_F(SharesWindowCloseTest, AFileOperationOnASilentServerEndsAtTheClose)
{
    struct Case {
        const char* name;
        std::function<void(lib::SharesWindow&)> start;
    };
    const Case cases[] = {
        {"a delete",
            [](lib::SharesWindow& window) {
                window.invoke_delete_selected();
                window.invoke_confirm_delete();
            }},
        {"a new folder",
            [](lib::SharesWindow& window) {
                window.invoke_make_folder(QStringLiteral("new"));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window and a runner of the case's own: the close of the one before refuses new jobs.
        SetUp();
        auto smbclient = std::make_unique<test::SilentSmbclient>(m_root / c.name);
        show_a_picked_file();
        c.start(*m_window);
        ASSERT_TRUE(m_window->busy());
        ASSERT_TRUE(test::wait_until([&] {
            return smbclient->started().has_value();
        })) << "the operation's smbclient runs";
        const long standin = *smbclient->started();
        {
            const Close close(*m_jobs);
            EXPECT_TRUE(close.ended_promptly()) << "the close waits for no server";
            EXPECT_TRUE(ends_promptly(standin)) << "its smbclient ends with it";
            // Whatever came of it, the server goes now, so a close that waits for it ends.
            smbclient.reset();
        }
    }
}

// A listing of a server that does not answer ends at the close, and its smbclient with it; no thread the listing left
// keeps one waiting.
TEST_F(SharesWindowCloseTest, AListingOfASilentServerEndsAtTheClose)
{
    auto smbclient = std::make_unique<test::SilentSmbclient>(m_root / "silent");
    open_other_computers_share();
    ASSERT_TRUE(m_window->busy());
    ASSERT_TRUE(test::wait_until([&] {
        return smbclient->started().has_value();
    })) << "the listing's smbclient runs";
    const long standin = *smbclient->started();
    const Close close(*m_jobs);
    EXPECT_TRUE(close.ended_promptly()) << "the close waits for no server";
    EXPECT_TRUE(ends_promptly(standin)) << "the listing's smbclient ends with it";
    smbclient.reset();
}

// The removal of this program's left parts that follows a listing is the listing job's: a server that answered the
// listing and then goes silent holds the close no longer than the rest of the job.
TEST_F(SharesWindowCloseTest, TheRemovalOfLeftPartsAfterAListingEndsAtTheClose)
{
    const test::AnsweringSmbclient smbclient(m_root / "smbclient");
    std::ofstream(smbclient.server() / "notes.txt") << "notes";
    // A part of a run that ended: the listing's sweep removes it.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    std::ofstream(smbclient.server() / (core::own_run_part_prefix() + std::to_string(ended) + "-0123456789abcdef.part"))
        << "half";
    smbclient.hold_removals(true);

    open_other_computers_share();
    ASSERT_TRUE(test::wait_until([&] {
        return test::read_process_file((m_root / "smbclient" / "commands").string()).find("del ") != std::string::npos;
    })) << "the sweep's removal waits for the server";
    {
        const Close close(*m_jobs);
        EXPECT_TRUE(close.ended_promptly()) << "the close waits for no server";
        smbclient.hold_removals(false);
    }
}

} // namespace
