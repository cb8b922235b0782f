#pragma once

#include "core/system/environment_entry.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// A value for an elevated script: the environment variable it will see, and its value.
using ElevatedValue = std::pair<std::string, std::string>;

/// What a run with a time limit leaves.
struct CapturedOutput {
    /// Standard output directly followed by standard error, each decoded on its own (invalid UTF-8 replaced).
    std::string text;
    /// The child ended by itself, before the limit, with exit code 0.
    bool succeeded = false;
};

/// What an elevated script leaves.
struct ElevatedOutcome {
    /// 0 done, 126 the permission window was refused or closed; none when nothing could be started.
    std::optional<std::int32_t> exit_code;
    /// The script's own error on one line, at most 300 characters; empty when it reported none.
    std::string error_text;
};

/// How a hidden run without a time limit ended.
struct HiddenExit {
    bool started = false;
    /// None when the child did not end by itself (killed by a signal, crashed).
    std::optional<int> exit_code;
    /// Standard output as raw bytes.
    std::string output;
};

/// The answer of the Linux password window.
struct ElevationCheck {
    /// Yes when the administrator confirmed, no when refused; none when there is no password window.
    std::optional<bool> confirmed;
    std::string error;
};

/// Runs a program with no console window and an empty standard input, drains its output, and waits without a
/// time limit. Standard error is dropped. Blocking; thread-safe.
[[nodiscard]] HiddenExit run_hidden(const std::string& program, const std::vector<std::string>& arguments);

/// Runs a program with all three standard streams on the null device and waits for its end, whatever its exit
/// code. False only when it could not start. Blocking; thread-safe.
[[nodiscard]] bool run_quietly_to_end(const std::string& program, const std::vector<std::string>& arguments);

/// Like run_hidden; gives the standard output (invalid UTF-8 replaced) when the program ran and exited with code 0,
/// none when it could not start or ended otherwise. Blocking; thread-safe.
[[nodiscard]] std::optional<std::string> run_hidden_capture(const std::string& program,
    const std::vector<std::string>& arguments);

/// Runs a program hidden with extra environment entries, an optional standard-input text (else the null device)
/// and a time limit checked every 40 ms; a child past it is killed and what it wrote is kept. None only when the
/// program could not start. Blocking; thread-safe.
[[nodiscard]] std::optional<CapturedOutput> run_hidden_with_input(const std::string& program,
    const std::vector<std::string>& arguments,
    const std::optional<std::string>& input,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit);

/// A script as PowerShell's -EncodedCommand wants it: base64 of its UTF-16LE code units. Pure.
[[nodiscard]] std::string encode_powershell_command(std::string_view script);

/// A text as a PowerShell single-quoted literal: between two "'" with every "'" doubled. Pure.
[[nodiscard]] std::string powershell_quote(std::string_view text);

/// Runs a script in PowerShell without a time limit; its standard output when it exited with code 0.
[[nodiscard]] std::optional<std::string> run_powershell(const std::string& script);

/// Runs a script in PowerShell with values in its environment ("QZX_" names) and a time limit.
[[nodiscard]] std::optional<CapturedOutput> run_powershell_with_env(const std::string& script,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit);

/// Runs a script with administrator rights through the permission window; values travel in short-lived owner-only
/// files in the temporary folder, which are gone when this returns. Waits as long as the window is open.
[[nodiscard]] ElevatedOutcome run_powershell_elevated(const std::string& script,
    const std::vector<ElevatedValue>& values);

/// Asks the Linux password window (pkexec) whether the computer's administrator confirms. Blocking.
[[nodiscard]] ElevationCheck elevation_available();

/// The sentence for a computer without pkexec.
inline constexpr std::string_view no_password_window_text =
    "This computer has no password window (pkexec), so the computer administrator cannot be checked. "
    "Use the recovery code instead.";

} // namespace core
