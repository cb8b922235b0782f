#include "core/sharing/transfers/transfer_list.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>

namespace core
{

namespace
{

constexpr std::chrono::seconds sample_age{1};
/// A sample taken after this long without one is the speed by itself: what came before is no longer recent.
constexpr std::chrono::seconds recent_age{5};

std::uint64_t add_capped(std::uint64_t a, std::uint64_t b)
{
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

void take_speed_sample(TransferJob& job, TransferList::Clock::time_point now)
{
    if (job.state != TransferState::Running || job.paused()) {
        job.sample_time.reset();
        return;
    }
    const std::uint64_t done = job.bytes_now();
    if (!job.sample_time) {
        job.sample_time = now;
        job.sample_bytes = done;
        return;
    }
    const auto age = now - *job.sample_time;
    if (age < sample_age)
        return;
    const double seconds = std::chrono::duration<double>(age).count();
    const double rate = static_cast<double>(done > job.sample_bytes ? done - job.sample_bytes : 0) / seconds;
    job.speed = job.speed > 0.0 && age < recent_age ? 0.4 * rate + 0.6 * job.speed : rate;
    job.sample_time = now;
    job.sample_bytes = done;
}

/// Notes when the job's bytes, `before` a change, grew. Only more bytes tell that the other computer answers: a count
/// that falls back (a figure put right, a failed file no longer counted) is no sign of it.
void note_movement(TransferJob& job, std::uint64_t before)
{
    if (job.bytes_now() > before)
        job.moved_at = TransferList::Clock::now();
}

} // namespace

TransferList::~TransferList()
{
    cancel_all_transfers();
    std::unique_lock lock(m_lock);
    m_wake.wait(lock, [this] {
        return m_workers == 0;
    });
}

TransferList& TransferList::shared()
{
    // Alive for the whole run and never destroyed, so a worker still ending at exit finds it.
    static TransferList* list = new TransferList;
    return *list;
}

std::uint64_t TransferList::add_transfer(const std::string& title)
{
    std::lock_guard lock(m_lock);
    TransferJob job;
    job.id = ++m_last_id;
    job.title = title;
    job.message = "Waiting";
    m_jobs.push_back(std::move(job));
    return m_last_id;
}

std::uint64_t TransferList::start_transfer(const std::string& title, Work work, Ended ended)
{
    const std::uint64_t id = add_transfer(title);
    {
        std::lock_guard lock(m_lock);
        ++m_workers;
    }
    try {
        std::thread([this, id, work = std::move(work), ended = std::move(ended)] {
            const auto [state, message] = run_transfer(id, work);
            if (ended) {
                try {
                    ended(id, state, message);
                } catch (...) {
                    std::fputs("zorvik: a transfer's end report failed\n", stderr);
                }
            }
            std::lock_guard lock(m_lock);
            --m_workers;
            m_wake.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::fputs("zorvik: failed to spawn thread for a transfer\n", stderr);
        {
            std::lock_guard lock(m_lock);
            --m_workers;
        }
        finish_transfer(id, TransferState::NotDone, "The transfer could not be started.");
        m_wake.notify_all();
    }
    return id;
}

std::size_t TransferList::count_running_transfers() const
{
    return static_cast<std::size_t>(std::count_if(m_jobs.begin(), m_jobs.end(), [](const TransferJob& job) {
        return job.state == TransferState::Running;
    }));
}

bool TransferList::may_start(const TransferJob& job) const
{
    for (const TransferJob& other : m_jobs) {
        if (&other == &job)
            break;
        if (other.state == TransferState::Waiting && !other.paused())
            return false;
    }
    return count_running_transfers() < most_running;
}

std::pair<TransferState, std::string> TransferList::run_transfer(std::uint64_t id, const Work& work)
{
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            TransferJob* job = find(id);
            if (!job)
                return {TransferState::NotDone, std::string()};
            if (job->state == TransferState::Cancelled)
                return {TransferState::Cancelled, cancelled_text};
            if (job->state != TransferState::Waiting)
                return {job->state, job->message};
            if (!job->paused() && may_start(*job)) {
                job->state = TransferState::Running;
                job->started = Clock::now();
                job->message.clear();
                break;
            }
            m_wake.wait(lock);
        }
    }
    // A job that starts no longer holds back the jobs after it, which may be asleep waiting for exactly that.
    m_wake.notify_all();
    TransferOutcome outcome;
    try {
        outcome = work(TransferContext(*this, id, control_of(id)));
    } catch (const std::exception&) {
        outcome = {false, "The transfer stopped on an unexpected error."};
    } catch (...) {
        outcome = {false, "The transfer stopped on an unexpected error."};
    }
    const bool cancelled = transfer_cancelled(id);
    TransferState state = TransferState::NotDone;
    std::string message = outcome.text;
    if (cancelled) {
        state = TransferState::Cancelled;
        message = cancelled_text;
    } else if (outcome.succeeded) {
        state = TransferState::Finished;
    } else if (outcome.cancelled()) {
        state = TransferState::Cancelled;
    }
    finish_transfer(id, state, message);
    m_wake.notify_all();
    run_clean_ups(id);
    return {state, message};
}

void TransferList::clean_up_after(std::uint64_t id, std::function<void()> step)
{
    if (!step)
        return;
    {
        std::lock_guard lock(m_lock);
        const TransferJob* job = find(id);
        if (job && job->state == TransferState::Running) {
            m_clean_ups.emplace_back(id, std::move(step));
            return;
        }
    }
    step();
}

void TransferList::run_clean_ups(std::uint64_t id)
{
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard lock(m_lock);
        for (auto& [owner, step] : m_clean_ups) {
            if (owner == id)
                steps.push_back(std::move(step));
        }
        std::erase_if(m_clean_ups, [id](const auto& entry) {
            return entry.first == id;
        });
    }
    for (std::function<void()>& step : steps) {
        try {
            step();
        } catch (...) {
            std::fputs("zorvik: a transfer's clean-up failed\n", stderr);
        }
        // Whatever the step held (a work folder) goes now, not with the last one.
        step = nullptr;
    }
}

bool TransferList::wait_for_workers(Clock::time_point deadline)
{
    std::unique_lock lock(m_lock);
    return m_wake.wait_until(lock, deadline, [this] {
        return m_workers == 0;
    });
}

bool TransferList::finish_transfer(std::uint64_t id, TransferState state, const std::string& message)
{
    std::lock_guard lock(m_lock);
    TransferJob* job = find(id);
    if (!job)
        return false;
    job->state = state;
    job->ended = Clock::now();
    job->message = message;
    if (state == TransferState::Finished)
        job->done_bytes = job->total_bytes != 0 ? job->total_bytes : job->bytes_now();
    // A piece still under way when a job failed or was stopped did not arrive whole.
    job->piece_bytes = 0;
    return true;
}

void TransferList::cancel_transfer(std::uint64_t id)
{
    {
        std::lock_guard lock(m_lock);
        TransferJob* job = find(id);
        if (!job)
            return;
        job->cancel.request_stop();
        if (job->state == TransferState::Waiting) {
            job->state = TransferState::Cancelled;
            job->ended = Clock::now();
            job->message = "Cancelled";
        }
    }
    m_wake.notify_all();
}

void TransferList::cancel_all_transfers()
{
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(m_lock);
        for (const TransferJob& job : m_jobs) {
            if (job.unfinished())
                ids.push_back(job.id);
        }
    }
    for (const std::uint64_t id : ids)
        cancel_transfer(id);
}

