#pragma once

#include <cstdint>
#include <functional>

namespace core
{

class TransferList;

/// The job of the transfer list a copy works for, handed to each of its steps: they report their bytes into it and
/// ask it whether the user paused or cancelled. A context of no job (the default) counts nothing and is never
/// paused or cancelled, for a copy outside the list. Cheap to copy; any thread may use one.
class TransferContext
{
public:
    TransferContext() = default;
    TransferContext(TransferList& list, std::uint64_t id);

    /// Adds to the job's expected bytes; `exact` false when some part's size is unknown.
    void add_total_bytes(std::uint64_t bytes, bool exact) const;
    void add_done_bytes(std::uint64_t bytes) const;
    /// The bytes so far of the piece under way (a file coming or going).
    void set_piece_bytes(std::uint64_t bytes) const;
    /// Counts the piece under way as done.
    void commit_piece() const;

    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool cancelled() const;
    /// While the job is paused and not cancelled, sleeps in 100 ms steps; true when it was cancelled meanwhile.
    bool wait_while_paused() const;
    /// Whether the job is paused, as a question of its own, for the code that runs a copying program.
    [[nodiscard]] std::function<bool()> pause_question() const;

    /// Runs `step` once the job has ended and its row shows how: the removal of what a stopped or failed copy left
    /// (a part on another computer, a work folder), which may wait for a server that does not answer, so a Cancel
    /// ends the job at once. It runs on the job's worker, in the order given, before the job's end is reported; what
    /// the work borrowed lives until then. At once for a context of no job.
    void clean_up_after(std::function<void()> step) const;

    /// Whether this context works for a job and reports bytes into it.
    [[nodiscard]] bool counts() const;
    /// The same job, its pause and cancel, but reporting no bytes: for bytes counted once already (a copy's second
    /// leg, or a file moved into place after it arrived).
    [[nodiscard]] TransferContext without_counting() const;

private:
    TransferList* m_list = nullptr;
    std::uint64_t m_id = 0;
    bool m_count = true;
};

} // namespace core
