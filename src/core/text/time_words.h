#pragma once

#include <cstdint>
#include <string>

namespace core
{

/// How long ago something was, in the short words the pages show ("just now", "5 min ago", "2 days ago").
[[nodiscard]] std::string time_ago_text(std::uint64_t seconds);

/// How long something lasted ("under a minute", "3 h 12 min", "4 days 2 h").
[[nodiscard]] std::string duration_text(std::uint64_t seconds);

} // namespace core
