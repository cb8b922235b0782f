#include "lib/view/network_view.h"

#include "core/common/program_version.h"
#include "core/devices/device_kinds.h"
#include "core/devices/device_records.h"
#include "core/devices/device_texts.h"
#include "core/devices/device_view_lists.h"
#include "core/network/adapter_choices.h"
#include "core/text/natural_order.h"
#include "lib/view/map_layout_jobs.h"
#include "lib/view/network_refresh.h"
#include "lib/view/view_access.h"
#include "lib/view/view_alerts.h"
#include "lib/view/view_device_rows.h"
#include "lib/view/view_history_rows.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>
#include <unordered_map>

namespace lib
{

namespace
{

constexpr std::size_t top_alert_count = 4;

/// Steps 2 to 5: the per-device lists and the map. A layout made elsewhere is asked for in `wanted`.
DeviceLists
device_lists(const ViewInputs& in, std::vector<MapGroupLabel>& labels, std::optional<MapLayoutRequest>& wanted)
{
    const auto& entries = in.entries;
    const std::size_t n = entries.size();
    DeviceLists lists;
    lists.keys.reserve(n);
    lists.records.reserve(n);
    lists.shown_names.reserve(n);
    lists.row_groups.reserve(n);
    lists.kind_ids.reserve(n);
    for (const auto& entry : entries) {
        lists.keys.push_back(core::device_key(entry));
        const auto found = in.config.devices.find(lists.keys.back());
        const core::DeviceRecord* record = found == in.config.devices.end() ? nullptr : &found->second;
        lists.records.push_back(record);
        lists.shown_names.push_back(core::device_shown_name(entry, record));
        lists.row_groups.push_back(core::device_row_group(entry, record, in.config.groups, lists.shown_names.back()));
        lists.kind_ids.push_back(core::device_kind_step(entry, record, lists.shown_names.back()));
    }

    const bool own_wifi = in.real_network && core::this_computer_on_wifi(in.snapshot);
    lists.wifi_flags.reserve(n);
    lists.filter_matches.reserve(n);
    lists.list_groups.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        lists.wifi_flags.push_back(core::device_on_wifi(entries[i], lists.records[i], lists.kind_ids[i], own_wifi));
        lists.filter_matches.push_back(
            core::device_filter_match(entries[i], i, in.live_entry_count, in.connection_filter, lists.wifi_flags[i]));
        lists.list_groups.push_back(
            core::device_list_group(entries[i], lists.row_groups[i], lists.kind_ids[i], in.this_computer_is_laptop));
    }

    // The layout reads only each shown device's kind, group and server flag.
    std::vector<std::size_t> shown;
    MapLayoutRequest request;
    shown.reserve(n);
    request.input.kinds.reserve(n);
    request.input.groups.reserve(n);
    request.input.server_flags.reserve(n);
    request.keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!lists.filter_matches[i])
            continue;
        shown.push_back(i);
        request.input.kinds.push_back(entries[i].kind);
        request.input.groups.push_back(lists.row_groups[i]);
        request.input.server_flags.push_back(core::device_is_server(lists.kind_ids[i], lists.row_groups[i]));
        request.keys.push_back(lists.keys[i]);
    }
    core::MapLayout made;
    const core::MapLayout* chosen = &made;
    if (in.laid_out_map && in.laid_out_map->request.input == request.input) {
        chosen = &in.laid_out_map->layout;
    } else if (shown.size() < in.map_layout_job_from) {
        made = lay_out_map(request.input);
    } else {
        made = layout_kept_from(in.laid_out_map.get(), request.keys);
        wanted = std::move(request);
    }
    const core::MapLayout& layout = *chosen;
    lists.map_points.assign(n, core::MapPoint{});
    lists.map_alt_points.assign(n, std::nullopt);
    lists.map_flags.assign(n, false);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t i = shown[k];
        if (k < layout.positions.size())
            lists.map_points[i] = layout.positions[k];
        if (k < layout.group_anchors.size())
            lists.map_alt_points[i] = layout.group_anchors[k];
        if (k < layout.hidden.size())
            lists.map_flags[i] = layout.hidden[k];
    }
    labels.clear();
    for (const auto& label : layout.group_labels) {
        MapGroupLabel row;
        row.heading = to_qstring(label.name);
        row.member_count = static_cast<int>(label.member_count);
        row.x = label.position.x;
        row.y = label.position.y;
        row.collapsed = label.collapsed;
        labels.push_back(std::move(row));
    }
    return lists;
}

std::vector<core::ComputerOsReport> os_reports(const core::NetworkConfig& config, const std::string& own_key)
{
    std::vector<core::ComputerOsReport> reports;
    for (auto& report : core::other_computer_reports(config, own_key))
        reports.push_back({std::move(report.computer_key), std::move(report.os), std::move(report.macs)});
    return reports;
}

