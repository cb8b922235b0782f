#include "lib/shares_window/shares_search.h"

#include "core/devices/device_list.h"
#include "core/devices/scan.h"
#include "core/network/ip_address.h"
#include "core/network/network_snapshot.h"
#include "core/system/this_computer.h"
#include "core/system/this_pc_kind.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"

#include <QPointer>

#include <algorithm>
#include <optional>
#include <utility>

namespace lib
{

namespace
{

// Runs `search_network_shares` (or the sample) on a worker and hands the result to the window's thread. Without
// candidates the worker takes them from a device list of its own, waking the subnet first when `wake` is set.
void shares_search_job(const std::weak_ptr<SharesWindowSession>& session,
    SharesWindow& window,
    bool live,
    std::optional<std::vector<core::ShareCandidate>> candidates,
    bool wake,
    std::string this_kind,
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
    const bool started = start_job([target,
                                       apply,
                                       live,
                                       candidates = std::move(candidates),
                                       wake,
                                       this_kind = std::move(this_kind),
                                       sign_ins = std::move(sign_ins)] {
        core::SharesSearchResult result;
        if (live && candidates) {
            result = core::search_network_shares(*candidates, this_kind, sign_ins);
        } else if (live) {
            const DeviceView devices = this_network_devices(wake);
            result =
                core::search_network_shares(share_search_candidates(devices), this_computer_kind(devices), sign_ins);
        } else {
            result = core::sample_shares_search(sign_ins, core::this_computer_name());
        }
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

std::vector<core::ShareCandidate> share_search_candidates(const DeviceView& devices)
{
    std::vector<core::ShareCandidate> candidates;
    const std::size_t live = std::min(devices.live_entry_count, devices.entries.size());
    for (std::size_t i = 0; i < live; ++i) {
        const core::DeviceEntry& entry = devices.entries[i];
        if (!entry.online || entry.kind == "internet" || entry.kind == "this-pc"
            || !core::canonical_ip_text(entry.address))
            continue;
        const std::string kind =
            entry.kind == "device" && !entry.computer_kind.empty() ? entry.computer_kind : entry.kind;
        candidates.push_back({entry.name, entry.address, kind});
    }
    return candidates;
}

std::string this_computer_kind(const DeviceView& devices)
{
    const auto found = std::find_if(devices.entries.begin(), devices.entries.end(), [](const core::DeviceEntry& e) {
        return e.kind == "this-pc";
    });
    return found != devices.entries.end() && found->computer_kind == "laptop" ? "laptop" : "this-pc";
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
    std::optional<std::vector<core::ShareCandidate>> candidates;
    if (!session->reads_devices_itself)
        candidates = share_search_candidates(app.devices);
    shares_search_job(session,
        *session->window,
        session->live,
        std::move(candidates),
        session->wakes_devices,
        this_computer_kind(app.devices),
        app.shares.browser.remembered_sign_ins);
}

} // namespace lib
