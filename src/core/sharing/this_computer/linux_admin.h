#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// How a script run with administrator rights through pkexec ended.
struct LinuxAdminRun {
    bool started = false;
    /// None when it did not end by itself.
    std::optional<int> exit_code;
};

/// The sentence of a refused Linux password window.
inline constexpr std::string_view linux_permission_refused_text =
    "The system did not get your permission, or its window was closed. Nothing was changed.";

/// Runs a shell script as root through pkexec; `input` (a secret, for example) goes on its standard input only.
/// Blocking (the password window waits for a person).
[[nodiscard]] LinuxAdminRun run_linux_admin_script(const std::string& script, const std::optional<std::string>& input);

/// None for exit code 0; the permission sentence when pkexec was refused (126) or could not ask (127); else the
/// failure sentence. Pure.
[[nodiscard]] std::optional<std::string> linux_admin_outcome_text(const LinuxAdminRun& run, std::string_view failure);

} // namespace core
