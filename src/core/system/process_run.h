#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// A variable the child sees in its environment, added to or replacing what this program has.
using EnvironmentEntry = std::pair<std::string, std::string>;

/// How a child is tied to this program.
enum class ProcessMode {
    /// No console window; its streams are ours to feed and read; we wait for its end.
    Hidden,
    /// It writes to this program's own output streams (so pkexec can talk to the terminal); we wait for its end.
    Attached,
    /// Started on its own with an empty standard input; we do not wait. A kept output stream is this program's own.
    Detached,
};

/// What to do with an output stream of a hidden or detached child.
enum class OutputUse {
    Keep,
    /// Sent to the null device, so the child cannot stall on a pipe nobody reads.
    Drop,
};

/// Most bytes kept of each output stream of a program, unless its request names a cap of its own. No answer the
/// program reads from another program comes near it; a child that writes more is stopped and its run has failed.
inline constexpr std::size_t tool_output_cap = 1024 * 1024;

/// The limit of every run that names none of its own, so a hung tool never holds a worker for ever.
inline constexpr std::chrono::minutes default_process_limit{5};
/// The limit of runs that wait for a person or install software (a permission window, a package manager).
inline constexpr std::chrono::minutes long_process_limit{60};

/// One program to run: always an argument vector, never shell text.
struct ProcessRequest {
    std::string program;
    std::vector<std::string> arguments;
    /// Standard input text, closed after it; none gives an empty standard input.
    std::optional<std::string> input;
    std::vector<EnvironmentEntry> environment;
    /// The folder the child starts in; none keeps this program's.
    std::optional<std::filesystem::path> working_folder;
    /// A child still running at the limit is killed and what it wrote is kept; none waits as long as it runs
    /// (only for detached runs, which are not waited for at all).
    std::optional<std::chrono::nanoseconds> limit = default_process_limit;
    /// Most bytes kept of each output stream; a child that writes more is stopped (see `ProcessResult::output_cut`).
    std::size_t output_cap = tool_output_cap;
    OutputUse output = OutputUse::Keep;
    OutputUse errors = OutputUse::Keep;
    ProcessMode mode = ProcessMode::Hidden;
    /// Attached only: the child reads this program's own standard input instead of an empty one.
    bool forward_input = false;
    /// Hidden only: called with the child's process id after each 40 ms wait while it runs; false kills it (the
    /// result then counts as stopped, not timed out). Lets a caller pause, resume or stop a long copy.
    std::function<bool(std::int64_t process_id)> on_tick;
};

/// How a run ended.
struct ProcessResult {
    bool started = false;
    /// Why it did not start, in the system's words.
    std::string start_error;
    /// The exit code when it ended by itself; none when it did not start, was killed, crashed or runs detached.
    std::optional<int> exit_code;
    /// Standard output and standard error as raw bytes, each cut at the cap.
    std::string out;
    std::string err;
    /// It was still running at the limit and was killed.
    bool timed_out = false;
    /// `on_tick` asked to stop it and it was killed.
    bool stopped = false;
    /// An output stream passed the cap: the child was killed and `out` or `err` holds only the start of what it
    /// wrote, so the run has failed.
    bool output_cut = false;

    [[nodiscard]] bool succeeded() const
    {
        return exit_code == 0 && !timed_out && !stopped && !output_cut;
    }
    /// Standard output (invalid UTF-8 replaced) when the run succeeded.
    [[nodiscard]] std::optional<std::string> output_on_success() const;
};

/// The sentence for a run whose output passed the cap: `program` and the cap in MiB. Pure.
[[nodiscard]] std::string output_cut_text(std::string_view program, std::size_t cap = tool_output_cap);

/// Runs a program as asked; a time limit is checked every 40 ms, and both outputs are drained as they come.
/// Blocking unless detached; thread-safe.
[[nodiscard]] ProcessResult run_process(const ProcessRequest& request);

/// A hidden run with the default limit whose standard error is dropped, for reading its standard output.
[[nodiscard]] ProcessRequest output_request(std::string program, std::vector<std::string> arguments);

/// A hidden run with the default limit whose output streams are both dropped, for its exit code alone.
[[nodiscard]] ProcessRequest silent_request(std::string program, std::vector<std::string> arguments);

/// A run on this program's own terminal with the long limit (it may wait for a password and install software);
/// standard input is this program's when `forward_input`, else empty.
[[nodiscard]] ProcessRequest
attached_request(std::string program, std::vector<std::string> arguments, bool forward_input);

/// A hidden run of a tool with a time limit and the tool output cap.
[[nodiscard]] ProcessRequest
tool_request(std::string program, std::vector<std::string> arguments, std::chrono::nanoseconds limit);

} // namespace core
