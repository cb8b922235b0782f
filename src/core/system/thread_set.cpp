#include "core/system/thread_set.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace core
{

struct ThreadSet::Shared {
    std::mutex lock;
    int active = 0;
    std::list<std::thread> threads;
    /// Threads whose work has returned; they are joined when the next one starts.
    std::vector<std::thread::id> finished;

    void join_finished()
    {
        for (const std::thread::id id : std::exchange(finished, {})) {
            const auto found = std::find_if(threads.begin(), threads.end(), [id](const std::thread& t) {
                return t.get_id() == id;
            });
            if (found == threads.end())
                continue;
            found->join();
            threads.erase(found);
        }
    }
};

ThreadSet::ThreadSet()
    : m_shared(std::make_shared<Shared>())
{
}

ThreadSet::~ThreadSet()
{
    join_all();
}

bool ThreadSet::start(std::function<void()> work)
{
    std::lock_guard hold(m_shared->lock);
    m_shared->join_finished();
    try {
        // The thread holds the shared part, so its last steps never touch a set being destroyed.
        m_shared->threads.emplace_back([shared = m_shared, work = std::move(work)]() mutable {
            work();
            // What the work holds is released before the thread counts as finished.
            work = nullptr;
            std::lock_guard done(shared->lock);
            --shared->active;
            shared->finished.push_back(std::this_thread::get_id());
        });
    } catch (const std::system_error&) {
        return false;
    }
    ++m_shared->active;
    return true;
}

int ThreadSet::active() const
{
    std::lock_guard hold(m_shared->lock);
    return m_shared->active;
}

void ThreadSet::join_all()
{
    std::list<std::thread> running;
    {
        std::lock_guard hold(m_shared->lock);
        m_shared->finished.clear();
        running = std::exchange(m_shared->threads, {});
    }
    for (std::thread& thread : running) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // a thread cannot wait for itself; it ends as this call returns
        else
            thread.join();
    }
}

} // namespace core
