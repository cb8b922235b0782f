#pragma once

#include "core/devices/device_list.h"
#include "core/link/peer_book.h"
#include "core/store/network_config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

// The per-device facts one view rebuild works out before it builds rows. Every list is indexed like the device
// entries (entry i's fact is element i). Pure; the record lookups use device_key.

/// The name shown: the stored name when set and not empty, else the probed title, else the entry's own name.
[[nodiscard]] std::string device_shown_name(const DeviceEntry& entry, const DeviceRecord* record);

/// The group the device is shown under; none when its heading names a group that was removed.
[[nodiscard]] std::optional<std::string> device_row_group(const DeviceEntry& entry,
    const DeviceRecord* record,
    const std::map<std::string, GroupDef>& groups,
    const std::string& shown_name);

/// The effective kind id.
[[nodiscard]] std::string
device_kind_step(const DeviceEntry& entry, const DeviceRecord* record, const std::string& shown_name);

/// The stored connection kind, else this computer's own state, else the estimate from the kind and maker.
[[nodiscard]] bool device_on_wifi(const DeviceEntry& entry,
    const DeviceRecord* record,
    std::string_view kind_id,
    bool this_computer_on_wifi);

/// The heading the device lists and the group list use; none for the Internet node. A device with no heading has
/// the empty heading, which the group list shows as "Not in a Group".
[[nodiscard]] std::optional<std::string> device_list_group(const DeviceEntry& entry,
    const std::optional<std::string>& row_group,
    std::string_view kind_id,
    bool this_computer_is_laptop);

/// Whether the device at `position` passes the map's connection filter; remembered devices never do.
[[nodiscard]] bool device_filter_match(const DeviceEntry& entry,
    std::size_t position,
    std::size_t live_entry_count,
    int connection_filter,
    bool on_wifi);

/// A Link peer's address up to its first ":".
[[nodiscard]] std::string link_host_of_address(const Peer& peer);

/// "nas" and "server" kinds, and devices shown under "Servers".
[[nodiscard]] bool device_is_server(std::string_view kind_id, const std::optional<std::string>& row_group);

/// This computer is on Wi-Fi: no wired adapter is up and some Wi-Fi card is. False without a snapshot.
[[nodiscard]] bool this_computer_on_wifi(const std::optional<NetworkSnapshot>& snapshot);

/// The fixed display order of the built-in group headings.
[[nodiscard]] const std::vector<std::string>& kind_group_headings();

/// The groups that exist now, in display order: the built-in headings in use, then the other names in natural
/// order each once, then one empty text when some device has an empty heading.
[[nodiscard]] std::vector<std::string> group_list(const std::vector<std::optional<std::string>>& list_groups);

} // namespace core
