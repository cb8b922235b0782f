#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/job_control.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/process_files.h"
#include "support/silent_smbclient.h"
#include "support/wait_limits.h"

#include <QProcess>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SmbclientStop : public testing::Test
{
protected:
    SmbclientStop()
        : m_fake(fs::temp_directory_path() / ("zorvik-smbclient-stop-" + std::to_string(::getpid())))
    {
    }
    void TearDown() override
    {
        // A stand-in still there ends with the test.
        if (const auto id = m_fake.started())
            (void)::kill(static_cast<pid_t>(*id), SIGKILL);
    }

    test::SilentSmbclient m_fake;
};

/// The state letter of process `id` ('T' stopped, 'S' sleeping...), or 0 once it has gone or is a zombie.
char state_of(long id)
{
    const std::string stat = test::read_process_file("/proc/" + std::to_string(id) + "/stat");
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos || stat.size() <= name_end + 2 || stat[name_end + 2] == 'Z')
        return 0;
    return stat[name_end + 2];
}

/// True while process `id` runs (a zombie has ended).
bool runs(long id)
{
    return state_of(id) != 0;
}

/// Waits until nothing carries `marker` any more, up to the hang limit: whether nothing does.
bool nothing_carries(const std::string& marker)
{
    const auto limit = Clock::now() + test::hang_limit;
    while (!test::processes_with_variable(marker).empty() && Clock::now() < limit)
        std::this_thread::sleep_for(10ms);
    return test::processes_with_variable(marker).empty();
}

// A listing, a share list, a command of a conversation or of the file operations, paused or not, of a server that
// never answers ends at once when its job is asked to stop (a window that closes, a Cancel): as cancelled, its
// smbclient gone, long before any limit on silence.
TEST_F(SmbclientStop, TheJobsStopEndsTheWaitAtOnce)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {"many"}, std::nullopt};
    const auto outcome_of = [](const auto& result) {
        return result.cancelled() ? std::string("cancelled") : result.error;
    };
    struct Case {
        const char* name;
        std::function<std::string(const core::JobControl&)> run;
        bool paused = false;
    };
    const Case cases[] = {
        {"a folder listed in one run",
            [&](const core::JobControl& control) {
                return outcome_of(core::list_in_one_smbclient_run(share, control));
            }},
        {"a folder listed for a window",
            [&](const core::JobControl& control) {
                return outcome_of(core::list_folder_once(share, control));
            }},
        {"a computer's share list",
            [&](const core::JobControl& control) {
                return outcome_of(core::list_computer_shares_smbclient("127.0.0.1", std::nullopt, control));
            }},
        {"a listing of the file operations",
            [&](const core::JobControl& control) {
                core::SmbclientFileOps ops(control);
                return outcome_of(ops.list(share));
            }},
        {"a removal of the file operations",
            [&](const core::JobControl& control) {
                core::SmbclientFileOps ops(control);
                return outcome_of(ops.remove(share, "a.txt", false));
            }},
        {"a rename of the file operations",
            [&](const core::JobControl& control) {
                core::SmbclientFileOps ops(control);
                return outcome_of(ops.rename(share, "a.txt", "b.txt"));
            }},
        {"a removal of a paused job",
            [&](const core::JobControl& control) {
                core::SmbclientFileOps ops(control);
                return outcome_of(ops.remove(share, "a.txt", false));
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_fake.forget_started();
        std::stop_source stop;
        const auto paused = std::make_shared<std::atomic<bool>>(false);
        const core::JobControl control(stop.get_token(), paused);
        std::string outcome;
        test::DeadlineWorker worker(
            [&] {
                outcome = c.run(control);
            },
            [this] {
                if (const auto id = m_fake.started())
                    (void)::kill(static_cast<pid_t>(*id), SIGKILL);
            });
        ASSERT_TRUE(test::wait_until([this] {
            return m_fake.started().has_value();
        })) << "the stand-in started";
        const long fake = *m_fake.started();
        if (c.paused) {
            paused->store(true);
            EXPECT_TRUE(test::wait_until([fake] {
                return state_of(fake) == 'T';
            })) << "the pause holds smbclient still";
        }
        const auto asked = Clock::now();
        stop.request_stop();
        ASSERT_TRUE(worker.join_within(10s));
        const auto took = Clock::now() - asked;
        EXPECT_EQ(outcome, "cancelled");
        EXPECT_LT(took, 2s) << "ends at once, not at a limit";
        EXPECT_FALSE(runs(fake)) << "its smbclient is gone";
    }
}

// A listing of a server that stops answering ends with the words of a copy once the limit passed.
TEST_F(SmbclientStop, ASilentListingEndsWithTheWordsOfACopy)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {}, std::nullopt};
    core::Result<std::vector<core::FolderItem>> listed;
    test::DeadlineWorker worker([&] {
        listed = core::list_in_one_smbclient_run(share, core::JobControl{}, 1s);
    });
    ASSERT_TRUE(worker.join_within(30s));
    EXPECT_EQ(listed.error, core::stopped_answering_text);
    EXPECT_EQ(listed.failure, core::Failure::silent);
    EXPECT_FALSE(listed.cancelled());
}

// The silent stand-in, killed as a stop kills smbclient, or left behind by its parent (a test program that ended
// before it could stop it), leaves nothing of it running: no wait of it outlives it or its test.
TEST_F(SmbclientStop, TheSilentStandInEndsWithItselfAndWithItsParent)
{
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "its parent ended");
        m_fake.forget_started();
        QProcess starter;
        if (killed) {
            starter.start(QStringLiteral("smbclient"), {QStringLiteral("-L"), QStringLiteral("127.0.0.1")});
        } else {
            // A parent that starts it and ends at once.
            starter.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("smbclient -L 127.0.0.1 &")});
        }
        ASSERT_TRUE(starter.waitForStarted(test::hang_limit_ms));
        ASSERT_TRUE(test::wait_until([this] {
            return m_fake.started().has_value();
        })) << "the stand-in started";
        if (killed) {
            (void)::kill(static_cast<pid_t>(*m_fake.started()), SIGKILL);
        }
        // The starter may be over before this looks.
        EXPECT_TRUE(starter.state() == QProcess::NotRunning || starter.waitForFinished(test::hang_limit_ms));
        EXPECT_TRUE(nothing_carries(m_fake.marker())) << "nothing of the stand-in is left";
    }
}

} // namespace
