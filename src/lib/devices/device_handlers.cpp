#include "lib/devices/device_handlers.h"

#include "core/common/schedules.h"
#include "core/common/unix_time.h"
#include "core/devices/device_history.h"
#include "core/devices/device_kinds.h"
#include "core/devices/device_records.h"
#include "core/devices/device_texts.h"
#include "core/devices/device_view_lists.h"
#include "core/devices/scan.h"
#include "core/store/config_save.h"
#include "core/text/peer_text.h"
#include "lib/main_window/main_window.h"
#include "lib/state/admin_gate.h"
#include "lib/state/network_config_save.h"
#include "lib/state/settings_store.h"
#include "lib/view/network_refresh.h"
#include "lib/view/view_refresh.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace lib
{

namespace
{

using core::DeviceRecords;
using core::NetworkConfig;

std::string current_network_key(const DeviceParts& app)
{
    return core::network_key_of_entries(app.devices.entries);
}

/// Saves as save_network_config does and tells whether the file (when there is one) was written.
bool save_config_checked(DeviceParts& app)
{
    const core::ConfigSaveReport report = core::save_config_merged(app.shared_config,
        app.start.config_path,
        current_network_key(app),
        app.link.link_name,
        core::unix_now_secs());
    return !app.start.config_path || report.written;
}

std::optional<std::size_t> entry_index_of(const DeviceParts& app, const std::string& key)
{
    const auto found =
        std::find_if(app.devices.entries.begin(), app.devices.entries.end(), [&](const core::DeviceEntry& entry) {
            return core::device_key(entry) == key;
        });
    if (found == app.devices.entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - app.devices.entries.begin());
}

/// The entry the list shows at `row`, found again by its device key so that a list rebuilt in between cannot
/// hand out another device.
std::optional<std::size_t> entry_index_at(const DeviceParts& app, int row)
{
    const std::string key = device_key_at(app.devices, row);
    if (key.empty())
        return std::nullopt;
    return entry_index_of(app, key);
}

const core::DeviceRecord* record_of(const DeviceRecords& devices, std::string_view key)
{
    const auto found = devices.find(core::clean_peer_text(key, core::config_text_chars));
    return found == devices.end() ? nullptr : &found->second;
}

/// Puts back what this edit changed, unless someone changed it again since.
template <class Map>
void undo_changes(Map& now, const Map& before, const Map& after)
{
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old != before.end() && old->second == value)
            continue;
        const auto current = now.find(key);
        if (current == now.end() || !(current->second == value))
            continue;
        if (old == before.end())
            now.erase(current);
        else
            current->second = old->second;
    }
}

/// One change of the shown network's stored configuration, framed by the two saves. When the network file cannot
/// be written the change is taken back and `failure` shown: the window never shows an edit the file lacks.
template <class Change>
bool change_network(MainWindow& window, DeviceParts& app, Change&& change, std::string_view failure)
{
    (void)save_config_checked(app);
    const std::string key = core::clean_peer_text(current_network_key(app), core::config_text_chars);
    NetworkConfig before;
    NetworkConfig after;
    {
        std::lock_guard hold(app.shared_config.lock);
        NetworkConfig& network = app.shared_config.config.networks[key];
        before = network;
        std::forward<Change>(change)(network);
        after = network;
    }
    if (save_config_checked(app))
        return true;
    {
        std::lock_guard hold(app.shared_config.lock);
        NetworkConfig& network = app.shared_config.config.networks[key];
        undo_changes(network.devices, before.devices, after.devices);
        undo_changes(network.groups, before.groups, after.groups);
    }
    window.set_notice_text(to_qstring(failure));
    return false;
}

/// The common frame of an edit of one device: `change(devices, key, by, now)` under the configuration lock.
template <class Change>
void edit_device(MainWindow& window, DeviceParts& app, int row, Change&& change)
{
    const std::optional<std::size_t> index = entry_index_at(app, row);
    if (!index)
        return;
    const std::string key = core::device_key(app.devices.entries[*index]);
    const std::string by = app.link.link_name;
    const std::uint64_t now = core::unix_now_secs();
    (void)change_network(
        window,
        app,
        [&](NetworkConfig& network) {
            change(network.devices, key, by, now);
        },
        edit_not_saved_text);
    app.network.refresh_view(window);
}