void TransferList::set_transfer_paused(std::uint64_t id, bool paused)
{
    {
        std::lock_guard lock(m_lock);
        TransferJob* job = find(id);
        if (!job || !job->unfinished())
            return;
        const bool was = job->pause_flag->exchange(paused);
        const auto now = Clock::now();
        if (paused && !was) {
            job->paused_at = now;
        } else if (!paused && was) {
            if (job->started && job->paused_at)
                *job->started += now - *job->paused_at;
            if (job->moved_at && job->paused_at)
                *job->moved_at += now - *job->paused_at;
            job->paused_at.reset();
        }
    }
    m_wake.notify_all();
}

void TransferList::toggle_transfer_pause(std::uint64_t id)
{
    bool paused = false;
    {
        std::lock_guard lock(m_lock);
        const TransferJob* job = find(id);
        if (!job)
            return;
        paused = job->paused();
    }
    set_transfer_paused(id, !paused);
}

void TransferList::pause_all_transfers(bool paused)
{
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(m_lock);
        for (const TransferJob& job : m_jobs) {
            if (job.unfinished())
                ids.push_back(job.id);
        }
    }
    for (const std::uint64_t id : ids)
        set_transfer_paused(id, paused);
}

bool TransferList::all_transfers_paused() const
{
    std::lock_guard lock(m_lock);
    bool any = false;
    for (const TransferJob& job : m_jobs) {
        if (!job.unfinished())
            continue;
        if (!job.paused())
            return false;
        any = true;
    }
    return any;
}

