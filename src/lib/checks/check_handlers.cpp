#include "lib/checks/check_handlers.h"

#include "core/devices/add_device.h"
#include "core/devices/security_review.h"
#include "core/network/adapter_choices.h"
#include "core/system/tools.h"
#include "lib/admin/admin_gate.h"
#include "lib/checks/check_jobs.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/check_rows.h"
#include "lib/checks/firewall_jobs.h"
#include "lib/checks/wifi_jobs.h"
#include "lib/checks/wifi_list.h"
#include "lib/main_window/main_window.h"
#include "lib/main_window/window_wiring.h"
#include "lib/start/app_state.h"
#include "lib/start/start_timers.h"
#include "lib/start/window_timer.h"
#include "lib/view/device_entry_queries.h"

#include <algorithm>

namespace lib
{

namespace
{

const QString wifi_admin_reason = QStringLiteral("Connecting to a Wi-Fi network needs an admin.");
const QString firewall_admin_reason = QStringLiteral("Changing the firewall needs an admin.");
const QString password_admin_reason = QStringLiteral("Showing the Wi-Fi password needs an admin.");

constexpr const char* demo_card = "wlp2s0";
constexpr const char* demo_wifi_name = "Home-5G";
constexpr const char* demo_wifi_security = "WPA2";
constexpr std::string_view demo_wifi_password = "lamp-kestrels-5861";
constexpr std::string_view demo_rated_password = "Ma7chstick-Pencil!";

SnapshotSource snapshot_source(const AppState& app)
{
    return app.checks.network_snapshot;
}

std::optional<std::string> router_address(const AppState& app)
{
    const auto router =
        std::find_if(app.devices.entries.begin(), app.devices.entries.end(), [](const core::DeviceEntry& entry) {
            return entry.kind == "router";
        });
    if (router == app.devices.entries.end())
        return std::nullopt;
    return router->address;
}

// Wi-Fi Connection page.

void scan_wifi(MainWindow& w, AppState& a)
{
    if (w.wifi_busy())
        return;
    if (!a.start.real_network) {
        show_wifi_networks_result(w, {demo_wifi_networks(), {}}, QString::fromLatin1(demo_card), QString());
        return;
    }
    w.set_wifi_busy(true);
    // The card's line stays until the new list replaces it; the message line makes room for the scan's own.
    w.set_wifi_message(QString());
    start_wifi_scan_job(w, snapshot_source(a));
}

std::optional<std::pair<std::string, bool>> wifi_row_at(const MainWindow& w, int index)
{
    const auto& rows = w.wifi_networks()->rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return std::nullopt;
    const WifiRow& row = rows[static_cast<std::size_t>(index)];
    return std::pair(row.network_name.toStdString(), row.is_known);
}

int wifi_row_named(const MainWindow& w, const std::string& name)
{
    const auto& rows = w.wifi_networks()->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].network_name.toStdString() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void connect_wifi_now(MainWindow& w, AppState& a, int index, const QString& password)
{
    if (w.wifi_busy())
        return;
    const auto row = wifi_row_at(w, index);
    if (!row)
        return;
    const auto& [name, known] = *row;
    const QString shown_name = QString::fromStdString(name);
    // The typed password leaves the window as soon as a join takes it, in the demonstration too.
    w.set_wifi_join_password(QString());
    if (!a.start.real_network) {
        auto networks = demo_wifi_networks();
        for (auto& network : networks)
            network.connected = network.name == name;
        show_wifi_networks_result(w,
            {std::move(networks), {}},
            QString::fromLatin1(demo_card),
            QStringLiteral("Connected to %1. (Demonstration only.)").arg(shown_name));
        return;
    }
    w.set_wifi_busy(true);
    w.set_wifi_message(QStringLiteral("Connecting to %1...").arg(shown_name));
    std::optional<std::string> typed;
    if (!password.isEmpty())
        typed = password.toStdString();
    start_wifi_join_job(w, snapshot_source(a), name, std::move(typed), known);
}

void connect_wifi(MainWindow& w, AppState& a, const std::weak_ptr<AppState>& state, int index, const QString& password)
{
    // The held join names its network: a new list while the sign-in is open must not move it to another row.
    const auto row = wifi_row_at(w, index);
    HeldAction held(w, [name = row ? std::optional(row->first) : std::nullopt, password, state](MainWindow& again) {
        const auto later = state.lock();
        if (!name || !later)
            return;
        connect_wifi_now(again, *later, wifi_row_named(again, *name), password);
    });
    if (!require_admin_then(a.admin, wifi_admin_reason, std::move(held)))
        return;
    connect_wifi_now(w, a, index, password);
}

// Status page's quick check.

StatusCheckRow wifi_check_row(const AppState& a)
{
    std::vector<std::pair<std::string, bool>> cards;
    if (a.start.real_network) {
        if (const auto snapshot = a.checks.network_snapshot ? a.checks.network_snapshot() : std::nullopt)
            cards = core::sorted_unique_texts(*snapshot);
    } else {
        cards.emplace_back(demo_card, false);
    }
    const auto up = std::find_if(cards.begin(), cards.end(), [](const auto& card) {
        return card.second;
    });
    if (up != cards.end())
        return status_check_row(QStringLiteral("Wi-Fi"),
            QStringLiteral("ok"),
            QStringLiteral("Connected (%1)").arg(QString::fromStdString(up->first)));
    return status_check_row(QStringLiteral("Wi-Fi"),
        QStringLiteral("idle"),
        cards.empty() ? QStringLiteral("No Wi-Fi card") : QStringLiteral("Not connected"));
}

void check_network(MainWindow& w, AppState& a)
{
    const auto lan_rows = core::lan_check_rows(lan_check_input(a.start, a.devices));
    const auto attention = std::count_if(lan_rows.begin(), lan_rows.end(), [](const core::CheckRow& row) {
        return !row.ok;
    });
    StatusCheckRow wifi = wifi_check_row(a);
    StatusCheckRow local = attention == 0
        ? status_check_row(QStringLiteral("Local network"), QStringLiteral("ok"), QStringLiteral("Healthy"))
        : status_check_row(QStringLiteral("Local network"),
            QStringLiteral("warn"),
            QStringLiteral("%1 to check").arg(static_cast<qlonglong>(attention)));
    StatusCheckRow internet = a.start.real_network
        ? status_check_row(QStringLiteral("Internet"), QStringLiteral("idle"), QStringLiteral("Checking..."))
        : status_check_row(QStringLiteral("Internet"), QStringLiteral("ok"), QStringLiteral("Working"));
    w.set_status_check_list({internet, wifi, local});
    if (!a.start.real_network) {
        show_check_completed(w);
        return;
    }
    if (w.status_check_busy())
        return;
    w.set_status_check_busy(true);
    w.set_status_check_text(QString());
    start_connection_check_job(w, {wifi, local}, a.checks.endpoints);
}

void test_internet(MainWindow& w, AppState& a)
{
    if (w.internet_check_busy())
        return;
    w.set_internet_check_busy(true);
    w.set_internet_state(QStringLiteral("testing"));
    w.set_internet_verdict(QStringLiteral("Testing your Internet connection. This takes about ten seconds..."));
    const std::string speed_url = a.start.speed_url.empty() ? a.checks.endpoints.speed_test_url : a.start.speed_url;
    const auto router = router_address(a);
    w.set_dns_used(QString());
    w.set_isp_gateway(QString());
    w.set_public_address(QString());
    w.set_internet_provider(QString());
    start_internet_test_job(w, speed_url, router, a.checks.endpoints);
}

void run_tool(MainWindow& w, const QString& word, const QString& target)
{
    if (w.tool_busy())
        return;
    const auto tool = tool_of_word(word);
    if (!tool)
        return;
    w.set_tool_busy(true);
    w.set_tool_command_text(QString());
    start_tool_job(w, static_cast<core::DiagnosticTool>(*tool), target.toStdString());
}

void check_wired_ports(MainWindow& w, AppState& a)
{
    std::vector<core::WiredPortRow> ports;
    if (a.start.real_network) {
        const auto snapshot = a.checks.network_snapshot ? a.checks.network_snapshot() : std::nullopt;
        if (snapshot) {
            ports = core::collect_adapter_entries(*snapshot);
            for (auto& port : ports)
                port.ipv4 = core::adapter_text_in(snapshot, port.name);
        }
    } else {
        ports.push_back(demo_wired_port());
    }
    std::vector<PortRow> rows;
    rows.reserve(ports.size());
    for (const auto& port : ports)
        rows.push_back(port_row(port));
    w.set_wired_port_rows(std::move(rows));
}

// Wi-Fi Defence page.

void check_wifi_password(MainWindow& w, AppState& a)
{
    if (w.password_check_busy())
        return;
    if (!a.start.real_network) {
        const auto [ok, sentence] = core::wifi_password_strength(demo_rated_password);
        w.set_password_check_ok(ok);
        w.set_password_check_text(QString::fromStdString(sentence));
        w.set_password_check_busy(false);
        return;
    }
    w.set_password_check_busy(true);
    w.set_password_check_text(QString());
    start_wifi_password_check_job(w);
}

void check_wifi_security(MainWindow& w, AppState& a)
{
    if (w.wifi_review_busy())
        return;
    const ReviewCounts counts = review_counts(w.network_devices()->rows());
    if (a.start.real_network) {
        w.set_wifi_review_busy(true);
        w.set_wifi_review_text(QString());
        start_wifi_review_job(w, snapshot_source(a), counts.unapproved, counts.intruders_online);
        return;
    }
    core::SecurityReviewInput input;
    input.has_wifi_card = true;
    input.networks_in_range = demo_wifi_networks();
    core::WifiNetwork look_alike = input.networks_in_range.front();
    look_alike.kind = "Open";
    look_alike.label.clear();
    look_alike.signal = 35;
    look_alike.connected = false;
    look_alike.known = false;
    input.networks_in_range.push_back(look_alike);
    input.joined_network = input.networks_in_range.front();
    input.interface_authentication = demo_wifi_security;
    input.unapproved_devices = counts.unapproved;
    input.intruders_online = counts.intruders_online;
    finish_wifi_defence_check(w, core::security_review(input));
}

// Add a Device page's Wi-Fi details.

void load_wifi_details(MainWindow& w, const std::shared_ptr<AppState>& app)
{
    w.clear_shown_wifi_password();
    if (!app->start.real_network) {
        w.set_wifi_network_name(QString::fromLatin1(demo_wifi_name));
        w.set_wifi_security_text(QString::fromLatin1(demo_wifi_security));
        return;
    }
    start_wifi_details_job(w, app);
}

// A lock or the end of the sign-in takes a shown password and its join code off the window. The guard starts with
// the first password shown and then keeps watching.
void ensure_password_guard(MainWindow& w, const std::shared_ptr<AppState>& app)
{
    const auto named = std::find_if(app->timers.begin(), app->timers.end(), [](const std::unique_ptr<QTimer>& timer) {
        return timer && timer->objectName() == QStringLiteral("wifi_password_guard");
    });
    if (named != app->timers.end())
        return;
    start_window_timer(w, app, "wifi_password_guard", shown_password_check, false, [](MainWindow& window, AppState& a) {
        const bool shown = !window.wifi_password_text().isEmpty() || window.wifi_password_shown();
        if (shown && !wifi_password_may_show(a.admin))
            window.clear_shown_wifi_password();
    });
}

void show_wifi_password_now(MainWindow& w, const std::shared_ptr<AppState>& app)
{
    if (w.wifi_secret_busy())
        return;
    ensure_password_guard(w, app);
    const std::string name = w.wifi_network_name().toStdString();
    const std::string security = w.wifi_security_text().toStdString();
    if (!app->start.real_network) {
        show_wifi_password_outcome(w, {std::string(demo_wifi_password), {}}, name, security);
        return;
    }
    w.set_wifi_secret_busy(true);
    start_wifi_password_job(w, app, name, security);
}

// Firewall and Link port.

/// Runs a firewall change once an admin is signed in, or holds it until then.
void change_firewall_as_admin(MainWindow& w,
    AppState& a,
    void (*change)(MainWindow&, const std::shared_ptr<FirewallState>&))
{
    const auto shared = shared_firewall_state(a.checks, a.start);
    HeldAction held(w, [shared, change](MainWindow& again) {
        change(again, shared);
    });
    if (!require_admin_then(a.admin, firewall_admin_reason, std::move(held)))
        return;
    change(w, shared);
}

void open_link_port(MainWindow& w, AppState& a)
{
    change_firewall_as_admin(w, a, start_elevated_firewall_command);
}

void fix_firewall(MainWindow& w, AppState& a)
{
    change_firewall_as_admin(w, a, start_firewall_fix);
}

void answer_link_port(MainWindow& w, AppState& a, bool yes)
{
    w.set_link_port_prompt_open(false);
    if (yes) {
        open_link_port(w, a);
        return;
    }
    const auto shared = shared_firewall_state(a.checks, a.start);
    decline_link_port(*shared);
    a.checks.firewall_answers = shared->record;
    w.link_page_state().set_link_message(
        QStringLiteral("Not opened. If your other computers cannot reach this one, press \"Allow it through\" below."));
}

void check_lan(MainWindow& w, AppState& a)
{
    if (w.lan_check_busy())
        return;
    core::LanCheckInput input = lan_check_input(a.start, a.devices);
    if (!a.start.real_network) {
        finish_lan_check(w, core::lan_check_rows(input));
        return;
    }
    w.set_lan_check_busy(true);
    w.set_lan_check_text(QString());
    start_lan_check_job(w, std::move(input));
}

} // namespace

ReviewCounts review_counts(const std::vector<DeviceInfo>& rows)
{
    ReviewCounts counts;
    for (const auto& row : rows) {
        if (row.kind_id == QStringLiteral("this-pc") || row.kind_id == QStringLiteral("router")
            || row.kind_id == QStringLiteral("internet"))
            continue;
        if (!row.is_intruder && !row.is_trusted)
            ++counts.unapproved;
        if (row.is_intruder && row.is_online)
            ++counts.intruders_online;
    }
    return counts;
}

std::optional<int> tool_of_word(const QString& word)
{
    if (word == QStringLiteral("ping"))
        return static_cast<int>(core::DiagnosticTool::Ping);
    if (word == QStringLiteral("trace"))
        return static_cast<int>(core::DiagnosticTool::RouteTrace);
    if (word == QStringLiteral("lookup"))
        return static_cast<int>(core::DiagnosticTool::NameLookup);
    if (word == QStringLiteral("route"))
        return static_cast<int>(core::DiagnosticTool::RouteTable);
    return std::nullopt;
}

core::WiredPortRow demo_wired_port()
{
    core::WiredPortRow port;
    port.name = "enp3s0";
    port.mac = "10:fe:ed:00:aa:01";
    port.link_state = "up";
    port.duplex = "full";
    port.ipv4 = "192.168.1.20";
    port.speed_mbps = 1000;
    port.cable_connected = true;
    return port;
}

void wire_check_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    window.on_wifi_list_requested(bound_handler<>(window, app, scan_wifi));
    window.on_status_check_requested(bound_handler<>(window, app, check_network));
    window.on_internet_test_requested(bound_handler<>(window, app, test_internet));
    window.on_tool_requested(bound_handler<const QString&, const QString&>(window,
        app,
        [](MainWindow& w, AppState&, const QString& word, const QString& target) {
            run_tool(w, word, target);
        }));
    window.on_wired_check_requested(bound_handler<>(window, app, check_wired_ports));
    window.on_wifi_password_check_requested(bound_handler<>(window, app, check_wifi_password));
    window.on_wifi_review_requested(bound_handler<>(window, app, check_wifi_security));