/// A setting that steps from unset to `first`, then `second`, then back to unset; any other value goes to unset.
std::optional<std::string> next_choice(const std::optional<std::string>& now, const char* first, const char* second)
{
    if (!now)
        return first;
    if (*now == first)
        return second;
    return std::nullopt;
}

using MarkSetter = void (*)(DeviceRecords&, std::string_view, bool, std::string_view, std::uint64_t);

/// Flips one yes/no mark of a device; a device without a record has it off.
void toggle_mark(MainWindow& window, DeviceParts& app, int row, bool core::DeviceRecord::*mark, MarkSetter set)
{
    edit_device(window, app, row, [mark, set](DeviceRecords& devices, auto& key, auto& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        set(devices, key, !(record && record->*mark), by, now);
    });
}

std::optional<std::string> text_or_none(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return to_std(text);
}

bool is_fixed_node(const core::DeviceEntry& entry)
{
    return entry.kind == "internet" || entry.kind == "router" || entry.kind == "this-pc";
}

/// The keys of the listed devices whose group, as the device list gives it, is `old_name` exactly: the stored group,
/// else the one their kind gives. A device in a group that is marked gone is in none.
std::vector<std::string>
listed_group_members(const DeviceParts& app, const NetworkConfig& network, const std::string& old_name)
{
    std::vector<std::string> keys;
    for (const core::DeviceEntry& entry : app.devices.entries) {
        const std::string key = core::device_key(entry);
        const core::DeviceRecord* record = record_of(network.devices, key);
        const auto group =
            core::device_row_group(entry, record, network.groups, core::device_shown_name(entry, record));
        if (group == old_name)
            keys.push_back(key);
    }
    return keys;
}

/// Moves the group's devices, those stored in it and the listed members, to the cleaned new name, or to no group
/// ("-"), and records the old group as gone and the new one as present, so the change wins when configurations meet.
void rename_or_remove_group(NetworkConfig& network,
    const std::vector<std::string>& listed_members,
    const std::string& old_name,
    const std::optional<std::string>& new_name,
    std::string_view by,
    std::uint64_t now)
{
    const std::string target = new_name ? core::clean_peer_text(*new_name, core::config_text_chars) : "-";
    std::set<std::string> keys;
    for (const auto& [key, record] : network.devices) {
        if (record.group == old_name)
            keys.insert(key);
    }
    for (const std::string& key : listed_members)
        keys.insert(core::clean_peer_text(key, core::config_text_chars));
    // One stamp per device, even when it is both stored in the group and listed in it.
    for (const std::string& key : keys)
        core::set_device_group(network.devices, key, target, by, now);
    core::mark_group_removed(network, old_name, now);
    if (new_name)
        core::add_group_definition(network, target, now);
}

/// Renames (or, without a new name, removes) a group of the network shown. The devices are looked up on a copy of
/// the network, so the configuration lock is not held while the device list is read.
void change_group(MainWindow& window,
    DeviceParts& app,
    const std::string& old_name,
    const std::optional<std::string>& new_name)
{
    const std::string network_key = core::clean_peer_text(current_network_key(app), core::config_text_chars);
    NetworkConfig copy;
    {
        std::lock_guard hold(app.shared_config.lock);
        const auto& networks = app.shared_config.config.networks;
        if (const auto found = networks.find(network_key); found != networks.end())
            copy = found->second;
    }
    const std::vector<std::string> members = listed_group_members(app, copy, old_name);
    const std::uint64_t now = core::unix_now_secs();
    (void)change_network(
        window,
        app,
        [&](NetworkConfig& network) {
            rename_or_remove_group(network, members, old_name, new_name, app.link.link_name, now);
        },
        edit_not_saved_text);
    app.network.refresh_view(window);
}

