#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/sharing/transfers/transfer_context.h"
#include "core/sharing/transfers/transfer_job.h"
#include "core/system/job_control.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// What a transfer's work gives back: a success text, or a failure sentence and its kind (a stop is a
/// `Failure::cancelled`, "Cancelled.").
struct TransferOutcome {
    bool succeeded = false;
    std::string text;
    Failure failure = Failure::other;

    /// The work failed because it was stopped.
    [[nodiscard]] bool cancelled() const
    {
        return !succeeded && failure == Failure::cancelled;
    }
};

/// The list of copy and move jobs: at most two run at once, in the order they were added. A job ends (its row shows
/// "Cancelled.", its failure or "Finished.") as soon as its work returns; what it leaves to clean up runs after that
/// on its worker (`clean_up_after`), and no longer counts among the two running. Every operation takes the one lock
/// for its own short work only, so any thread may call it. Ids not in the list are ignored.
class TransferList
{
public:
    using Clock = std::chrono::steady_clock;
    /// A job's work, told the job it works for.
    using Work = std::function<TransferOutcome(const TransferContext&)>;
    /// Told the job's id, final state and message once it has ended; runs on the job's worker.
    using Ended = std::function<void(std::uint64_t id, TransferState state, const std::string& message)>;

    /// How many jobs may run at the same time.
    static constexpr std::size_t most_running = 2;

    TransferList() = default;
    /// Cancels every unfinished job and waits until the workers started here have ended.
    ~TransferList();
    TransferList(const TransferList&) = delete;
    TransferList& operator=(const TransferList&) = delete;

    /// Adds a waiting job and starts its worker, which waits for its turn, runs `work` for the job, ends it and
    /// calls `ended`. Returns the new id at once.
    std::uint64_t start_transfer(const std::string& title, Work work, Ended ended = {});
    /// Adds a waiting job without a worker; `run_transfer` runs it. For callers that bring their own thread.
    std::uint64_t add_transfer(const std::string& title);
    /// The worker protocol for a job added with `add_transfer`: blocks until the job may start, runs the work, ends
    /// the job and then runs what the work left to clean up (`clean_up_after`). Returns the final state and message.
    std::pair<TransferState, std::string> run_transfer(std::uint64_t id, const Work& work);
    /// Runs `step` once job `id` has ended, on its worker, before `run_transfer` returns; steps run in the order
    /// given. At once when the job is not running.
    void clean_up_after(std::uint64_t id, std::function<void()> step);
    /// Waits until the workers that `start_transfer` started have ended, their clean-ups done, or `deadline` has
    /// come: true when they all ended.
    [[nodiscard]] bool wait_for_workers(Clock::time_point deadline);

    bool finish_transfer(std::uint64_t id, TransferState state, const std::string& message);
    void cancel_transfer(std::uint64_t id);
    void cancel_all_transfers();
    void set_transfer_paused(std::uint64_t id, bool paused);
    void toggle_transfer_pause(std::uint64_t id);
    void pause_all_transfers(bool paused);
    [[nodiscard]] bool all_transfers_paused() const;
    void clear_finished_transfers();
    /// Running jobs that are not paused.
    [[nodiscard]] std::size_t count_active_transfers() const;
    /// Takes each job's speed sample, then copies the jobs in list order.
    [[nodiscard]] std::vector<TransferJob> transfer_rows();
    /// A copy of one job; none when the id is unknown.
    [[nodiscard]] std::optional<TransferJob> job(std::uint64_t id) const;

    // Progress of job `id`, as its work reports it (through its `TransferContext`).
    void add_total_bytes(std::uint64_t id, std::uint64_t bytes, bool exact);
    void add_done_bytes(std::uint64_t id, std::uint64_t bytes);
    void set_piece_bytes(std::uint64_t id, std::uint64_t bytes);
    void commit_piece(std::uint64_t id);
    /// Whether job `id` is paused now; false for an unknown id.
    [[nodiscard]] bool transfer_paused(std::uint64_t id) const;
    /// Whether job `id` was cancelled; false for an unknown id.
    [[nodiscard]] bool transfer_cancelled(std::uint64_t id) const;
    /// The control of job `id`: its Cancel and its pause. One of no job for an unknown id.
    [[nodiscard]] JobControl control_of(std::uint64_t id) const;

    /// The process-wide list that the shares browser's jobs use.
    [[nodiscard]] static TransferList& shared();

private:
    TransferJob* find(std::uint64_t id);
    const TransferJob* find(std::uint64_t id) const;
    /// Running jobs, paused ones included; the lock is held.
    std::size_t count_running_transfers() const;
    bool may_start(const TransferJob& job) const;
    /// Runs the clean-ups of job `id` in their order; the lock is not held.
    void run_clean_ups(std::uint64_t id);

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<TransferJob> m_jobs;
    /// What running jobs left to clean up once they have ended, by job id.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_clean_ups;
    std::uint64_t m_last_id = 0;
    std::size_t m_workers = 0;
};

} // namespace core
