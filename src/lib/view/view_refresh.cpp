#include "lib/view/view_refresh.h"

#include "core/common/unix_time.h"
#include "core/devices/device_kinds.h"
#include "core/devices/device_records.h"
#include "core/network/network_snapshot.h"
#include "core/store/atomic_file.h"
#include "core/store/config_save.h"
#include "core/system/local_time.h"
#include "core/text/hex_text.h"
#include "lib/admin/admin_dialog.h"
#include "lib/main_window/main_window.h"
#include "lib/state/network_config_save.h"
#include "lib/view/dialog_rows.h"
#include "lib/view/map_layout_jobs.h"
#include "lib/view/network_view.h"
#include "lib/view/this_computer_os.h"
#include "lib/view/view_rebuild_jobs.h"

#include <algorithm>
#include <mutex>

namespace lib
{

namespace
{

/// A map of this many shown devices or more is laid out on a job's thread. The layout's time grows faster than the
/// number of devices: below this it takes a few milliseconds, which the window may spend.
constexpr std::size_t map_layout_job_from = 200;

/// A network of this many devices or more is rebuilt on a job's thread. Below it the rebuild and the window's
/// update together fit in a frame or two; at a few thousand devices they would hold the window for a tenth of a
/// second and more.
constexpr std::size_t view_job_from = 500;

/// Takes the rebuild's inputs from the state; the configuration lock is held only while the network is copied.
ViewInputs view_inputs(const MainWindow& window, const ViewParts& parts)
{
    ViewInputs in;
    in.network_title = parts.devices.network_label;
    in.entries = parts.devices.entries;
    in.live_entry_count = std::min(parts.devices.live_entry_count, parts.devices.entries.size());
    in.network_connected = parts.devices.connected;
    in.real_network = parts.start.real_network;
    in.probe = parts.settings.probe;
    in.external_ip = parts.settings.external_ip;
    in.show_offline = parts.settings.show_offline;
    in.connection_filter = parts.devices.connection_filter;
    in.internet_problem_text = parts.checks.internet_problem_text;
    in.firewall_problem_text = parts.checks.firewall_problem_text;
    in.public_address = parts.checks.public_address;
    in.add_device_baseline = parts.devices.add_device_baseline;
    const std::string network_key = core::network_key_of_entries(parts.devices.entries);
    {
        std::lock_guard lock(parts.shared_config.lock);
        const auto& networks = parts.shared_config.config.networks;
        if (const auto found = networks.find(network_key); found != networks.end())
            in.config = found->second;
    }
    if (const auto found = parts.devices.history_store.networks.find(network_key);
        found != parts.devices.history_store.networks.end())
        in.history = found->second;
    if (parts.link.link_state) {
        in.peers = core::list_peers(*parts.link.link_state);
        (void)parts.link.link_state->group.run([&](const core::State& state) {
            in.group_state = state;
        });
        in.link_key_text = core::hex_lower(parts.link.link_state->identity().public_key);
    }
    in.link_name = parts.link.link_name;
    if (parts.start.real_network)
        in.snapshot = core::get_network_snapshot();
    in.this_computer_name = core::this_computer_name_text();
    if (!parts.devices.this_computer_os)
        parts.devices.this_computer_os = this_computer_os_text();
    in.this_computer_os = *parts.devices.this_computer_os;
    in.this_computer_is_laptop = core::this_computer_is_laptop();
    in.selected_map_group = window.map_page_state().map_expanded_group().toStdString();
    in.now = core::unix_now_secs();
    in.local_time = [] {
        return core::local_time_hhmm();
    };
    return in;
}

/// Publishes this computer's system and notices in its report and saves the file when the report changed.
void report_this_computer(const ViewParts& parts, const NetworkView& view, const std::string& network_key)
{
    bool changed = false;
    {
        std::lock_guard lock(parts.shared_config.lock);
        core::NetworkConfig& network = parts.shared_config.config.networks[network_key];
        const std::uint64_t now = core::unix_now_secs();
        const std::string os = parts.devices.this_computer_os.value_or(std::string());
        changed = core::set_report_system(network.reports, parts.link.link_name, os, view.report_macs, now);
        changed = core::set_report_alerts(network.reports, parts.link.link_name, view.report_notices, now) || changed;
    }
    // Through the re-read and merge, so a report never overwrites what another computer saved meanwhile.
    if (changed && parts.start.config_path)
        save_network_config(parts.shared_config, parts.start.config_path, parts.link.link_name, network_key);
}

void apply_network_view(MainWindow& window, NetworkView view)
{
    window.set_network_devices(std::move(view.network_devices));
    window.set_device_order(std::move(view.device_order));
    window.set_device_count(view.device_count);
    window.set_offline_device_count(view.offline_device_count);
    window.map_page_state().set_map_nodes(std::move(view.map_nodes));
    window.set_add_new_devices(std::move(view.add_new_devices));
    window.set_unapproved_device_list(std::move(view.unapproved_device_list));
    window.map_page_state().set_map_labels(std::move(view.map_labels));
    window.map_page_state().set_map_show(view.map_show);
    window.set_group_names(std::move(view.group_names));
    window.set_group_rows(std::move(view.group_rows));
    window.set_router_index(view.router_index);
    window.set_issue_rows(std::move(view.issue_rows));
    window.set_alert_rows(std::move(view.alert_rows));
    window.set_computer_firewall_rows(std::move(view.computer_firewall_rows));
    window.set_history_stats(std::move(view.history_stats));
    window.set_history_empty_text(view.history_empty_text);
    window.set_change_summary_text(view.change_summary_text);
    window.set_change_rows(std::move(view.all_change_rows));
    window.set_history_device_rows(std::move(view.history_device_rows));
    window.set_external_ip(view.external_ip);
    window.link_page_state().set_link_requests(std::move(view.link_requests));
    window.link_page_state().set_link_group_name(view.link_group_name);
    window.link_page_state().set_link_waiting_text(view.link_waiting_text);
    window.set_device_group_rows(std::move(view.device_group_rows));
    window.set_trusted_text(view.trusted_text);
    window.set_untrusted_count(view.untrusted_count);
    window.set_intruder_count(view.intruder_count);
    window.set_show_offline(view.show_offline);
    window.set_access_rows(std::move(view.access_rows));
    window.set_access_summary_text(view.access_summary_text);
    window.set_access_pause_running(view.access_pause_running);
    window.set_router_maker_name(view.router_maker_name);
    window.set_router_steps_text(view.router_steps_text);
    window.set_version_text(view.version_text);
    window.set_online_count(view.online_count);
    window.set_network_name(view.network_name);
    window.set_connection_word(view.connection_word);
    window.set_connected(view.connected);
    window.map_page_state().set_map_centre_x(view.map_centre_x);
    window.map_page_state().set_map_centre_y(view.map_centre_y);
    window.link_page_state().set_linked_computers(std::move(view.linked_computers));
    window.set_advice_rows(std::move(view.advice_rows));
    window.set_probe(view.probe);
    window.link_page_state().set_this_computer_link_text(view.this_computer_link_text);
}

/// The rebuild's inputs, with the newest layout of a large map.
ViewInputs refresh_inputs(const MainWindow& window, const ViewParts& parts)
{
    ViewInputs in = view_inputs(window, parts);
    in.laid_out_map = parts.devices.map_layouts->latest();
    in.map_layout_job_from = map_layout_job_from;
    return in;
}

/// Puts `view`, rebuilt from `in`, on the window, with what goes with it: this computer's report, the rows' device
/// keys, open dialogs following their devices, the alerts that sound, and the map's layout asked for.
void show_network_view(MainWindow& window, const ViewParts& parts, const ViewInputs& in, NetworkView view)
{
    std::optional<MapLayoutRequest> wanted = std::move(view.map_layout_wanted);
    report_this_computer(parts, view, core::network_key_of_entries(in.entries));
    const std::vector<std::string> shown_before = std::move(parts.devices.shown_device_keys);
    parts.devices.shown_device_keys = view.device_keys;
    // Before the rows change, so that no open dialog shows another device even for a moment.
    follow_device_dialogs(window, shown_before, parts.devices.shown_device_keys);
    parts.devices.sounding_alerts.clear();
    for (const QString& alert : view.sounding_alerts)
        parts.devices.sounding_alerts.push_back(alert.toStdString());
    apply_network_view(window, std::move(view));
    show_password_states(window, parts.admin, parts.link);
    if (!wanted)
        return;
    // Laid out while this view was rebuilt elsewhere: it is built again with that layout.
    if (const auto latest = parts.devices.map_layouts->latest(); latest && latest->request.input == wanted->input) {
        refresh_network_view(window, parts);
        return;
    }
    // The view is built again with the layout once it is there, from the state as it is then.
    MapLayoutJobs::request(parts.devices.map_layouts, std::move(*wanted), window, [parts](MainWindow& shown) {
        refresh_network_view(shown, parts);
    });
}

} // namespace

void refresh_network_view(MainWindow& window, const ViewParts& parts)
{
    if (!parts.devices.map_layouts)
        parts.devices.map_layouts = std::make_shared<MapLayoutJobs>();
    if (!parts.devices.view_rebuilds)
        parts.devices.view_rebuilds = std::make_shared<ViewRebuildJobs>();
    // A rebuild on its way is shown before this one, so this one waits for it even when it is small.
    if (parts.devices.entries.size() < view_job_from && !parts.devices.view_rebuilds->running()) {
        const ViewInputs in = refresh_inputs(window, parts);
        show_network_view(window, parts, in, rebuild_network_view(in));
        return;
    }
    ViewRebuildJobs::request(
        parts.devices.view_rebuilds,
        window,
        [parts](MainWindow& shown) {
            return refresh_inputs(shown, parts);
        },
        [parts](MainWindow& shown, const ViewInputs& in, NetworkView view) {
            show_network_view(shown, parts, in, std::move(view));
        });
}

std::string device_key_at(const DeviceView& devices, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= devices.shown_device_keys.size())
        return {};
    return devices.shown_device_keys[static_cast<std::size_t>(row)];
}

int device_row_of(const DeviceView& devices, const std::string& key)
{
    if (key.empty())
        return -1;
    const auto found = std::find(devices.shown_device_keys.begin(), devices.shown_device_keys.end(), key);
    if (found == devices.shown_device_keys.end())
        return -1;
    return static_cast<int>(found - devices.shown_device_keys.begin());
}

} // namespace lib