/// Installs a handler of a per-device callback that passes the admin gate. A refused call is held with the
/// device's key, and when it runs after the sign-in it raises the callback again for the row that key has then;
/// a device that is gone by then is left alone.
template <class... Args>
void on_protected_row(MainWindow& window,
    const StateParts<DeviceParts>& app,
    void (MainWindow::*install)(std::function<void(int, Args...)>),
    void (MainWindow::*invoke)(int, Args...),
    const char* reason,
    void (*edit)(MainWindow&, DeviceParts&, int, Args...))
{
    const StateParts<DeviceParts> handle = app;
    auto body = [handle, invoke, reason, edit](MainWindow& w, DeviceParts& a, int row, Args... args) {
        const std::string key = device_key_at(a.devices, row);
        if (key.empty())
            return;
        HeldAction held(w, [handle, key, invoke, saved = std::make_tuple(std::decay_t<Args>(args)...)](MainWindow& mw) {
            int now_row = -1;
            handle.run([&](const DeviceParts& state) {
                now_row = device_row_of(state.devices, key);
            });
            if (now_row < 0)
                return;
            std::apply(
                [&](const auto&... values) {
                    (mw.*invoke)(now_row, values...);
                },
                saved);
        });
        if (!require_admin_then(a.admin, QString::fromUtf8(reason), std::move(held)))
            return;
        edit(w, a, row, args...);
    };
    (window.*install)(bound_handler<int, Args...>(window, app, std::move(body)));
}

/// The same for a callback that names no device: the held call raises it again with the same values.
template <class... Args>
void on_protected(MainWindow& window,
    const StateParts<DeviceParts>& app,
    void (MainWindow::*install)(std::function<void(Args...)>),
    void (MainWindow::*invoke)(Args...),
    const char* reason,
    void (*work)(MainWindow&, DeviceParts&, Args...))
{
    auto body = [invoke, reason, work](MainWindow& w, DeviceParts& a, Args... args) {
        HeldAction held(w, [invoke, saved = std::make_tuple(std::decay_t<Args>(args)...)](MainWindow& mw) {
            std::apply(
                [&](const auto&... values) {
                    (mw.*invoke)(values...);
                },
                saved);
        });
        if (!require_admin_then(a.admin, QString::fromUtf8(reason), std::move(held)))
            return;
        work(w, a, args...);
    };
    (window.*install)(bound_handler<Args...>(window, app, std::move(body)));
}

constexpr const char* access_reason = "Changing Internet access needs an admin.";
constexpr const char* device_reason = "Changing a device needs an admin.";
constexpr const char* groups_reason = "Changing groups needs an admin.";

void open_device_web_page(MainWindow& window, DeviceParts& app, int row)
{
    const std::optional<std::size_t> index = entry_index_at(app, row);
    if (!index)
        return;
    const std::string page = app.devices.entries[*index].web_page;
    if (page.empty())
        return;
    const std::optional<std::string> error = core::open_device_page(page);
    window.set_notice_text(error ? to_qstring(*error) : QStringLiteral("Opening its web page in your browser..."));
}

} // namespace

void next_access_rule(MainWindow& window, DeviceParts& app, int row)
{
    edit_device(window, app, row, [](DeviceRecords& devices, const std::string& key, const std::string& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        const auto next = next_choice(record ? record->access : std::nullopt, "blocked", "curfew");
        core::set_device_access(devices, key, next, by, now);
    });
}

void next_curfew_times(MainWindow& window, DeviceParts& app, int row)
{
    edit_device(window, app, row, [](DeviceRecords& devices, const std::string& key, const std::string& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        const std::string next = core::curfew_preset_text(record ? record->curfew : std::nullopt);
        core::set_device_curfew(devices, key, next, by, now);
    });
}

void toggle_pause(MainWindow& window, DeviceParts& app, int row)
{
    edit_device(window, app, row, [](DeviceRecords& devices, const std::string& key, const std::string& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        const bool running = record && record->paused_until > now;
        core::set_device_paused_until(devices, key, running ? 0 : now + pause_seconds, by, now);
    });
}

void toggle_done_on_router(MainWindow& window, DeviceParts& app, int row)
{
    toggle_mark(window, app, row, &core::DeviceRecord::applied, &core::set_device_applied);
}

void toggle_pause_all(MainWindow& window, DeviceParts& app)
{
    std::vector<std::string> keys;
    const std::size_t live = std::min(app.devices.live_entry_count, app.devices.entries.size());
    for (std::size_t i = 0; i < live; ++i) {
        if (!is_fixed_node(app.devices.entries[i]))
            keys.push_back(core::device_key(app.devices.entries[i]));
    }
    const std::string by = app.link.link_name;
    const std::uint64_t now = core::unix_now_secs();
    (void)change_network(
        window,
        app,
        [&](NetworkConfig& network) {
            if (keys.empty())
                return;
            const bool any_paused = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
                const core::DeviceRecord* record = record_of(network.devices, key);
                return record && record->paused_until > now;
            });
            for (const std::string& key : keys)
                core::set_device_paused_until(network.devices, key, any_paused ? 0 : now + pause_seconds, by, now);
        },
        edit_not_saved_text);
    app.network.refresh_view(window);
}

