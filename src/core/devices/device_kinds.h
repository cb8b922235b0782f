#pragma once

#include "core/devices/device_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Shown label of a kind id; "Other device" for an unknown one.
[[nodiscard]] std::string kind_label(std::string_view kind);

/// Category 0..10 of a kind id (9 for an unknown one); none for "internet".
[[nodiscard]] std::optional<int> kind_category(std::string_view kind);

/// One of the 27 kind ids a user may choose as a device's icon.
[[nodiscard]] bool is_icon_kind(std::string_view kind);

/// A computer by kind ("pc", "vm", "laptop", "server", "nas") or by group heading.
[[nodiscard]] bool is_computer_kind(std::string_view kind, const std::optional<std::string>& group);

/// The 17 built-in group headings, "Virtual Machines" to "Network gear".
[[nodiscard]] std::vector<std::string> kind_group_name();

/// The words of a text that the kind and group tables are matched against, plus all its letters and digits run
/// together (trailing ASCII digits removed from each).
[[nodiscard]] std::vector<std::string> split_kind_words(std::string_view text);

/// The kind of the first kind-table row that the text's words match.
[[nodiscard]] std::optional<std::string> kind_from_words(const std::optional<std::string>& text);

/// The heading of the first group-table row that the text's words match.
[[nodiscard]] std::optional<std::string> group_from_words(const std::optional<std::string>& text);

/// A hardware address of a virtual machine maker's range ("-" or ":" separated, any case).
[[nodiscard]] bool is_virtual_machine_mac(std::string_view mac);

/// The kind guessed from the entry's kind, its names, host name, maker and hardware address.
[[nodiscard]] std::string base_device_kind(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name);

/// The kind shown for a device: the user's icon choice where allowed, else the guess refined by computer kind
/// and group.
[[nodiscard]] std::string kind_catalogue(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& icon);

/// The group the map and group lists place the device in.
[[nodiscard]] std::optional<std::string> device_group(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& stored_group);

/// The heading under which the device list shows a device; empty when none.
[[nodiscard]] std::string
device_row_group(const std::optional<std::string>& group, std::string_view shown_kind, std::string_view entry_kind);

/// True when the device most likely joins the network by Wi-Fi.
[[nodiscard]] bool guess_kind_from_vendor(const DeviceEntry& entry, std::string_view shown_kind);

/// This computer is portable by its chassis type or a battery. Reads /sys each call.
[[nodiscard]] bool this_computer_is_portable();

/// The kind shown for this computer: the icon choice, else "laptop" when portable, else "this-pc".
[[nodiscard]] std::string this_computer_icon_kind(const std::optional<std::string>& icon);

// The names the view code uses for the same operations.

[[nodiscard]] inline std::string effective_kind_id(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& icon)
{
    return kind_catalogue(entry, name, shown_name, icon);
}

[[nodiscard]] inline std::optional<std::string> device_group_heading(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& stored_group)
{
    return device_group(entry, name, shown_name, stored_group);
}

[[nodiscard]] inline bool estimate_on_wifi(const DeviceEntry& entry, std::string_view kind)
{
    return guess_kind_from_vendor(entry, kind);
}

[[nodiscard]] inline bool this_computer_is_laptop()
{
    return this_computer_is_portable();
}

[[nodiscard]] inline std::string this_computer_kind(const std::optional<std::string>& icon)
{
    return this_computer_icon_kind(icon);
}

} // namespace core
