#pragma once

#include <optional>
#include <string>

namespace core
{

/// Starts the browser for a page address without waiting for it: Windows' URL handler there, xdg-open elsewhere.
/// None on success, else the system's reason. Thread-safe.
[[nodiscard]] std::optional<std::string> open_in_browser(const std::string& url);

} // namespace core
