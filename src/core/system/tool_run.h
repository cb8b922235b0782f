#pragma once

#include "core/system/hidden_process.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// Most bytes kept of each output stream of a tool; the rest is read and dropped so the tool never stalls.
inline constexpr std::size_t tool_output_cap = 1024 * 1024;

/// What a tool run with a time limit left.
struct ToolRun {
    /// Standard output and standard error as raw bytes, each cut at its cap.
    std::string out;
    std::string err;
    /// The exit code when the tool ended by itself; none when it was killed or crashed.
    std::optional<int> exit_code;
    /// It was still running at the limit and was killed.
    bool timed_out = false;

    [[nodiscard]] bool succeeded() const
    {
        return exit_code == 0 && !timed_out;
    }
};

/// Runs a program with an argument vector (never through a shell), no console window, standard input empty or the
/// given text, both outputs drained as they come and capped, and a time limit checked every 50 ms; a tool past it
/// is killed and what it wrote is kept. None only when the program could not be started. Blocking; thread-safe.
[[nodiscard]] std::optional<ToolRun> run_tool(const std::string& program,
    const std::vector<std::string>& arguments,
    std::chrono::milliseconds limit,
    const std::optional<std::string>& input = std::nullopt,
    const std::vector<EnvironmentEntry>& environment = {},
    std::size_t cap = tool_output_cap);

/// How a program run with this program's own terminal ended.
struct AttachedExit {
    bool started = false;
    /// None when it did not end by itself.
    std::optional<int> exit_code;
    /// Why it did not start.
    std::string error;
};

/// Runs a program whose output goes to this program's own output streams, so pkexec can talk to the terminal;
/// standard input is this program's when `forward_input`, else empty. Waits without a limit. Blocking.
[[nodiscard]] AttachedExit
run_attached(const std::string& program, const std::vector<std::string>& arguments, bool forward_input);

} // namespace core
