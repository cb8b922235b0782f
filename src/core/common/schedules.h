#pragma once

#include "core/common/clock_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Minutes after midnight, 0 to 1439.
using ClockTime = std::uint32_t;

struct RouterAdvice {
    std::string brand;
    std::vector<std::string> steps;

    bool operator==(const RouterAdvice&) const = default;
};

struct AccessStatus {
    bool blocked = false;
    std::string text;

    bool operator==(const AccessStatus&) const = default;
};

/// "HH:MM" (hours modulo 24). Pure.
[[nodiscard]] std::string clock_time_text(ClockTime time);

/// "21:00 to 07:00" for "21:00-7:00"; empty when it does not read. Pure.
[[nodiscard]] std::string normalise_schedule_text(std::string_view text);

/// "21:00-07:00". Pure.
[[nodiscard]] std::string schedule_range_text(ClockTime start, ClockTime end);

/// The curfew preset after the current one. Pure.
[[nodiscard]] std::string curfew_preset_text(const std::optional<std::string>& current);

/// Whether a device is blocked now, and the words for it. Pure.
[[nodiscard]] AccessStatus access_status_text(const std::optional<std::string>& access,
    const std::optional<std::string>& curfew,
    std::uint64_t paused_until,
    std::uint64_t now_secs,
    ClockTime now_clock);

/// Where a router maker keeps device rules, in five steps. Pure.
[[nodiscard]] RouterAdvice router_brand_advice(std::string_view maker);

} // namespace core