void TransferList::clear_finished_transfers()
{
    std::lock_guard lock(m_lock);
    std::erase_if(m_jobs, [](const TransferJob& job) {
        return !job.unfinished();
    });
}

std::size_t TransferList::count_active_transfers() const
{
    std::lock_guard lock(m_lock);
    return static_cast<std::size_t>(std::count_if(m_jobs.begin(), m_jobs.end(), [](const TransferJob& job) {
        return job.state == TransferState::Running && !job.paused();
    }));
}

std::vector<TransferJob> TransferList::transfer_rows()
{
    std::lock_guard lock(m_lock);
    const auto now = Clock::now();
    for (TransferJob& job : m_jobs)
        take_speed_sample(job, now);
    return m_jobs;
}

std::optional<TransferJob> TransferList::job(std::uint64_t id) const
{
    std::lock_guard lock(m_lock);
    const TransferJob* found = find(id);
    if (!found)
        return std::nullopt;
    return *found;
}

TransferJob* TransferList::find(std::uint64_t id)
{
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const TransferJob& job) {
        return job.id == id;
    });
    return it == m_jobs.end() ? nullptr : &*it;
}

const TransferJob* TransferList::find(std::uint64_t id) const
{
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const TransferJob& job) {
        return job.id == id;
    });
    return it == m_jobs.end() ? nullptr : &*it;
}

void TransferList::add_total_bytes(std::uint64_t id, std::uint64_t bytes, bool exact)
{
    std::lock_guard lock(m_lock);
    if (TransferJob* job = find(id)) {
        job->total_bytes = add_capped(job->total_bytes, bytes);
        if (!exact)
            job->total_inexact = true;
    }
}

void TransferList::add_done_bytes(std::uint64_t id, std::uint64_t bytes)
{
    std::lock_guard lock(m_lock);
    if (TransferJob* job = find(id)) {
        const std::uint64_t before = job->bytes_now();
        job->done_bytes = add_capped(job->done_bytes, bytes);
        note_movement(*job, before);
    }
}

void TransferList::set_piece_bytes(std::uint64_t id, std::uint64_t bytes)
{
    std::lock_guard lock(m_lock);
    if (TransferJob* job = find(id)) {
        const std::uint64_t before = job->bytes_now();
        job->piece_bytes = bytes;
        job->other_computer = true;
        note_movement(*job, before);
    }
}

void TransferList::commit_piece(std::uint64_t id)
{
    std::lock_guard lock(m_lock);
    if (TransferJob* job = find(id)) {
        job->done_bytes = add_capped(job->done_bytes, job->piece_bytes);
        job->piece_bytes = 0;
    }
}

bool TransferList::transfer_paused(std::uint64_t id) const
{
    std::lock_guard lock(m_lock);
    const TransferJob* job = find(id);
    return job && job->paused();
}

bool TransferList::transfer_cancelled(std::uint64_t id) const
{
    std::lock_guard lock(m_lock);
    const TransferJob* job = find(id);
    return job && job->cancel.stop_requested();
}

JobControl TransferList::control_of(std::uint64_t id) const
{
    std::lock_guard lock(m_lock);
    const TransferJob* job = find(id);
    if (!job)
        return {};
    return JobControl(job->cancel.get_token(), job->pause_flag);
}

} // namespace core
