#pragma once

#include "core/system/job_control.h"

#include <cstdint>
#include <functional>

namespace core
{

class TransferList;

/// The job of the transfer list a copy works for, handed to each of its steps: they report their bytes into it, and
/// they hand its control (the user's Cancel and pause) to the file operations and programs they run, so every wait
/// of the copy sees it. A context of no job (the default) counts nothing and is never paused or cancelled, for a copy
/// outside the list. Cheap to copy; any thread may use one.
class TransferContext
{
public:
    TransferContext() = default;
    TransferContext(TransferList& list, std::uint64_t id, JobControl control);

    /// Adds to the job's expected bytes; `exact` false when some part's size is unknown.
    void add_total_bytes(std::uint64_t bytes, bool exact) const;
    void add_done_bytes(std::uint64_t bytes) const;
    /// The bytes so far of the piece under way (a file coming or going).
    void set_piece_bytes(std::uint64_t bytes) const;
    /// Counts the piece under way as done.
    void commit_piece() const;

    /// The job's control, for the file operations and the programs a step runs.
    [[nodiscard]] const JobControl& control() const
    {
        return m_control;
    }
    /// The control's pause and stop, as a step between two waits asks them.
    [[nodiscard]] bool paused() const
    {
        return m_control.paused();
    }
    [[nodiscard]] bool cancelled() const
    {
        return m_control.stop_requested();
    }
    /// While the job is paused and not cancelled, holds the step; true when it was cancelled meanwhile.
    bool wait_while_paused() const
    {
        return m_control.wait_while_paused();
    }

    /// Runs `step` once the job has ended and its row shows how: the removal of what a stopped or failed copy left
    /// (a part on another computer, a work folder), which may wait for a server that does not answer, so a Cancel
    /// ends the job at once. It runs on the job's worker, in the order given, before the job's end is reported; what
    /// the work borrowed lives until then. At once for a context of no job. A step that reaches another computer does
    /// so with file operations of its own (`RemoteFileOps::with_control`), which the job's Cancel does not stop.
    void clean_up_after(std::function<void()> step) const;

    /// Whether this context works for a job and reports bytes into it.
    [[nodiscard]] bool counts() const;
    /// The same job, its pause and cancel, but reporting no bytes: for bytes counted once already (a copy's second
    /// leg, or a file moved into place after it arrived).
    [[nodiscard]] TransferContext without_counting() const;
    /// The same job, for a move that waits for the disk before it deletes its sources: each large file it brings to
    /// this computer starts its way to the disk as soon as it came (`start_writing_soon`), so that wait finds it
    /// mostly written. A copy leaves the writing to the system.
    [[nodiscard]] TransferContext writing_early() const;
    /// Whether the large files this job brings to this computer start their way to the disk as they come.
    [[nodiscard]] bool writes_early() const
    {
        return m_write_early;
    }

private:
    TransferList* m_list = nullptr;
    std::uint64_t m_id = 0;
    JobControl m_control;
    bool m_count = true;
    bool m_write_early = false;
};

} // namespace core
