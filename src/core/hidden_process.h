#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core
{

/// Runs a program with no console window, an empty standard input and both output streams drained, and waits
/// without a time limit. Gives its standard output (UTF-8, invalid bytes replaced) when it ran and exited with
/// code 0; none when it could not start or ended otherwise. Blocking; thread-safe.
[[nodiscard]] std::optional<std::string> run_hidden_capture(const std::string& program,
    const std::vector<std::string>& arguments);

} // namespace core
