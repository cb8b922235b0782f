#include "core/common/schedules.h"

#include "core/text/check_text.h"

#include <array>

namespace core
{

namespace
{

struct Range {
    ClockTime start;
    ClockTime end;
};

std::optional<Range> parse_range(std::string_view text)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto start = parse_clock_time(text.substr(0, dash));
    const auto end = parse_clock_time(text.substr(dash + 1));
    if (!start || !end)
        return std::nullopt;
    return Range{*start, *end};
}

std::string two_digits(unsigned value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string clock_time_text(ClockTime time)
{
    return two_digits((time / 60u) % 24u) + ":" + two_digits(time % 60u);
}

std::string normalise_schedule_text(std::string_view text)
{
    const auto range = parse_range(text);
    if (!range)
        return {};
    return clock_time_text(range->start) + " to " + clock_time_text(range->end);
}

std::string schedule_range_text(ClockTime start, ClockTime end)
{
    return clock_time_text(start) + "-" + clock_time_text(end);
}

std::string curfew_preset_text(const std::optional<std::string>& current)
{
    static constexpr std::array<Range, 4> presets{{{1260, 420}, {1320, 360}, {1200, 480}, {1380, 300}}};
    std::size_t next = 0;
    if (current) {
        if (const auto range = parse_range(*current)) {
            for (std::size_t i = 0; i + 1 < presets.size(); ++i) {
                if (presets[i].start == range->start && presets[i].end == range->end)
                    next = i + 1;
            }
        }
    }
    return schedule_range_text(presets[next].start, presets[next].end);
}

AccessStatus access_status_text(const std::optional<std::string>& access,
    const std::optional<std::string>& curfew,
    std::uint64_t paused_until,
    std::uint64_t now_secs,
    ClockTime now_clock)
{
    if (now_secs < paused_until) {
        const std::uint64_t left = paused_until - now_secs;
        const std::uint64_t minutes = left / 60 + (left % 60 != 0 ? 1 : 0);
        const std::string span = minutes > 89
            ? std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min"
            : std::to_string(minutes) + " min";
        return {true, "Paused: blocked for another " + span};
    }
    if (access == std::optional<std::string>("blocked"))
        return {true, "Blocked by your plan"};
    if (access == std::optional<std::string>("curfew")) {
        const auto range = curfew ? parse_range(*curfew) : std::nullopt;
        if (!range)
            return {false, "Curfew not set"};
        const ClockTime s = range->start;
        const ClockTime e = range->end;
        const ClockTime n = now_clock;
        const bool outside = s == e || (s < e && (n < s || n >= e)) || (s > e && n >= e && n < s);
        if (outside)
            return {false, "Allowed now; curfew starts at " + clock_time_text(s)};
        return {true, "Curfew now: blocked until " + clock_time_text(e)};
    }
    return {false, "Always allowed"};
}

RouterAdvice router_brand_advice(std::string_view maker)
{
    struct Brand {
        std::vector<std::string_view> words;
        std::string_view brand;
        std::string_view advice;
    };
    static const std::vector<Brand> brands{
        {{"tp-link", "tplink"}, "TP-Link", "Look for Parental Controls (or Security, then Access Control)."},
        {{"netgear"}, "Netgear", "Look for Parental Controls, or Security, then Block Sites, or Access Control."},
        {{"asus"}, "ASUS", "Look for Adaptive QoS, then Web & Apps Filters, or Parental Controls."},
        {{"linksys"}, "Linksys", "Look for Parental Controls."},
        {{"d-link", "dlink"}, "D-Link", "Look for Parental Control or Access Control under Features or Security."},
        {{"huawei"}, "Huawei", "Look for Parental Control under Security."},
        {{"avm", "fritz"},
            "FRITZ!Box",
            "Look for Home Network, then Network, then the device, then Parental Controls."},
        {{"ubiquiti"},
            "Ubiquiti",
            "Look for the client in the controller, then Block, or use a schedule in Traffic Rules."},
        {{"technicolor", "arris", "sagemcom", "zyxel"},
            "your router",
            "Look for Parental Controls, Access Control or Device Schedule."},
    };
    const std::string lower = lower_ascii_text(maker);
    std::string brand = "your router";
    std::string advice = "Look for Parental Controls, Access Control, Device Schedule or Block Device.";
    for (const auto& candidate : brands) {
        bool found = false;
        for (const auto word : candidate.words)
            found = found || lower.find(word) != std::string::npos;
        if (found) {
            brand = std::string(candidate.brand);
            advice = std::string(candidate.advice);
            break;
        }
    }
    return {brand,
        {"1. Open your router's page and sign in (the admin password is often printed on the router).",
            "2. " + advice + " The name varies between models.",
            "3. Add each device below by its hardware address (shown on its line), then set Blocked or the curfew "
            "times.",
            "4. Tick \"Done on router\" here so this list shows what still needs doing.",
            "Tip: a phone using a private Wi-Fi address can dodge a block. Turn that off for this network on the "
            "phone."}};
}

} // namespace core