std::string this_computer_entry_address(const std::vector<core::DeviceEntry>& entries)
{
    for (const auto& entry : entries)
        if (entry.kind == "this-pc")
            return entry.address;
    return {};
}

void add_group_rows(const ViewInputs& in,
    const DeviceLists& lists,
    const std::vector<std::string>& groups,
    NetworkView& view)
{
    std::unordered_map<std::string, int> members;
    for (const auto& group : lists.row_groups)
        if (group)
            ++members[*group];
    for (const auto& name : core::group_name_list(in.config, core::kind_group_name())) {
        view.group_names.push_back(TextRow{to_qstring(name)});
        GroupEditorRow row;
        row.group_name = to_qstring(name);
        const auto found = members.find(name);
        row.device_count = found == members.end() ? 0 : found->second;
        view.group_rows.push_back(std::move(row));
    }
    const std::vector<int> counts = group_device_counts(view.network_devices, groups.size(), in.show_offline);
    for (std::size_t k = 0; k < groups.size(); ++k)
        view.device_group_rows.push_back(group_choice_row(groups[k], static_cast<int>(k), counts[k]));
}

void add_link_values(const ViewInputs& in, NetworkView& view)
{
    const auto& group = in.group_state.group;
    for (const auto& peer : in.peers)
        view.linked_computers.push_back(link_computer_row(peer, group, in.now));
    for (const auto& request : in.group_state.pending)
        view.link_requests.push_back(join_request_row(request));
    view.link_group_name = group ? to_qstring(group->name) : QString();
    if (const auto& joining = in.group_state.joining)
        view.link_waiting_text =
            QStringLiteral("You asked to join Link: %1 (on %2). Waiting for an admin there to approve this computer. "
                           "It can take as long as it takes: keep this program running and it will join by itself.")
                .arg(to_qstring(joining->group_name), to_qstring(joining->host_name));
    // The short form, as the other computers' rows show theirs: the whole key would run off the page.
    view.this_computer_link_text =
        QStringLiteral("%1 (key %2)").arg(to_qstring(in.link_name), to_qstring(in.link_key_text.substr(0, 8)));
}

void add_counts(const ViewInputs& in, NetworkView& view)
{
    const auto& rows = view.network_devices;
    const std::size_t live = std::min(in.live_entry_count, rows.size());
    int total = 0;
    int trusted = 0;
    for (std::size_t i = 0; i < live; ++i) {
        const DeviceInfo& row = rows[i];
        const bool has_group = row.group_index != -1;
        const bool is_router = row.entry_kind == QLatin1String("router");
        if (has_group && !is_router) {
            ++total;
            if (row.is_trusted)
                ++trusted;
        }
        if (has_group && !is_router && row.entry_kind != QLatin1String("this-pc") && !row.is_trusted
            && !row.is_intruder)
            ++view.untrusted_count;
        if (row.is_intruder)
            ++view.intruder_count;
    }
    view.trusted_text = QStringLiteral("%1 of %2 trusted").arg(trusted).arg(total);
    const auto offline_row = [](const DeviceInfo& row) {
        return row.group_index != -1 && !row.is_online;
    };
    const auto live_end = rows.begin() + static_cast<std::ptrdiff_t>(live);
    view.offline_device_count = static_cast<int>(std::count_if(rows.begin(), live_end, offline_row));
    // The "Include offline devices" count names what the switch shows: the remembered devices too, listed already
    // while it is on, and counted from the history while it is off.
    if (in.show_offline) {
        view.offline_device_count += static_cast<int>(std::count_if(live_end, rows.end(), offline_row));
    } else if (in.network_connected) {
        const std::span<const core::DeviceEntry> shown(in.entries.data(), std::min(live, in.entries.size()));
        view.offline_device_count += static_cast<int>(remembered_logs(in.history, shown).size());
    }
    view.online_count =
        static_cast<int>(std::count_if(in.entries.begin(), in.entries.end(), [](const core::DeviceEntry& entry) {
            return entry.online && entry.kind != "internet";
        }));
    view.device_count = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const DeviceInfo& row) {
        return row.group_index != -1;
    }));
}

} // namespace

