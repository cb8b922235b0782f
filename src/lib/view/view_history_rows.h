#pragma once

#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/link/link_group.h"
#include "core/link/link_search.h"
#include "core/link/peer_book.h"
#include "lib/rows/change_row.h"
#include "lib/rows/device_info.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/history_device_row.h"
#include "lib/rows/history_number_row.h"
#include "lib/rows/join_request_row.h"
#include "lib/rows/joinable_link_row.h"
#include "lib/rows/link_computer_row.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lib
{

/// Device key to the position of the first entry with that key.
using KeyPositions = std::unordered_map<std::string, int>;

[[nodiscard]] KeyPositions key_positions(const std::vector<std::string>& keys);

[[nodiscard]] ChangeRow change_row(const core::HistoryEvent& event,
    const KeyPositions& positions,
    const std::set<std::string>& trusted_keys,
    const std::set<std::string>& intruder_keys,
    std::uint64_t now);

[[nodiscard]] std::vector<HistoryDeviceRow> device_age_rows(
    const std::vector<std::pair<std::string, const core::DeviceLog*>>& logs,
    const KeyPositions& positions,
    std::uint64_t now);

[[nodiscard]] LinkComputerRow
link_computer_row(const core::Peer& peer, const std::optional<core::Group>& group, std::uint64_t now);

[[nodiscard]] JoinRequestRow join_request_row(const core::Request& request);

/// One computer found with a Link that can be joined, with the hint that tells how to join it.
[[nodiscard]] JoinableLinkRow joinable_link_row(const core::FoundLink& found);

/// How many device rows each position of the group list holds: the online ones, or all with offline shown.
[[nodiscard]] std::vector<int>
group_device_counts(const std::vector<DeviceInfo>& rows, std::size_t group_count, bool show_offline);

[[nodiscard]] GroupChoiceRow group_choice_row(const std::string& name, int position, int device_count);

/// One entry per remembered device: offline, kind "device", named after its log or "Device " and its address.
[[nodiscard]] std::vector<core::DeviceEntry> remembered_device_entries(
    const std::vector<std::pair<std::string, const core::DeviceLog*>>& logs);

/// The history page's lists, sentences and tiles.
struct HistorySummary {
    std::vector<HistoryDeviceRow> history_device_rows;
    std::vector<ChangeRow> recent_change_rows;
    std::vector<ChangeRow> change_rows;
    QString changes_summary_text;
    QString history_summary_text;
    std::vector<HistoryNumberRow> history_tiles;
};

[[nodiscard]] HistorySummary history_summary(const core::History& history,
    const KeyPositions& positions,
    const std::set<std::string>& trusted_keys,
    const std::set<std::string>& intruder_keys,
    std::uint64_t now);

} // namespace lib