    const std::weak_ptr<AppState> state = app;
    window.on_wifi_join(bound_handler<int, const QString&>(window,
        app,
        [state](MainWindow& w, AppState& a, int index, const QString& password) {
            connect_wifi(w, a, state, index, password);
        }));
    window.on_wifi_details_load(bound_handler<>(window, app, [state](MainWindow& w, AppState&) {
        if (const auto a = state.lock())
            load_wifi_details(w, a);
    }));
    window.on_wifi_password_show(bound_handler<>(window, app, [state](MainWindow& w, AppState& a) {
        HeldAction held(w, [state](MainWindow& again) {
            if (const auto later = state.lock())
                show_wifi_password_now(again, later);
        });
        if (!require_admin_then(a.admin, password_admin_reason, std::move(held)))
            return;
        if (const auto now = state.lock())
            show_wifi_password_now(w, now);
    }));
    window.on_wifi_password_hide(bound_handler<>(window, app, [](MainWindow& w, AppState&) {
        w.clear_shown_wifi_password();
    }));

    window.on_link_port_check_requested(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        offer_link_port_prompt(w, *shared_firewall_state(a.checks, a.start));
    }));
    window.on_link_port_answered(bound_handler<bool>(window, app, answer_link_port));
    window.on_firewall_allow_link(bound_handler<>(window, app, open_link_port));
    window.on_firewall_turn_on(bound_handler<>(window, app, fix_firewall));
    window.on_firewall_check_requested(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        start_firewall_check(w, a.checks, a.start, false, false);
    }));
    window.on_lan_check_requested(bound_handler<>(window, app, check_lan));
}

} // namespace lib
