#pragma once

#include "core/sharing/browsing/network_share_search.h"

#include <memory>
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

/// The devices to ask for shares: online, with an address, neither the Internet nor this computer, in device-list
/// order, each with its kind word. Pure.
[[nodiscard]] std::vector<core::ShareCandidate> share_search_candidates(const DeviceView& devices);

/// This computer's kind word for its picture: "laptop" on a laptop, else "this-pc". Pure.
[[nodiscard]] std::string this_computer_kind(const DeviceView& devices);

/// Puts a search result into the shared cells: the sign-ins it used are added (one already held stays), the
/// computers and the note replace the old ones, the search is over and the next refresh keeps the place. UI thread.
void store_shares_search_result(SharesCells& cells, core::SharesSearchResult result);

/// Starts the search for shared folders on the network for the session's window: the window shows it is busy and
/// looking; the computers asked come from the application's device list, or, for a window that reads the devices
/// itself, from a device list the search makes; the result replaces the browser's computers in the shares cells, and
/// the window's `refresh` then shows the place again. UI thread.
void start_shares_search(const std::shared_ptr<SharesWindowSession>& session);

} // namespace lib
