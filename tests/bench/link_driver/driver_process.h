#pragma once

// A copy of the bench's Link driver program running in a network namespace, spoken to a command a line; every
// answer ends with a line holding a single ".".

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace linkbench
{

/// One driver process inside a namespace, spoken to a command a line.
class DriverProcess
{
public:
    DriverProcess(const std::string& ns, const std::string& folder, const std::string& name, const std::string& bind)
    {
        start({"ip", "netns", "exec", ns, ZORVIK_LINK_DRIVER, "serve", folder, name, bind}, {});
    }

    /// The program itself in namespace `ns` as computer `name`, offscreen, its data folder and home in `folder`.
    DriverProcess(const std::string& ns, const std::string& folder, const std::string& name)
    {
        start({"ip", "netns", "exec", ns, "unshare", "-u", "--", ZORVIK_LINK_DRIVER, "window", name},
            {{"QT_QPA_PLATFORM", "offscreen"},
                {"XDG_CONFIG_HOME", folder},
                {"XDG_DATA_HOME", folder + "/.local/share"},
                {"XDG_RUNTIME_DIR", folder},
                {"HOME", folder}});
    }

    /// The driver in namespace `ns` with the given arguments.
    DriverProcess(const std::string& ns, const std::vector<std::string>& driver_arguments)
    {
        std::vector<std::string> arguments{"ip", "netns", "exec", ns, ZORVIK_LINK_DRIVER};
        arguments.insert(arguments.end(), driver_arguments.begin(), driver_arguments.end());
        start(arguments, {});
    }

    ~DriverProcess()
    {
        if (m_pid <= 0)
            return;
        (void)::write(m_in, "quit\n", 5);
        ::close(m_in);
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                ::close(m_out);
                return;
            }
            ::usleep(100 * 1000);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_out);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    /// The answer lines up to the "." line; a line "lost" when the driver does not answer within two minutes (a limit
    /// for a hang: a busy machine may be slow to start the program).
    std::vector<std::string> answer()
    {
        std::vector<std::string> lines;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;) {
            const auto end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                if (line == ".")
                    return lines;
                lines.push_back(line);
                continue;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{m_out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return {"lost"};
            char chunk[4096];
            const ssize_t got = ::read(m_out, chunk, sizeof chunk);
            if (got <= 0)
                return {"lost"};
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    std::vector<std::string> ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {"lost"};
        return answer();
    }

    /// The single answer line of a command.
    std::string one(const std::string& command)
    {
        const auto lines = ask(command);
        return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " lines)";
    }

private:
    void start(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env)
    {
        int to_child[2], from_child[2];
        if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0)
            return;
        std::vector<char*> argv;
        for (const auto& word : arguments)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(to_child[0], 0);
            ::dup2(from_child[1], 1);
            ::unsetenv("APPDATA");
            for (const auto& [key, value] : env)
                ::setenv(key.c_str(), value.c_str(), 1);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(to_child[0]);
        ::close(from_child[1]);
        m_in = to_child[1];
        m_out = from_child[0];
    }

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

} // namespace linkbench
