#pragma once

#include <functional>
#include <memory>

namespace core
{

/// Threads that each run one piece of work, kept so that they can be waited for: a finished thread is joined when
/// the next one starts, and `join_all` waits for the rest. Thread-safe.
class ThreadSet
{
public:
    ThreadSet();
    /// Waits for every thread still running.
    ~ThreadSet();
    ThreadSet(const ThreadSet&) = delete;
    ThreadSet& operator=(const ThreadSet&) = delete;

    /// Runs `work` on a thread of its own; `work` must not throw. False when the system refuses the thread.
    bool start(std::function<void()> work);

    /// The threads started whose work has not returned yet.
    [[nodiscard]] int active() const;

    /// Waits for every thread started so far. Called from one of them, it waits for all the others.
    void join_all();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace core
