#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "support/deadline_worker.h"
#include "support/wait_limits.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using core::TransferState;

/// Polls until the condition holds; false after a generous limit (threads need a moment to be scheduled).
bool eventually(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// The jobs that are running, paused ones included, as the transfers window reads the list.
std::size_t running_jobs(core::TransferList& list)
{
    const std::vector<core::TransferJob> rows = list.transfer_rows();
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const core::TransferJob& job) {
        return job.state == core::TransferState::Running;
    }));
}

/// The jobs that are waiting or running, as the transfers window reads the list.
std::size_t unfinished_jobs(core::TransferList& list)
{
    const std::vector<core::TransferJob> rows = list.transfer_rows();
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const core::TransferJob& job) {
        return job.unfinished();
    }));
}

/// A list whose jobs' work waits until the test lets it finish. The list is the last member, so it is the first
/// to go: its workers have all ended before the records they report into.
class GatedJobs
{
public:
    ~GatedJobs()
    {
        release_all();
    }

    std::uint64_t start(const std::string& title)
    {
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        const auto id = list.start_transfer(
            title,
            [opened](const core::TransferContext&) {
                opened.wait();
                return core::TransferOutcome{true, "done"};
            },
            [this](std::uint64_t ended_id, TransferState state, const std::string& message) {
                std::lock_guard lock(m_lock);
                m_ended[ended_id] = {state, message};
            });
        std::lock_guard lock(m_lock);
        m_gates[id] = gate;
        return id;
    }
    void release(std::uint64_t id)
    {
        std::lock_guard lock(m_lock);
        if (auto it = m_gates.find(id); it != m_gates.end()) {
            it->second->set_value();
            m_gates.erase(it);
        }
    }
    void release_all()
    {
        std::lock_guard lock(m_lock);
        for (auto& [id, gate] : m_gates)
            gate->set_value();
        m_gates.clear();
    }
    [[nodiscard]] std::optional<std::pair<TransferState, std::string>> ended(std::uint64_t id) const
    {
        std::lock_guard lock(m_lock);
        if (auto it = m_ended.find(id); it != m_ended.end())
            return it->second;
        return std::nullopt;
    }

private:
    mutable std::mutex m_lock;
    std::map<std::uint64_t, std::shared_ptr<std::promise<void>>> m_gates;
    std::map<std::uint64_t, std::pair<TransferState, std::string>> m_ended;

public:
    core::TransferList list;
};

TransferState state_of(const core::TransferList& list, std::uint64_t id)
{
    return list.job(id)->state;
}

std::string summary_of(const core::TransferList& list, std::uint64_t id)
{
    return core::transfer_summary_text(*list.job(id), std::chrono::steady_clock::now());
}

TEST(TransferList, TwoRunAndTheNextWaitsForOneToEnd)
{
    GatedJobs jobs;
    core::TransferList& list = jobs.list;
    const auto first = jobs.start("Copying a");
    const auto second = jobs.start("Copying b");
    const auto third = jobs.start("Copying c");
    EXPECT_EQ(first, 1U);
    EXPECT_EQ(third, 3U);
    ASSERT_TRUE(eventually([&] {
        return running_jobs(list) == 2;
    }));
    EXPECT_EQ(state_of(list, first), TransferState::Running);
    EXPECT_EQ(state_of(list, second), TransferState::Running);
    EXPECT_EQ(state_of(list, third), TransferState::Waiting);
    EXPECT_EQ(summary_of(list, third), "Waiting for another transfer to finish");
    EXPECT_EQ(list.job(third)->message, "Waiting");

    jobs.release(second);
    ASSERT_TRUE(eventually([&] {
        return state_of(list, third) == TransferState::Running;
    }));
    EXPECT_EQ(state_of(list, second), TransferState::Finished);
    EXPECT_EQ(summary_of(list, second), "Finished. done");
    ASSERT_TRUE(eventually([&] {
        return jobs.ended(second).has_value();
    })) << "the end is reported after it";
    EXPECT_EQ(jobs.ended(second), std::make_pair(TransferState::Finished, std::string("done")));
    EXPECT_EQ(unfinished_jobs(list), 2U);
    jobs.release_all();
    ASSERT_TRUE(eventually([&] {
        return unfinished_jobs(list) == 0;
    }));

    list.clear_finished_transfers();
    EXPECT_TRUE(list.transfer_rows().empty());
    EXPECT_EQ(jobs.start("Copying d"), 4U) << "ids keep growing after a clear";
}