void next_connection_type(MainWindow& window, DeviceParts& app, int row)
{
    edit_device(window, app, row, [](DeviceRecords& devices, const std::string& key, const std::string& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        const auto next = next_choice(record ? record->link : std::nullopt, "wifi", "wired");
        core::set_device_link(devices, key, next, by, now);
    });
}

void toggle_trusted(MainWindow& window, DeviceParts& app, int row)
{
    toggle_mark(window, app, row, &core::DeviceRecord::trusted, &core::set_device_trusted);
}

void mark_trusted(MainWindow& window, DeviceParts& app, int row)
{
    edit_device(window, app, row, [](DeviceRecords& devices, auto& key, auto& by, auto now) {
        const core::DeviceRecord* record = record_of(devices, key);
        if (!(record && record->trusted))
            core::set_device_trusted(devices, key, true, by, now);
    });
}

void toggle_intruder(MainWindow& window, DeviceParts& app, int row)
{
    toggle_mark(window, app, row, &core::DeviceRecord::intruder, &core::set_device_intruder);
}

void set_device_group(MainWindow& window, DeviceParts& app, int row, const QString& group)
{
    edit_device(window, app, row, [value = text_or_none(group)](DeviceRecords& devices, auto& key, auto& by, auto now) {
        core::set_device_group(devices, key, value, by, now);
    });
}

void set_device_picture(MainWindow& window, DeviceParts& app, int row, const QString& picture)
{
    edit_device(window,
        app,
        row,
        [value = text_or_none(picture)](DeviceRecords& devices, auto& key, auto& by, auto now) {
            core::set_device_icon(devices, key, value, by, now);
        });
}

void set_device_name(MainWindow& window, DeviceParts& app, int row, const QString& name)
{
    edit_device(window, app, row, [value = text_or_none(name)](DeviceRecords& devices, auto& key, auto& by, auto now) {
        core::set_device_name(devices, key, value, by, now);
    });
}

void add_group(MainWindow& window, DeviceParts& app, const QString& name)
{
    const std::string text = to_std(name);
    const std::uint64_t now = core::unix_now_secs();
    (void)change_network(
        window,
        app,
        [&](NetworkConfig& network) {
            core::add_group_definition(network, text, now);
        },
        edit_not_saved_text);
    app.network.refresh_view(window);
}

void remove_device(MainWindow& window, DeviceParts& app, int row)
{
    const std::optional<std::size_t> index = entry_index_at(app, row);
    if (!index || is_fixed_node(app.devices.entries[*index]))
        return;
    const std::string key = core::device_key(app.devices.entries[*index]);
    const std::string by = app.link.link_name;
    const std::uint64_t now = core::unix_now_secs();
    const bool saved = change_network(
        window,
        app,
        [&](NetworkConfig& network) {
            core::reset_device_record(network.devices, key, by, now);
        },
        removal_not_saved_text);
    if (!saved) {
        // The device stays, with its record and its history, and its details stay open.
        app.network.refresh_view(window);
        return;
    }

    core::History& history = core::network_history_entry(app.devices.history_store, current_network_key(app));
    if (core::forget_device_history(history, key) && app.devices.history_path)
        (void)core::save_history(app.devices.history_store, *app.devices.history_path);

    // Found again: nothing above changes the list, but the position is cheap to be sure of.
    if (const std::optional<std::size_t> position = entry_index_of(app, key)) {
        app.devices.entries.erase(app.devices.entries.begin() + static_cast<std::ptrdiff_t>(*position));
        if (*position < app.devices.live_entry_count)
            --app.devices.live_entry_count;
    }
    window.set_details_device(-1);
    app.network.refresh_view(window);
}

void rename_group(MainWindow& window, DeviceParts& app, const QString& old_name, const QString& new_name)
{
    const std::string old_text = to_std(old_name);
    const std::string new_text = core::clean_peer_text(to_std(new_name), core::config_text_chars);
    if (!new_text.empty() && new_text != old_text) {
        change_group(window, app, old_text, new_text);
        return;
    }
    save_network_config(app.shared_config, app.start.config_path, app.link.link_name, current_network_key(app));
    app.network.refresh_view(window);
}

