#pragma once

#include "core/devices/device_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// What one computer of the network reported about itself, as far as naming its system goes.
struct ComputerOsReport {
    /// The report's key: the computer's name.
    std::string name;
    std::string os;
    std::vector<std::string> macs;
};

/// The system a device runs: this computer's own name for it, a matching computer's report, or a guess marked
/// "(probably)"; empty when nothing is known. Pure.
[[nodiscard]] std::string device_os_text(const DeviceEntry& entry,
    std::string_view shown_name,
    const std::vector<ComputerOsReport>& reports,
    std::string_view this_computer_os);

/// The guess from the device's names and maker; empty when there is none. Pure.
[[nodiscard]] std::string guess_os_name(const DeviceEntry& entry, std::string_view shown_name);

/// True when the lower-cased text contains one of the words.
[[nodiscard]] bool contains_any_word(std::string_view text, const std::vector<std::string_view>& words);

} // namespace core
