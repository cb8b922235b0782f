#pragma once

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

/// What an elevated script leaves.
struct ElevatedOutcome {
    /// 0 done, 126 the permission window was refused or closed; none when nothing could be started.
    std::optional<std::int32_t> exit_code;
    /// The script's own error on one line, at most 300 characters; empty when it reported none.
    std::string error_text;
};

/// The answer of the Linux password window.
struct ElevationCheck {
    /// Yes when the administrator confirmed, no when refused; none when there is no password window.
    std::optional<bool> confirmed;
    std::string error;
};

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