NetworkView rebuild_network_view(const ViewInputs& in)
{
    NetworkView view;
    const auto& entries = in.entries;
    const std::set<std::string> trusted_keys = core::trusted_device_keys(in.config.devices);
    const std::set<std::string> intruder_keys = core::intruder_device_keys(in.config.devices);

    std::vector<std::string> link_hosts;
    link_hosts.reserve(in.peers.size());
    for (const auto& peer : in.peers)
        link_hosts.push_back(core::link_host_of_address(peer));

    const DeviceLists lists = device_lists(in, view.map_labels, view.map_layout_wanted);

    const auto others = core::other_computer_alerts(in.config, in.link_name);
    const std::set<std::string> firewall_addresses =
        firewall_problem_addresses(in.firewall_problem_text, this_computer_entry_address(entries), others, in.peers);

    const std::vector<std::string> groups = core::group_list(lists.list_groups);
    view.group_list.reserve(groups.size());
    for (const auto& group : groups)
        view.group_list.push_back(to_qstring(group));

    const std::vector<core::ComputerOsReport> reports = os_reports(in.config, in.link_name);
    DeviceRowContext context;
    context.entries = &entries;
    context.lists = &lists;
    std::unordered_map<std::string, int> group_positions;
    for (std::size_t k = 0; k < groups.size(); ++k)
        group_positions.emplace(groups[k], static_cast<int>(k));
    context.group_positions = &group_positions;
    context.history = &in.history.devices;
    context.reports = &reports;
    context.trusted_keys = &trusted_keys;
    context.intruder_keys = &intruder_keys;
    context.firewall_problem_addresses = &firewall_addresses;
    context.link_hosts = &link_hosts;
    context.this_computer_name = in.this_computer_name;
    context.this_computer_os = in.this_computer_os;
    context.live = in.real_network;
    context.external_ip = in.external_ip;
    context.public_address = in.public_address;
    context.now = in.now;
    view.network_devices.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        view.network_devices.push_back(build_device_row(context, i));
    view.device_keys = lists.keys;

    // Each name is cut once; the sort then compares the pieces.
    std::vector<std::vector<core::NaturalChunk>> name_chunks;
    name_chunks.reserve(entries.size());
    for (const auto& name : lists.shown_names)
        name_chunks.push_back(core::split_natural_chunks(name));
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return core::natural_compare_chunks(name_chunks[static_cast<std::size_t>(a)],
                   name_chunks[static_cast<std::size_t>(b)])
            < 0;
    });
    view.device_order.reserve(order.size());
    for (const int position : order)
        view.device_order.push_back(PositionRow{position});

    OwnAlerts own = own_alerts(view.network_devices,
        in.live_entry_count,
        in.network_connected,
        in.internet_problem_text,
        in.firewall_problem_text);
    view.report_notices = std::move(own.report_notices);
    view.sounding_alerts = std::move(own.sounding);
    if (in.snapshot)
        view.report_macs = core::wired_adapters_list(*in.snapshot);
    view.alert_rows = std::move(own.rows);
    for (auto& row : other_computer_alert_rows(others, in.now))
        view.alert_rows.push_back(std::move(row));

    view.map_nodes = selected_group_rows(entries, lists, in.selected_map_group);
    view.map_show = in.connection_filter;
    add_group_rows(in, lists, groups, view);
    if (in.add_device_baseline)
        view.add_new_devices = appeared_device_rows(entries, lists.keys, view.network_devices, *in.add_device_baseline);
    view.unapproved_device_list = unapproved_device_rows(view.network_devices);
    for (std::size_t i = 0; i < view.network_devices.size(); ++i) {
        const DeviceInfo& row = view.network_devices[i];
        if (row.entry_kind == QLatin1String("router") && !row.web_address.isEmpty()) {
            view.router_index = static_cast<int>(i);
            break;
        }
    }
    view.issue_rows.assign(view.alert_rows.begin(),
        view.alert_rows.begin() + static_cast<std::ptrdiff_t>(std::min(top_alert_count, view.alert_rows.size())));

    view.computer_firewall_rows = firewall_note_rows(in.config, in.link_name);

    HistorySummary history =
        history_summary(in.history, key_positions(lists.keys), trusted_keys, intruder_keys, in.now);
    view.history_device_rows = std::move(history.history_device_rows);
    view.change_rows = std::move(history.recent_change_rows);
    view.all_change_rows = std::move(history.change_rows);
    view.change_summary_text = std::move(history.changes_summary_text);
    view.history_empty_text = std::move(history.history_summary_text);
    view.history_stats = std::move(history.history_tiles);

    view.external_ip = in.external_ip;

    const core::DeviceList list{in.network_title, entries, in.network_connected};
    for (const auto& line : core::network_status_lines(list, trusted_keys, core::computers_newest_first(in.config)))
        view.advice_rows.push_back(TextRow{to_qstring(line)});

    add_link_values(in, view);
    add_counts(in, view);
    view.show_offline = in.show_offline;

    AccessPlan plan = access_plan(entries,
        in.live_entry_count,
        lists.keys,
        lists.shown_names,
        in.config.devices,
        in.now,
        in.local_time);
    view.access_rows = std::move(plan.rows);
    view.access_summary_text = std::move(plan.summary_text);
    view.access_pause_running = plan.any_device_paused;
    view.router_maker_name = std::move(plan.router_maker_name);
    view.router_steps_text = std::move(plan.router_advice_text);

    view.version_text = to_qstring(core::program_version);
    view.network_name = to_qstring(in.network_title);
    view.connection_word = in.network_connected ? QStringLiteral("Connected") : QStringLiteral("Not connected");
    view.connected = in.network_connected;
    view.map_centre_x = 0.5F;
    view.map_centre_y = 0.5F;
    view.probe = in.probe;
    return view;
}

} // namespace lib
