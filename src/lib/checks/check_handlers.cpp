#include "lib/checks/check_handlers.h"

#include "core/checks/tools.h"
#include "lib/checks/check_actions.h"
#include "lib/checks/check_jobs.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/check_rows.h"
#include "lib/checks/firewall_jobs.h"
#include "lib/checks/wifi_jobs.h"
#include "lib/checks/wifi_list.h"
#include "lib/main_window/main_window.h"
#include "lib/start/window_timer.h"
#include "lib/state/admin_gate.h"
#include "lib/state/start_facts.h"
#include "lib/window/qt_text.h"

#include <QTimer>

#include <algorithm>

namespace lib
{

namespace
{

const QString wifi_admin_reason = QStringLiteral("Connecting to a Wi-Fi network needs an admin.");
const QString firewall_admin_reason = QStringLiteral("Changing the firewall needs an admin.");
const QString password_admin_reason = QStringLiteral("Showing the Wi-Fi password needs an admin.");

std::optional<std::string> router_address(const DeviceView& devices)
{
    const auto router =
        std::find_if(devices.entries.begin(), devices.entries.end(), [](const core::DeviceEntry& entry) {
            return entry.kind == "router";
        });
    if (router == devices.entries.end())
        return std::nullopt;
    return router->address;
}

// Wi-Fi Connection page.

void scan_wifi(MainWindow& w, CheckParts& p, CheckActions& actions)
{
    if (w.wifi_busy())
        return;
    actions.scan_wifi(w, p);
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

void connect_wifi_now(MainWindow& w, CheckParts& p, CheckActions& actions, int index, const QString& password)
{
    if (w.wifi_busy())
        return;
    const auto row = wifi_row_at(w, index);
    if (!row)
        return;
    const auto& [name, known] = *row;
    // The typed password leaves the window as soon as a join takes it, in the demonstration too.
    w.set_wifi_join_password(QString());
    actions.join_wifi(w, p, name, known, password);
}

void connect_wifi(MainWindow& w,
    CheckParts& p,
    const StateParts<CheckParts>& parts,
    const std::shared_ptr<CheckActions>& actions,
    int index,
    const QString& password)
{
    // The held join names its network: a new list while the sign-in is open must not move it to another row.
    const auto row = wifi_row_at(w, index);
    HeldAction held(w,
        [name = row ? std::optional(row->first) : std::nullopt, password, parts, actions](MainWindow& again) {
            if (!name)
                return;
            parts.run([&](CheckParts& later) {
                connect_wifi_now(again, later, *actions, wifi_row_named(again, *name), password);
            });
        });
    if (!require_admin_then(p.admin, wifi_admin_reason, std::move(held)))
        return;
    connect_wifi_now(w, p, *actions, index, password);
}

// Status page's quick check.

StatusCheckRow wifi_check_row(const std::vector<std::pair<std::string, bool>>& cards)
{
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

void check_network(MainWindow& w, CheckParts& p, CheckActions& actions)
{
    const auto lan_rows = core::lan_check_rows(actions.lan_input(p));
    const auto attention = std::count_if(lan_rows.begin(), lan_rows.end(), [](const core::CheckRow& row) {
        return !row.ok;
    });
    const StatusCheckRow wifi = wifi_check_row(actions.wifi_cards(p));
    const StatusCheckRow local = attention == 0
        ? status_check_row(QStringLiteral("Local network"), QStringLiteral("ok"), QStringLiteral("Healthy"))
        : status_check_row(QStringLiteral("Local network"),
            QStringLiteral("warn"),
            QStringLiteral("%1 to check").arg(static_cast<qlonglong>(attention)));
    w.set_status_check_list({actions.first_internet_row(), wifi, local});
    actions.check_internet(w, p, {wifi, local});
}

void test_internet(MainWindow& w, const StateParts<CheckParts>& parts, CheckParts& p)
{
    if (w.internet_check_busy())
        return;
    w.set_internet_check_busy(true);
    w.set_internet_state(QStringLiteral("testing"));
    w.set_internet_verdict(QStringLiteral("Testing your Internet connection. This takes about ten seconds..."));
    const std::string speed_url = p.start.speed_url.empty() ? p.checks.endpoints.speed_test_url : p.start.speed_url;
    const auto router = router_address(p.devices);
    w.set_dns_used(QString());
    w.set_isp_gateway(QString());
    w.set_public_address(QString());
    w.set_internet_provider(QString());
    start_internet_test_job(w, speed_url, router, p.checks.endpoints, [parts](MainWindow& again, const QString& alert) {
        parts.run([&](CheckParts& later) {
            take_internet_alert(again, later, alert);
        });
    });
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

void check_wired_ports(MainWindow& w, CheckParts& p, CheckActions& actions)
{
    const std::vector<core::WiredPortRow> ports = actions.wired_ports(p);
    std::vector<PortRow> rows;
    rows.reserve(ports.size());
    for (const auto& port : ports)
        rows.push_back(port_row(port));
    w.set_wired_port_rows(std::move(rows));
}

// Wi-Fi Defence page.

void check_wifi_password(MainWindow& w, CheckActions& actions)
{
    if (w.password_check_busy())
        return;
    actions.check_wifi_password(w);
}

void check_wifi_security(MainWindow& w, CheckParts& p, CheckActions& actions)
{
    if (w.wifi_review_busy())
        return;
    actions.review_wifi(w, p, review_counts(w.network_devices()->rows()));
}

// Add a Device page's Wi-Fi details.

// A lock or the end of the sign-in takes a shown password and its join code off the window. The guard starts with
// the first password shown and then keeps watching; it is one of the state's timers.
void ensure_password_guard(MainWindow& w, const StateParts<WifiPasswordParts>& parts, WifiPasswordParts& p)
{
    const auto named = std::find_if(p.timers.begin(), p.timers.end(), [](const std::unique_ptr<QTimer>& timer) {
        return timer && timer->objectName() == QStringLiteral("wifi_password_guard");
    });
    if (named != p.timers.end())
        return;
    start_window_timer(w,
        parts,
        p.timers,
        "wifi_password_guard",
        shown_password_check,
        false,
        [](MainWindow& window, WifiPasswordParts& a) {
            const bool shown = !window.wifi_password_text().isEmpty() || window.wifi_password_shown();
            if (shown && !wifi_password_may_show(a.admin))
                window.clear_shown_wifi_password();
        });
}

void show_wifi_password_now(MainWindow& w,
    const StateParts<WifiPasswordParts>& parts,
    WifiPasswordParts& p,
    CheckActions& actions)
{
    if (w.wifi_secret_busy())
        return;
    ensure_password_guard(w, parts, p);
    const std::string name = w.wifi_network_name().toStdString();
    const std::string security = w.wifi_security_text().toStdString();
    actions.show_wifi_password(w, name, security);
}

// Firewall and Link port.

/// Runs a firewall change once an admin is signed in, or holds it until then.
void change_firewall_as_admin(MainWindow& w,
    CheckParts& p,
    void (*change)(MainWindow&, const std::shared_ptr<FirewallState>&))
{
    const auto shared = shared_firewall_state(p.checks, p.start);
    HeldAction held(w, [shared, change](MainWindow& again) {
        change(again, shared);
    });
    if (!require_admin_then(p.admin, firewall_admin_reason, std::move(held)))
        return;
    change(w, shared);
}

void open_link_port(MainWindow& w, CheckParts& p)
{
    change_firewall_as_admin(w, p, start_elevated_firewall_command);
}

void fix_firewall(MainWindow& w, CheckParts& p)
{
    change_firewall_as_admin(w, p, start_firewall_fix);
}

void answer_link_port(MainWindow& w, CheckParts& p, bool yes)
{
    w.set_link_port_prompt_open(false);
    if (yes) {
        open_link_port(w, p);
        return;
    }
    const auto shared = shared_firewall_state(p.checks, p.start);
    decline_link_port(*shared);
    p.checks.firewall_answers = shared->record;
    w.link_page_state().set_link_message(
        QStringLiteral("Not opened. If your other computers cannot reach this one, press \"Allow it through\" below."));
}

void check_lan(MainWindow& w, CheckParts& p, CheckActions& actions)
{
    if (w.lan_check_busy())
        return;
    actions.check_lan(w, actions.lan_input(p));
}

} // namespace

void take_internet_alert(MainWindow& window, CheckParts& parts, const QString& alert)
{
    parts.checks.internet_problem_text = alert.isEmpty() ? std::string() : "[Internet] " + to_std(alert);
    parts.network.refresh_view(window);
}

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

void wire_check_handlers(MainWindow& window,
    const StateParts<CheckParts>& parts,
    const std::shared_ptr<CheckActions>& actions)
{
    window.on_wifi_list_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts& p) {
        scan_wifi(w, p, *actions);
    }));
    window.on_status_check_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts& p) {
        check_network(w, p, *actions);
    }));
    window.on_internet_test_requested(bound_handler<>(window, parts, [parts](MainWindow& w, CheckParts& p) {
        test_internet(w, parts, p);
    }));
    window.on_tool_requested(bound_handler<const QString&, const QString&>(window,
        parts,
        [](MainWindow& w, CheckParts&, const QString& word, const QString& target) {
            run_tool(w, word, target);
        }));
    window.on_wired_check_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts& p) {
        check_wired_ports(w, p, *actions);
    }));
    window.on_wifi_password_check_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts&) {
        check_wifi_password(w, *actions);
    }));
    window.on_wifi_review_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts& p) {
        check_wifi_security(w, p, *actions);
    }));

    window.on_wifi_join(bound_handler<int, const QString&>(window,
        parts,
        [parts, actions](MainWindow& w, CheckParts& p, int index, const QString& password) {
            connect_wifi(w, p, parts, actions, index, password);
        }));
    window.on_wifi_details_load(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts&) {
        w.clear_shown_wifi_password();
        actions->load_wifi_details(w);
    }));
    window.on_wifi_password_hide(bound_handler<>(window, parts, [](MainWindow& w, CheckParts&) {
        w.clear_shown_wifi_password();
    }));

    window.on_link_port_check_requested(bound_handler<>(window, parts, [](MainWindow& w, CheckParts& p) {
        offer_link_port_prompt(w, *shared_firewall_state(p.checks, p.start));
    }));
    window.on_link_port_answered(bound_handler<bool>(window, parts, answer_link_port));
    window.on_firewall_allow_link(bound_handler<>(window, parts, open_link_port));
    window.on_firewall_turn_on(bound_handler<>(window, parts, fix_firewall));
    window.on_firewall_check_requested(bound_handler<>(window, parts, [](MainWindow& w, CheckParts& p) {
        start_firewall_check(w, p.checks, p.start, false, false);
    }));
    window.on_lan_check_requested(bound_handler<>(window, parts, [actions](MainWindow& w, CheckParts& p) {
        check_lan(w, p, *actions);
    }));
}

void wire_wifi_password_show(MainWindow& window,
    const StateParts<WifiPasswordParts>& parts,
    const std::shared_ptr<CheckActions>& actions)
{
    window.on_wifi_password_show(bound_handler<>(window, parts, [parts, actions](MainWindow& w, WifiPasswordParts& p) {
        HeldAction held(w, [parts, actions](MainWindow& again) {
            parts.run([&](WifiPasswordParts& later) {
                show_wifi_password_now(again, parts, later, *actions);
            });
        });
        if (!require_admin_then(p.admin, password_admin_reason, std::move(held)))
            return;
        show_wifi_password_now(w, parts, p, *actions);
    }));
}

} // namespace lib
