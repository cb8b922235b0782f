#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core
{

/// Starts a program on its own, without waiting for it; its standard input is empty and its output goes where
/// this program's goes. None on success, else the system's reason. Thread-safe.
[[nodiscard]] std::optional<std::string> launch_program(const std::string& program,
    const std::vector<std::string>& arguments);

/// Like launch_program, with every output stream on the null device.
[[nodiscard]] std::optional<std::string> launch_program_silently(const std::string& program,
    const std::vector<std::string>& arguments);

} // namespace core