TEST(TransferList, PausedJobsAndTheOrderOfStarting)
{
    GatedJobs jobs;
    core::TransferList& list = jobs.list;
    const auto first = jobs.start("1");
    const auto second = jobs.start("2");
    ASSERT_TRUE(eventually([&] {
        return running_jobs(list) == 2;
    }));
    const auto third = jobs.start("3");
    list.set_transfer_paused(third, true);
    const auto fourth = jobs.start("4");
    EXPECT_EQ(summary_of(list, third), "Paused (waiting)");

    list.set_transfer_paused(first, true);
    EXPECT_EQ(list.count_active_transfers(), 1U);
    EXPECT_EQ(running_jobs(list), 2U) << "a paused running job still holds its place";
    EXPECT_EQ(state_of(list, fourth), TransferState::Waiting);

    jobs.release(second);
    ASSERT_TRUE(eventually([&] {
        return state_of(list, fourth) == TransferState::Running;
    })) << "a paused waiting job does not block the jobs after it";
    EXPECT_EQ(state_of(list, third), TransferState::Waiting);

    list.toggle_transfer_pause(third);
    jobs.release(fourth);
    ASSERT_TRUE(eventually([&] {
        return state_of(list, third) == TransferState::Running;
    }));
    jobs.release_all();
    list.set_transfer_paused(first, false);
    ASSERT_TRUE(eventually([&] {
        return unfinished_jobs(list) == 0;
    }));
}

