#pragma once

#include "core/system/process_run.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// What a PowerShell run with a time limit leaves.
struct CapturedOutput {
    /// Standard output directly followed by standard error, each decoded on its own (invalid UTF-8 replaced).
    std::string text;
    /// The child ended by itself, before the limit, with exit code 0.
    bool succeeded = false;
};

/// A script as PowerShell's -EncodedCommand wants it: base64 of its UTF-16LE code units. Pure.
[[nodiscard]] std::string encode_powershell_command(std::string_view script);

/// A text as a PowerShell single-quoted literal: between two "'" with every "'" and every other quote mark
/// PowerShell honours there (U+2018 to U+201B) doubled. Pure.
[[nodiscard]] std::string powershell_quote(std::string_view text);

/// The arguments of powershell.exe that run a script without profile or prompts. Pure.
[[nodiscard]] std::vector<std::string> powershell_arguments(const std::string& script);

/// Runs a script in PowerShell without a time limit; its standard output when it exited with code 0.
[[nodiscard]] std::optional<std::string> run_powershell(const std::string& script);

/// Runs a script in PowerShell with values in its environment ("QZX_" names) and a time limit; none only when
/// PowerShell could not start.
[[nodiscard]] std::optional<CapturedOutput> run_powershell_with_env(const std::string& script,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit);

} // namespace core
