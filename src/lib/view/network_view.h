#pragma once

#include "core/common/schedules.h"
#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/link/link_group.h"
#include "core/link/peer_book.h"
#include "core/network/network_snapshot.h"
#include "core/store/network_config.h"
#include "lib/rows/access_row.h"
#include "lib/rows/alert_row.h"
#include "lib/rows/change_row.h"
#include "lib/rows/device_info.h"
#include "lib/rows/firewall_note_row.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/group_editor_row.h"
#include "lib/rows/group_member_row.h"
#include "lib/rows/history_device_row.h"
#include "lib/rows/history_number_row.h"
#include "lib/rows/join_request_row.h"
#include "lib/rows/link_computer_row.h"
#include "lib/rows/map_group_label.h"
#include "lib/rows/position_row.h"
#include "lib/rows/short_device_row.h"
#include "lib/rows/text_row.h"
#include "lib/view/map_layout_jobs.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lib
{

/// Everything one rebuild reads, copied out of the application state, the shared configuration and the Link
/// state, so that the rebuild itself touches no lock, file, clock or window.
struct ViewInputs {
    std::string network_title;
    std::vector<core::DeviceEntry> entries;
    /// The first entries come from the snapshot; the rest are remembered devices from the history.
    std::size_t live_entry_count = 0;
    bool network_connected = false;
    /// False with the sample network.
    bool real_network = true;
    bool probe = false;
    bool external_ip = true;
    bool show_offline = false;
    /// 0 all devices, 1 cabled only, 2 Wi-Fi only.
    int connection_filter = 0;
    std::string internet_problem_text;
    std::string firewall_problem_text;
    std::string public_address;
    std::optional<std::set<std::string>> add_device_baseline;
    /// The current network's records, reports, computers and groups.
    core::NetworkConfig config;
    /// The current network's device history.
    core::History history;
    std::vector<core::Peer> peers;
    core::State group_state;
    /// This computer's Link name: its key among the reports and computers.
    std::string link_name;
    /// This computer's Link public key in hexadecimal; the page shows its short form.
    std::string link_key_text;
    std::optional<core::NetworkSnapshot> snapshot;
    std::string this_computer_name;
    std::string this_computer_os;
    bool this_computer_is_laptop = false;
    std::string selected_map_group;
    std::uint64_t now = 0;
    /// The local time of day; asked only when some device has a curfew.
    std::function<core::ClockTime()> local_time = [] {
        return core::ClockTime{0};
    };
    /// The newest layout made elsewhere; the map takes it when it was made from the same devices.
    std::shared_ptr<const LaidOutMap> laid_out_map;
    /// A map of this many shown devices or more, without such a layout, is laid out elsewhere: the view keeps the
    /// devices where `laid_out_map` had them and asks for the layout in `map_layout_wanted`.
    std::size_t map_layout_job_from = std::numeric_limits<std::size_t>::max();
};

/// Everything the main window shows about the network, as one value. A field that fills a window member has that
/// member's name (docs/names.md).
struct NetworkView {
    std::vector<DeviceInfo> network_devices;
    /// The device key of each row of `network_devices`.
    std::vector<std::string> device_keys;
    std::vector<PositionRow> device_order;
    std::vector<GroupMemberRow> map_nodes;
    std::vector<ShortDeviceRow> add_new_devices;
    std::vector<ShortDeviceRow> unapproved_device_list;
    std::vector<MapGroupLabel> map_labels;
    std::vector<QString> group_list;
    std::vector<GroupChoiceRow> device_group_rows;
    std::vector<TextRow> group_names;
    std::vector<GroupEditorRow> group_rows;
    std::vector<AlertRow> alert_rows;
    std::vector<AlertRow> issue_rows;
    /// This computer's own "[Intruder]" and "[New device]" alerts: the only ones that may sound or notify. Alerts
    /// of other computers are left out whatever their text, so a computer's name cannot raise the alarm.
    std::vector<QString> sounding_alerts;
    std::vector<FirewallNoteRow> computer_firewall_rows;
    std::vector<HistoryNumberRow> history_stats;
    QString history_empty_text;
    QString change_summary_text;
    /// The latest recorded changes (at most 300), newest first: the window's `change_rows`, which the history lists.
    std::vector<ChangeRow> all_change_rows;
    /// The newest 40 of them, for a short list of recent changes.
    std::vector<ChangeRow> change_rows;
    std::vector<HistoryDeviceRow> history_device_rows;
    std::vector<AccessRow> access_rows;
    QString access_summary_text;
    bool access_pause_running = false;
    QString router_maker_name;
    QString router_steps_text;
    std::vector<LinkComputerRow> linked_computers;
    std::vector<JoinRequestRow> link_requests;
    QString link_group_name;
    QString link_waiting_text;
    QString this_computer_link_text;
    std::vector<TextRow> advice_rows;
    QString trusted_text;
    int device_count = 0;
    int untrusted_count = 0;
    int intruder_count = 0;
    int offline_device_count = 0;
    int online_count = 0;
    int router_index = -1;
    int map_show = 0;
    QString connection_word;
    bool connected = false;
    QString network_name;
    QString version_text;
    bool external_ip = false;
    bool probe = false;
    bool show_offline = false;
    float map_centre_x = 0.5F;
    float map_centre_y = 0.5F;
    /// What this computer publishes about itself in its report.
    std::vector<std::string> report_notices;
    std::vector<std::string> report_macs;
    /// The map's layout, to be made elsewhere and the view rebuilt with it; none when the map is laid out.
    std::optional<MapLayoutRequest> map_layout_wanted;
};

/// Builds the whole view from its inputs. Pure: same inputs, same view; never fails, whatever the texts hold.
[[nodiscard]] NetworkView rebuild_network_view(const ViewInputs& in);

} // namespace lib
