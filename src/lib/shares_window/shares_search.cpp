#include "lib/shares_window/shares_search.h"

#include "core/devices/device_list.h"
#include "core/devices/scan.h"
#include "core/network/ip_address.h"
#include "core/network/network_snapshot.h"
#include "core/store/config_save.h"
#include "core/system/this_computer.h"
#include "core/system/this_pc_kind.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/view/device_entry_queries.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"
#include "lib/window/unwaited_work.h"

#include <QPointer>

#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace lib
{

namespace
{

/// The devices a window of the main program takes from the application's device list.
struct KnownDevices {
    std::vector<core::DeviceEntry> entries;
    std::size_t live_entry_count = 0;
};

// Runs `search_network_shares` (or the sample) on a worker and hands the result to the window's thread. Without
// known devices the worker takes them from a device list of its own, waking the subnet first when `wake` is set.
void shares_search_job(const std::weak_ptr<SharesWindowSession>& session,
    SharesWindow& window,
    bool live,
    std::optional<KnownDevices> known,
    bool wake,
    std::optional<std::filesystem::path> config_path,
    std::map<std::string, core::SignIn> sign_ins)
{
    const QPointer<SharesWindow> target(&window);
    const auto apply = [session](SharesWindow& shown, core::SharesSearchResult result) {
        const auto held = session.lock();
        if (!held || held->window != &shown || !held->app)
            return;
        store_shares_search_result(held->app->shares, std::move(result));
        shown.invoke_refresh();
    };
    // The window's close (the runner's shut-down) ends the search at once, however long the computers take.
    auto search = [live, known = std::move(known), wake, config_path = std::move(config_path), sign_ins](
                      const core::JobControl& control) mutable {
        if (!live)
            return core::sample_shares_search(sign_ins, core::this_computer_name());
        if (!known) {
            DeviceView devices = this_network_devices(wake);
            known = KnownDevices{std::move(devices.entries), devices.live_entry_count};
        }
        const ShareSearchInputs inputs = share_search_inputs(known->entries,
            known->live_entry_count,
            stored_network_records(config_path, known->entries));
        return core::search_network_shares(inputs.candidates, inputs.this_kind, sign_ins, control);
    };
    const bool started = start_unwaited_job<core::SharesSearchResult>(std::move(search),
        [target, apply](core::SharesSearchResult result) {
            post_to_ui_thread(target, [apply, result = std::move(result)](SharesWindow& shown) mutable {
                apply(shown, std::move(result));
            });
        });
    if (!started)
        apply(window, core::SharesSearchResult{{}, core::no_shares_found_note, {}});
}

} // namespace

DeviceView this_network_devices(bool wake)
{
    // The discovery step of the main window's scan, without its probes: a sweep wakes the devices of a home
    // subnet, so the snapshot taken after it lists them.
    std::optional<core::NetworkSnapshot> snapshot;
    core::ScanRangeSteps steps;
    steps.current = [&snapshot] {
        snapshot = core::wait_for_network_snapshot();
        return snapshot;
    };
    steps.fresh = [&snapshot] {
        auto after = core::query_network_snapshot();
        if (after)
            snapshot = after;
        return after;
    };
    steps.sweep = [wake](const std::vector<core::Ipv4Address>& addresses) {
        if (wake)
            core::wake_sweep(addresses);
    };
    steps.probe = [](const std::vector<core::Ipv4Address>&, std::optional<core::Ipv4Address>) {
        return core::ProbeMap{};
    };
    steps.computer_name = core::this_computer_name_text();
    (void)core::local_scan_range_with(steps);
    core::DeviceList list = core::build_device_list_from(snapshot, steps.computer_name);
    core::apply_computer_kinds(list.devices, {}, core::this_pc_kind());
    DeviceView devices;
    devices.entries = std::move(list.devices);
    devices.live_entry_count = devices.entries.size();
    devices.network_label = std::move(list.network_label);
    devices.connected = list.connected;
    return devices;
}

ShareSearchInputs share_search_inputs(const std::vector<core::DeviceEntry>& entries,
    std::size_t live_entry_count,
    const core::NetworkConfig& stored)
{
    std::map<std::string, std::string> kinds;
    const std::vector<NetworkComputer> computers = network_computers_of(entries, live_entry_count, stored, kinds);
    ShareSearchInputs inputs;
    inputs.this_kind = kinds["this"];
    for (const NetworkComputer& computer : computers) {
        if (core::canonical_ip_text(computer.address))
            inputs.candidates.push_back({computer.display_name, computer.address, kinds[computer.address]});
    }
    return inputs;
}

core::NetworkConfig stored_network_records(const std::optional<std::filesystem::path>& config_path,
    const std::vector<core::DeviceEntry>& entries)
{
    if (!config_path)
        return {};
    const core::ConfigLoad loaded = core::load_config_file(*config_path);
    const auto* config = std::get_if<core::Config>(&loaded);
    if (!config)
        return {};
    const auto found = config->networks.find(core::network_key_of_entries(entries));
    return found == config->networks.end() ? core::NetworkConfig{} : found->second;
}

void store_shares_search_result(SharesCells& cells, core::SharesSearchResult result)
{
    // A sign-in given while the search ran is newer than the copy the search took.
    for (auto& [address, sign_in] : result.sign_ins)
        cells.browser.remembered_sign_ins.try_emplace(address, std::move(sign_in));
    cells.browser.computer_list = std::move(result.computers);
    cells.computer_list_note = std::move(result.note);
    cells.searching = false;
    cells.refresh_keeps_place = true;
}

void start_shares_search(const std::shared_ptr<SharesWindowSession>& session)
{
    if (!session || !session->app || !session->window)
        return;
    SharesWindowParts& app = *session->app;
    app.shares.searching = true;
    session->window->set_busy(true);
    session->window->set_list_message(QStringLiteral("Looking for shared folders on your network..."));
    // A window that is the whole program has no main window keeping a device list: its search reads the network.
    std::optional<KnownDevices> known;
    if (!session->reads_devices_itself)
        known = KnownDevices{app.devices.entries, app.devices.live_entry_count};
    shares_search_job(session,
        *session->window,
        session->live,
        std::move(known),
        session->wakes_devices,
        app.start.config_path,
        app.shares.browser.remembered_sign_ins);
}

} // namespace lib