void remove_group(MainWindow& window, DeviceParts& app, const QString& name)
{
    change_group(window, app, to_std(name), std::nullopt);
}

std::string firewall_alert_of(std::string_view warning)
{
    constexpr std::string_view advice = " Click to fix it in Settings.";
    while (warning.ends_with(advice))
        warning.remove_suffix(advice.size());
    return std::string(warning);
}

void wire_device_handlers(MainWindow& window, const StateParts<DeviceParts>& app)
{
    using C = MainWindow;
    on_protected_row(window,
        app,
        &C::on_access_rule_cycled,
        &C::invoke_access_rule_cycled,
        access_reason,
        &next_access_rule);
    on_protected_row(window,
        app,
        &C::on_access_curfew_cycled,
        &C::invoke_access_curfew_cycled,
        access_reason,
        &next_curfew_times);
    on_protected_row(window,
        app,
        &C::on_access_pause_toggled,
        &C::invoke_access_pause_toggled,
        access_reason,
        &toggle_pause);
    on_protected_row(window,
        app,
        &C::on_access_done_toggled,
        &C::invoke_access_done_toggled,
        access_reason,
        &toggle_done_on_router);
    on_protected(window,
        app,
        &C::on_pause_everyone_toggled,
        &C::invoke_pause_everyone_toggled,
        access_reason,
        &toggle_pause_all);
    on_protected_row(window,
        app,
        &C::on_device_connection_toggled,
        &C::invoke_device_connection_toggled,
        device_reason,
        &next_connection_type);
    on_protected_row(window,
        app,
        &C::on_device_trust_toggled,
        &C::invoke_device_trust_toggled,
        device_reason,
        &toggle_trusted);
    on_protected_row(window,
        app,
        &C::on_device_trust_marked,
        &C::invoke_device_trust_marked,
        device_reason,
        &mark_trusted);
    on_protected_row(window,
        app,
        &C::on_device_intruder_toggled,
        &C::invoke_device_intruder_toggled,
        device_reason,
        &toggle_intruder);
    on_protected_row<const QString&>(window,
        app,
        &C::on_device_group_chosen,
        &C::invoke_device_group_chosen,
        device_reason,
        &set_device_group);
    on_protected_row<const QString&>(window,
        app,
        &C::on_device_picture_chosen,
        &C::invoke_device_picture_chosen,
        "Changing a device picture needs an admin.",
        &set_device_picture);
    on_protected_row<const QString&>(window,
        app,
        &C::on_device_renamed,
        &C::invoke_device_renamed,
        "Renaming a device needs an admin.",
        &set_device_name);
    on_protected_row(window,
        app,
        &C::on_remove_device,
        &C::invoke_remove_device,
        "Removing a device needs an admin.",
        &remove_device);
    on_protected<const QString&>(window, app, &C::on_group_added, &C::invoke_group_added, groups_reason, &add_group);
    on_protected<const QString&, const QString&>(window,
        app,
        &C::on_group_renamed,
        &C::invoke_group_renamed,
        groups_reason,
        &rename_group);
    on_protected<const QString&>(window,
        app,
        &C::on_group_removed,
        &C::invoke_group_removed,
        groups_reason,
        &remove_group);

    window.on_map_group_toggled(bound_handler<const QString&>(window, app, [](auto& w, auto& a, const QString& name) {
        w.map_page_state().set_map_expanded_group(name);
        a.network.refresh_view(w);
    }));
    window.on_show_offline_changed(bound_handler<bool>(window, app, [](MainWindow& w, DeviceParts& a, bool on) {
        a.settings.show_offline = on;
        save_current_settings(a.start, a.settings);
        rebuild_device_entries(a.devices, a.settings);
        a.network.refresh_view(w);
    }));
    window.on_device_page_opened(bound_handler<int>(window, app, [](MainWindow& w, DeviceParts& a, int row) {
        open_device_web_page(w, a, row);
    }));
    window.on_firewall_alert_changed(
        bound_handler<const QString&>(window, app, [](MainWindow& w, DeviceParts& a, const QString& warning) {
            a.checks.firewall_problem_text = firewall_alert_of(to_std(warning));
            a.network.refresh_view(w);
        }));
}

void save_changed_config(MainWindow& window, DeviceParts& parts)
{
    save_network_config(parts.shared_config, parts.start.config_path, parts.link.link_name, current_network_key(parts));
    parts.network.refresh_view(window);
}

} // namespace lib
