#pragma once

#include "core/common/result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// Downloads from `url` for at most `max_bytes` or `max_time` and gives the speed in megabits per second, or a
/// lower-case message. The clock runs from the end of the answer's headers, so every counted byte is timed.
/// Blocking; thread-safe.
[[nodiscard]] Result<float> speed_test(const std::string& url,
    std::uint64_t max_bytes,
    std::chrono::milliseconds max_time,
    const std::optional<std::filesystem::path>& ca_file = std::nullopt);

} // namespace core
