#include "core/devices/device_os.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

const std::vector<std::string_view> ios_words = {"iphone", "ipad", "ipod"};
const std::vector<std::string_view> macos_words =
    {"macbook", "imac", "mac-mini", "macmini", "mac mini", "mac-pro", "mac studio"};
const std::vector<std::string_view> android_words =
    {"android", "galaxy", "pixel", "oneplus", "redmi", "xiaomi", "huawei"};
const std::vector<std::string_view> raspberry_words = {"raspberrypi", "raspberry"};
const std::vector<std::string_view> android_phone_makers =
    {"samsung", "google", "oneplus", "oppo", "vivo", "motorola", "xiaomi", "huawei", "realme"};

bool name_matches(std::string_view candidate, std::string_view computer)
{
    return !candidate.empty() && equals_ignore_ascii_case(candidate, computer);
}

} // namespace

bool contains_any_word(std::string_view text, const std::vector<std::string_view>& words)
{
    const std::string lower = unicode_lower(text);
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

std::string device_os_text(const DeviceEntry& entry,
    std::string_view shown_name,
    const std::vector<ComputerOsReport>& reports,
    std::string_view this_computer_os)
{
    if (entry.kind == "this-pc")
        return std::string(this_computer_os);
    const std::string mac = ascii_lower(entry.mac);
    for (const auto& report : reports) {
        if (report.os.empty())
            continue;
        const bool by_mac = !mac.empty() && std::find(report.macs.begin(), report.macs.end(), mac) != report.macs.end();
        if (by_mac || name_matches(entry.host_name, report.name) || name_matches(entry.name, report.name)
            || name_matches(shown_name, report.name))
            return report.os;
    }
    return guess_os_name(entry, shown_name);
}

std::string guess_os_name(const DeviceEntry& entry, std::string_view shown_name)
{
    if (entry.kind == "router" || entry.kind == "switch" || entry.kind == "printer" || entry.kind == "internet")
        return {};
    const std::string names = entry.host_name + " " + entry.name + " " + std::string(shown_name);
    if (contains_any_word(names, ios_words))
        return "iOS (probably)";
    if (contains_any_word(names, macos_words))
        return "macOS (probably)";
    if (contains_any_word(names, android_words))
        return "Android (probably)";
    if (contains_any_word(names, raspberry_words))
        return "Raspberry Pi OS (Linux, probably)";
    const std::string host = ascii_upper(entry.host_name);
    if (host.starts_with("DESKTOP-") || host.starts_with("LAPTOP-") || host.starts_with("WIN-"))
        return "Windows (probably)";
    if (contains_any_word(entry.maker, {"apple"}))
        return "Apple (macOS or iOS)";
    if (entry.kind == "phone" && contains_any_word(entry.maker, android_phone_makers))
        return "Android (probably)";
    if (contains_any_word(entry.maker, {"microsoft"}))
        return "Windows (probably)";
    return {};
}

} // namespace core
