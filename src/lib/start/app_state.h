#pragma once

#include "core/checks/endpoints.h"
#include "core/checks/firewall_answers.h"
#include "core/devices/device_history.h"
#include "core/devices/device_list.h"
#include "core/link/link_notifier.h"
#include "core/link/link_server.h"
#include "core/link/link_state.h"
#include "core/looks/star_field.h"
#include "core/network/network_snapshot.h"
#include "core/network/scan.h"
#include "core/sharing/share_records.h"
#include "core/store/config_save.h"
#include "lib/admin/admin_session.h"
#include "lib/checks/firewall_state.h"
#include "lib/settings/system_switches.h"
#include "lib/start/start_options.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

class ScanResultSlot;

/// Holds the running Link server's handle and tells the server to stop when it is dropped, so the port is free
/// again once the state that started it is gone.
struct LinkServerSlot {
    std::optional<core::LinkServerHandle> handle;

    LinkServerSlot() = default;
    LinkServerSlot(const LinkServerSlot&) = delete;
    LinkServerSlot& operator=(const LinkServerSlot&) = delete;
    LinkServerSlot(LinkServerSlot&& other) noexcept
        : handle(std::exchange(other.handle, std::nullopt))
    {
    }
    LinkServerSlot& operator=(LinkServerSlot&& other) noexcept
    {
        if (this != &other) {
            stop();
            handle = std::exchange(other.handle, std::nullopt);
        }
        return *this;
    }
    ~LinkServerSlot()
    {
        stop();
    }

private:
    void stop() const
    {
        if (handle && handle->stop)
            handle->stop->store(true);
    }
};

/// The one application state of the UI thread. Later parts of the program add their members here; only the UI
/// thread touches it.
struct AppState {
    std::optional<std::filesystem::path> config_path;
    std::optional<std::filesystem::path> data_folder;
    std::string speed_url;
    bool real_network = true;
    bool link_enabled = true;
    bool scanning = false;
    int connection_filter = 0;
    std::string public_address;
    std::string internet_problem_text;
    std::string firewall_problem_text;
    /// Look texts of the settings file.
    std::string theme = "green";
    std::string pad = "silver";
    std::string folder = "yellow";
    std::string buttons = "pastel";
    std::string main_buttons = "pastel";
    std::string map_bg;
    /// Switches of the settings file.
    bool probe = false;
    bool external_ip = true;
    bool bright_eye = true;
    bool stars_anim = false;
    bool show_offline = false;
    bool admin_prompted = false;
    /// The process's one network configuration, shared with the Link threads.
    std::shared_ptr<core::SharedConfig> shared_config = std::make_shared<core::SharedConfig>();
    /// This computer's Link name (cleaned, at most 64 characters): its key among the network's computers.
    std::string link_name;
    /// Every timer started for the window; they stop when the state is dropped.
    std::vector<std::unique_ptr<QTimer>> timers;
    /// The Link service's shared state; the process's one configuration lives in `shared_config`.
    std::shared_ptr<core::LinkState> link_state;
    /// The device entries of the current view and the shown name of their network.
    std::vector<core::DeviceEntry> entries;
    /// How many of `entries` come from the current snapshot; the rest are remembered devices from the history.
    std::size_t live_entry_count = 0;
    /// The device key of each row of the device list as last shown; handlers map rows to keys through it.
    std::vector<std::string> shown_device_keys;
    std::string network_label;
    bool connected = false;
    /// The admin password store, the sign-in, the wrong tries and the action held for a sign-in.
    AdminSession admin;
    /// link-password.json; none without a data folder.
    std::optional<std::filesystem::path> link_password_path;
    /// The remembered answer to the Link-port question.
    core::firewall_answers::Record firewall_answers;
    /// The running Link server; none while this computer does not listen.
    LinkServerSlot link_server;
    /// Where the Link server and the Link jobs report; made once by the start.
    core::LinkNotifierHandle link_notifier;
    /// The shares pages' kinds of the other computers: address to kind id, and "this" to this computer's kind.
    std::map<std::string, std::string> computer_kinds;
    /// Where the connection checks go; tests point them at local servers.
    core::Endpoints endpoints = core::default_endpoints();
    /// The firewall facts shared with the firewall jobs (`shared_firewall_state` makes it).
    std::shared_ptr<FirewallState> firewall_state;
    /// Reads of the joined Wi-Fi network started; only the newest may fill the window.
    std::uint64_t wifi_details_runs = 0;
    /// The snapshot the checks and Wi-Fi jobs read.
    std::function<std::optional<core::NetworkSnapshot>()> network_snapshot = core::get_network_snapshot;
    /// The device history of every network looked at, and history.json (none in demo mode or without a data folder).
    core::HistoryStore history_store;
    /// The sample shared folders and printers, made in every mode; shown at start only in demo mode.
    std::vector<core::LocalShare> sample_shared_folders;
    core::PrintersAnswer sample_printers;
    /// The map background's stars; the animation timer moves them.
    core::StarField star_field;
    std::optional<std::filesystem::path> history_path;
    /// The device keys present when the Add a Device page started looking; none while it does not look.
    std::optional<std::set<std::string>> add_device_baseline;
    /// The probe answers of the last scan, applied by each refresh while probing is on.
    core::ProbeMap probe_answers;
    /// The alerts of the last rebuild that may sound and notify: this computer's own "[Intruder]" and
    /// "[New device]" alerts, never another computer's.
    std::vector<std::string> sounding_alerts;
    /// This computer's system name, asked once.
    std::optional<std::string> this_computer_os;
    /// Where the scan job leaves its results; made with the first scan.
    std::shared_ptr<ScanResultSlot> scan_slot;
    /// The alert sounds and the start-at-login answer.
    SystemSwitches switches;
};

} // namespace lib
