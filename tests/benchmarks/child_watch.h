#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench
{

/// Watches, from a thread of its own, the programs this process starts (smbclient, secret-tool, ...): which ran,
/// with which arguments, and when the last of them was last seen running. Looks every 2 ms, so even a short run is
/// seen.
class ChildWatch
{
public:
    /// What was seen of one program this process started.
    struct Run {
        std::set<std::string> names;
        /// Its arguments, the program's own path first, as last seen.
        std::vector<std::string> arguments;
        std::chrono::steady_clock::time_point first_seen;
    };

    ChildWatch()
        : m_thread([this] {
            while (!m_stop) {
                look();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        })
    {
        // So the first answers are about the processes of now.
        look();
    }
    ~ChildWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    /// How many different processes ran under any of `names`.
    std::size_t runs_of(const std::set<std::string>& names)
    {
        return runs_where([&](const Run& run) {
            return std::any_of(run.names.begin(), run.names.end(), [&](const std::string& name) {
                return names.contains(name);
            });
        });
    }
    /// How many different processes ran that `counts` counts.
    std::size_t runs_where(const std::function<bool(const Run&)>& counts)
    {
        const std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(std::count_if(m_seen.begin(), m_seen.end(), [&](const auto& seen) {
            return counts(seen.second);
        }));
    }
    /// Whether a child runs now, and when one was last seen running.
    bool running()
    {
        const std::lock_guard lock(m_mutex);
        return m_running;
    }
    std::chrono::steady_clock::time_point last_seen()
    {
        const std::lock_guard lock(m_mutex);
        return m_last_seen;
    }

private:
    /// The name and state of process `pid` from its stat line; none when it is gone.
    static std::optional<std::pair<std::string, char>> name_and_state(const std::string& pid)
    {
        std::ifstream file("/proc/" + pid + "/stat");
        std::string stat;
        std::getline(file, stat);
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 >= stat.size())
            return std::nullopt;
        return std::pair{stat.substr(open + 1, close - open - 1), stat[close + 2]};
    }

    /// The arguments of process `pid`; empty when it is gone.
    static std::vector<std::string> arguments_of(const std::string& pid)
    {
        std::ifstream file("/proc/" + pid + "/cmdline", std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(file, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

    /// This process's children, as each of its threads knows its own: a look every 2 ms at the few files of this
    /// process, where reading every process's stat would keep a core busy and slow the work being timed. Empty
    /// and false when the system keeps no such lists.
    static bool children_from_threads(std::vector<std::string>& children)
    {
        std::error_code error;
        bool any = false;
        for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", error)) {
            std::ifstream file(thread.path() / "children");
            if (!file)
                continue;
            any = true;
            for (std::string pid; file >> pid;)
                children.push_back(pid);
        }
        return any;
    }

    /// The same from every process's parent, for a system without those lists.
    static void children_from_all(std::vector<std::string>& children)
    {
        const std::string parent = std::to_string(::getpid());
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string pid = entry.path().filename().string();
            if (pid.empty() || !std::all_of(pid.begin(), pid.end(), ::isdigit))
                continue;
            std::ifstream file(entry.path() / "stat");
            std::string stat;
            std::getline(file, stat);
            const auto close = stat.rfind(')');
            if (close == std::string::npos || close + 4 > stat.size())
                continue;
            // After the name: the state, then the parent's id.
            const std::string after = stat.substr(close + 2);
            const auto space = after.find(' ');
            const auto next = after.find(' ', space + 1);
            if (after.substr(space + 1, next - space - 1) == parent)
                children.push_back(pid);
        }
    }

    void look()
    {
        std::vector<std::string> pids;
        if (!children_from_threads(pids))
            children_from_all(pids);
        std::vector<std::pair<int, std::string>> children;
        for (const std::string& pid : pids) {
            const auto seen = name_and_state(pid);
            if (seen && seen->second != 'Z')
                children.emplace_back(std::stoi(pid), seen->first);
        }
        const auto looked_at = std::chrono::steady_clock::now();
        // Read at every look: a child seen between its start and its program's start still shows this process's.
        std::vector<std::vector<std::string>> arguments;
        for (const auto& child : children)
            arguments.push_back(arguments_of(std::to_string(child.first)));
        const std::lock_guard lock(m_mutex);
        m_running = !children.empty();
        if (m_running)
            m_last_seen = looked_at;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto [it, added] = m_seen.try_emplace(children[i].first);
            if (added)
                it->second.first_seen = looked_at;
            it->second.names.insert(children[i].second);
            if (!arguments[i].empty())
                it->second.arguments = std::move(arguments[i]);
        }
    }

    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<int, Run> m_seen;
    bool m_running = false;
    std::chrono::steady_clock::time_point m_last_seen;
    std::thread m_thread;
};

} // namespace bench
