#pragma once

#include "core/devices/device_list.h"
#include "core/sharing/browsing/network_share_search.h"
#include "core/store/network_config.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

struct DeviceView;
struct SharesCells;
struct SharesWindowSession;

/// The devices of the network this computer is on, as the main window's device list has them after its scan: the
/// devices of a home subnet woken first when `wake` is set (a second or two), then read from a fresh network
/// snapshot, this computer with its kind. Blocking (runs the system's network tools); worker threads.
[[nodiscard]] DeviceView this_network_devices(bool wake);

/// What the search asks: the candidates and this computer's kind word for its picture.
struct ShareSearchInputs {
    std::vector<core::ShareCandidate> candidates;
    std::string this_kind;
};

/// The devices to ask for shares: online, with an address, neither the Internet nor this computer, in device-list
/// order (the first `live_entry_count` entries, those of the current snapshot). Each is named and pictured as the
/// Devices page shows it: its stored name when set and not empty, else the device list's name; its kind from the
/// device, its names and its stored icon. `stored` holds the current network's records. Reads whether this
/// computer is a laptop; otherwise pure.
[[nodiscard]] ShareSearchInputs share_search_inputs(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const core::NetworkConfig& stored);

/// The records stored for the network the entries show, read from the network file; none when there is no file,
/// it cannot be read or it holds nothing for that network. Blocking.
[[nodiscard]] core::NetworkConfig stored_network_records(const std::optional<std::filesystem::path>& config_path,
    const std::vector<core::DeviceEntry>& entries);

/// Puts a search result into the shared cells: the sign-ins it used are added (one already held stays), the
/// computers and the note replace the old ones, the search is over and the next refresh keeps the place. UI thread.
void store_shares_search_result(SharesCells& cells, core::SharesSearchResult result);

/// Starts the search for shared folders on the network for the session's window: the window shows it is busy and
/// looking; the computers asked come from the application's device list, or, for a window that reads the devices
/// itself, from a device list the search makes; the result replaces the browser's computers in the shares cells, and
/// the window's `refresh` then shows the place again. UI thread.
void start_shares_search(const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
