#pragma once

#include <cstdint>

namespace core
{

/// Holds a child program still while the transfer it works for is paused: it is stopped (SIGSTOP) once when a
/// pause begins and continued (SIGCONT) once when the pause ends, so a paused copy moves no bytes at all. A child
/// still stopped when the hold goes is continued, so it can always read its next command or be ended. Only for a
/// child of this program that is still running or not yet reaped: a reaped one's id may already be another
/// program's. Used by one thread.
class ChildPause
{
public:
    ChildPause() = default;
    ~ChildPause();
    ChildPause(const ChildPause&) = delete;
    ChildPause& operator=(const ChildPause&) = delete;

    /// Stops child `process_id` when `paused` and it is not stopped yet, continues it when not `paused` and it is
    /// stopped. A process id of 0 or less is never signalled.
    void follow(std::int64_t process_id, bool paused);
    /// Continues the child when it is stopped; before a child is ended, so that it ends at once.
    void release();

    [[nodiscard]] bool holding() const
    {
        return m_stopped > 0;
    }

private:
    std::int64_t m_stopped = 0;
};

} // namespace core