TEST(TransferList, CancellingWaitingRunningAndFinishedJobs)
{
    GatedJobs jobs;
    core::TransferList& list = jobs.list;
    const auto first = jobs.start("1");
    auto saw_cancel = std::make_shared<std::atomic<bool>>(false);
    const auto polling = list.start_transfer("2", [saw_cancel](const core::TransferContext& transfer) {
        // Not for ever: a cancel that never arrives fails the test, which the list then waits for.
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (!transfer.cancelled() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        saw_cancel->store(transfer.cancelled());
        return core::TransferOutcome{true, "not seen"};
    });
    ASSERT_TRUE(eventually([&] {
        return running_jobs(list) == 2;
    }));
    const auto waiting = jobs.start("3");

    list.cancel_transfer(waiting);
    EXPECT_EQ(state_of(list, waiting), TransferState::Cancelled) << "a waiting job is cancelled at once";
    EXPECT_EQ(summary_of(list, waiting), "Cancelled");
    EXPECT_TRUE(eventually([&] {
        return jobs.ended(waiting).has_value();
    }));
    EXPECT_EQ(jobs.ended(waiting)->first, TransferState::Cancelled);

    list.cancel_transfer(polling);
    ASSERT_TRUE(eventually([&] {
        return state_of(list, polling) == TransferState::Cancelled;
    }));
    EXPECT_EQ(list.job(polling)->message, "Cancelled.") << "the cancel flag wins over the work's success";
    EXPECT_TRUE(saw_cancel->load()) << "the work sees the cancel through its context";

    jobs.release(first);
    ASSERT_TRUE(eventually([&] {
        return state_of(list, first) == TransferState::Finished;
    }));
    list.cancel_transfer(first);
    EXPECT_EQ(summary_of(list, first), "Finished. done") << "cancel on a finished job changes nothing visible";
    list.cancel_transfer(999);
}

// A job ends, and its row says how, as soon as its work returns; what the work left to clean up (a part on a server
// that does not answer) runs after that on the job's worker, in order, before the worker reports the end and is
// done. A job cleaning up holds no place among the two that run. A clean-up with no job running runs at once.
TEST(TransferList, CleanUpsRunAfterTheJobEndedAndHoldNoPlace)
{
    // Before the list, which waits for its workers as it goes, so what they use outlives them.
    std::mutex lock;
    std::vector<std::string> order;
    const auto note = [&](const std::string& what) {
        std::lock_guard guard(lock);
        order.push_back(what);
    };
    std::promise<void> cleaned;
    std::shared_future<void> may_clean = cleaned.get_future().share();
    GatedJobs jobs;
    core::TransferList& list = jobs.list;
    const auto first = list.start_transfer(
        "1",
        [&](const core::TransferContext& transfer) {
            transfer.clean_up_after([&] {
                note("first clean-up");
                may_clean.wait_for(test::hang_limit);
            });
            transfer.clean_up_after([&] {
                note("second clean-up");
            });
            note("work");
            return core::TransferOutcome{false, core::cancelled_text, core::Failure::cancelled};
        },
        [&](std::uint64_t, TransferState, const std::string&) {
            note("end reported");
        });
    ASSERT_TRUE(eventually([&] {
        return state_of(list, first) == TransferState::Cancelled;
    })) << "the row ends while the clean-up waits";
    EXPECT_EQ(list.job(first)->message, "Cancelled.");
    ASSERT_TRUE(eventually([&] {
        std::lock_guard guard(lock);
        return order.size() == 2;
    }));
    EXPECT_FALSE(list.wait_for_workers(std::chrono::steady_clock::now() + 20ms)) << "the worker is still cleaning up";

    const auto second = jobs.start("2");
    const auto third = jobs.start("3");
    EXPECT_TRUE(eventually([&] {
        return state_of(list, second) == TransferState::Running && state_of(list, third) == TransferState::Running;
    })) << "a job cleaning up holds no place among the two running";

    bool at_once = false;
    core::TransferContext().clean_up_after([&] {
        at_once = true;
    });
    EXPECT_TRUE(at_once) << "a context of no job cleans up at once";
    bool after_its_end = false;
    list.clean_up_after(first, [&] {
        after_its_end = true;
    });
    EXPECT_TRUE(after_its_end) << "a job that has ended cleans up at once";

    cleaned.set_value();
    jobs.release_all();
    EXPECT_TRUE(list.wait_for_workers(std::chrono::steady_clock::now() + test::hang_limit));
    std::lock_guard guard(lock);
    EXPECT_EQ(order, (std::vector<std::string>{"work", "first clean-up", "second clean-up", "end reported"}));
}

TEST(TransferList, WorkOutcomesBecomeFinalStates)
{
    struct Case {
        const char* name;
        core::TransferList::Work work;
        TransferState state;
        const char* message;
        float progress;
    };
    const Case cases[] = {
        {"success with a known total reads complete",
            [](const core::TransferContext& transfer) {
                transfer.add_total_bytes(100, true);
                transfer.add_done_bytes(10);
                return core::TransferOutcome{true, "2 items copied."};
            },
            TransferState::Finished,
            "2 items copied.",
            1.0F},
        {"a failure sentence",
            [](const core::TransferContext&) {
                return core::TransferOutcome{false, "A file could not be read."};
            },
            TransferState::NotDone,
            "A file could not be read.",
            0.0F},
        {"the copy's own cancel",
            [](const core::TransferContext&) {
                return core::TransferOutcome{false, "Cancelled.", core::Failure::cancelled};
            },
            TransferState::Cancelled,
            "Cancelled.",
            0.0F},
        {"a failure is told by its kind, not by its words",
            [](const core::TransferContext&) {
                return core::TransferOutcome{false, "Cancelled."};
            },
            TransferState::NotDone,
            "Cancelled.",
            0.0F},
        {"an exception is a failure, not a crash",
            [](const core::TransferContext&) -> core::TransferOutcome {
                throw std::runtime_error("boom");
            },
            TransferState::NotDone,
            "The transfer stopped on an unexpected error.",
            0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const auto id = list.add_transfer(c.name);
        const auto [state, message] = list.run_transfer(id, c.work);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(message, c.message);
        const auto job = list.job(id);
        EXPECT_EQ(job->state, c.state);
        EXPECT_EQ(job->message, c.message);
        EXPECT_TRUE(job->ended.has_value());
        EXPECT_FLOAT_EQ(core::transfer_progress(*job), c.progress);
    }
}

TEST(TransferList, ProgressCountsOnlyIntoTheContextsOwnJob)
{
    core::TransferList list;
    const auto id = list.add_transfer("t");
    const auto other = list.add_transfer("other");
    const core::TransferContext no_job;
    no_job.add_done_bytes(5);
    no_job.commit_piece();
    EXPECT_FALSE(no_job.paused() || no_job.cancelled() || no_job.wait_while_paused() || no_job.counts());
    (void)list.run_transfer(id, [](const core::TransferContext& transfer) {
        transfer.add_total_bytes(1000, true);
        transfer.add_total_bytes(0, false);
        transfer.add_done_bytes(100);
        const core::TransferContext quiet = transfer.without_counting();
        quiet.add_total_bytes(9, true);
        quiet.add_done_bytes(50);
        quiet.set_piece_bytes(40);
        quiet.commit_piece();
        transfer.set_piece_bytes(30);
        transfer.commit_piece();
        transfer.set_piece_bytes(7);
        return core::TransferOutcome{false, "stop"};
    });
    const auto job = list.job(id);
    EXPECT_EQ(job->total_bytes, 1000U);
    EXPECT_TRUE(job->total_inexact);
    EXPECT_EQ(job->done_bytes, 130U) << "bytes reported without counting and outside the job are left out";
    EXPECT_EQ(job->piece_bytes, 0U) << "the piece under way when the job failed did not arrive";
    EXPECT_EQ(list.job(other)->done_bytes, 0U) << "another job of the list counts nothing";
}

TEST(TransferList, AContextWithoutCountingStillSeesItsJobsPauseAndCancel)
{
    core::TransferList list;
    const auto id = list.add_transfer("t");
    const core::TransferContext quiet = core::TransferContext(list, id, list.control_of(id)).without_counting();
    EXPECT_FALSE(quiet.paused() || quiet.control().paused());
    list.set_transfer_paused(id, true);
    EXPECT_TRUE(quiet.paused() && quiet.control().paused());
    list.cancel_transfer(id);
    EXPECT_TRUE(quiet.cancelled());
    bool ended_by_cancel = false;
    test::DeadlineWorker waiting(
        [&] {
            ended_by_cancel = quiet.wait_while_paused();
        },
        [&] {
            // The job is over, so the list keeps its pause; the wait ends when the flag it reads lets go.
            list.job(id)->pause_flag->store(false);
        });
    EXPECT_TRUE(waiting.join_within(test::hang_limit));
    EXPECT_TRUE(ended_by_cancel) << "a cancel ends the wait of a paused job";
}

TEST(TransferList, APauseIsLeftOutOfTheElapsedTime)
{
    core::TransferList list;
    const auto id = list.add_transfer("t");
    std::promise<void> paused_enough;
    std::shared_future<void> enough = paused_enough.get_future().share();
    test::DeadlineWorker worker([&] {
        (void)list.run_transfer(id, [&](const core::TransferContext&) {
            enough.wait_for(test::hang_limit);
            return core::TransferOutcome{true, "ok"};
        });
    });
    ASSERT_TRUE(eventually([&] {
        return state_of(list, id) == TransferState::Running;
    }));
    const auto started = *list.job(id)->started;
    list.set_transfer_paused(id, true);
    std::this_thread::sleep_for(60ms);
    list.set_transfer_paused(id, false);
    EXPECT_GE(*list.job(id)->started - started, 60ms);
    EXPECT_FALSE(list.job(id)->paused_at.has_value());
    paused_enough.set_value();
    EXPECT_TRUE(worker.join_within(test::hang_limit));
}

// The row tells a stall from the time the job's bytes last grew: a report of the same bytes or of fewer is no movement,
// and a pause moves that time on as it moves the start, so a job just resumed is not stalled by the pause.
TEST(TransferList, TheLastMovementFollowsTheBytesAndLeavesPausesOut)
{
    core::TransferList list;
    const auto id = list.add_transfer("t");
    const core::TransferContext transfer(list, id, list.control_of(id));
    EXPECT_FALSE(list.job(id)->moved_at.has_value());
    EXPECT_FALSE(list.job(id)->other_computer);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool moves;
    };
    const Step steps[] = {
        {"a local copy's bytes",
            [&] {
                transfer.add_done_bytes(10);
            },
            true},
        {"nothing added",
            [&] {
                transfer.add_done_bytes(0);
            },
            false},
        {"a piece under way",
            [&] {
                transfer.set_piece_bytes(5);
            },
            true},
        {"the same piece again",
            [&] {
                transfer.set_piece_bytes(5);
            },
            false},
        {"a piece whose count falls back, no sign that the other computer answers",
            [&] {
                transfer.set_piece_bytes(3);
            },
            false},
        {"the piece counted as done",
            [&] {
                transfer.commit_piece();
            },
            false},
        {"a count that reports nothing",
            [&] {
                transfer.without_counting().set_piece_bytes(99);
            },
            false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto before = list.job(id)->moved_at;
        const auto asked = std::chrono::steady_clock::now();
        step.act();
        const auto after = list.job(id)->moved_at;
        ASSERT_TRUE(after.has_value());
        if (step.moves) {
            EXPECT_GE(*after, asked);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_TRUE(list.job(id)->other_computer) << "a piece is a file of another computer";

    const auto moved = *list.job(id)->moved_at;
    list.set_transfer_paused(id, true);
    std::this_thread::sleep_for(60ms);
    list.set_transfer_paused(id, false);
    EXPECT_GE(*list.job(id)->moved_at - moved, 60ms) << "the pause is left out";
}

} // namespace
