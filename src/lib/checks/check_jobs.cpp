#include "lib/checks/check_jobs.h"

#include "core/network/adapter_choices.h"
#include "core/network/echo_request.h"
#include "core/network/ip_address.h"
#include "core/network/network_snapshot.h"
#include "core/network/probe.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/check_rows.h"
#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <cmath>
#include <cstdio>

namespace lib
{

namespace
{

QString found_or_not(const std::optional<std::string>& value)
{
    return value ? to_qstring(*value) : QStringLiteral("not found");
}

// The device list holds the router's state of the last scan, minutes old at worst, and the neighbour table keeps an
// entry that nothing refreshes as it was: one echo request now says whether the router answers. Only a router on a
// home network's addresses is asked, as the scan asks only those; without an echo socket the list's state stays.
void look_at_router(core::LanCheckInput& input, const core::JobControl& control)
{
    if (!input.connected || !input.router_address)
        return;
    const auto router = core::parse_ipv4(*input.router_address);
    if (!router || !core::is_private_or_link_local(*router))
        return;
    if (const auto answered = core::answers_echo(*router, core::router_echo_limit, control))
        input.router_answers = *answered;
}

} // namespace

void keep_shortest_time(const core::JobControl& control,
    std::chrono::steady_clock::time_point start,
    std::chrono::milliseconds shortest)
{
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed < shortest)
        (void)control.sleep_for(std::chrono::ceil<std::chrono::milliseconds>(shortest - elapsed));
}

QString internet_state_word(core::InternetVerdict verdict)
{
    switch (verdict) {
    case core::InternetVerdict::Working:
        return QStringLiteral("good");
    case core::InternetVerdict::Slow:
        return QStringLiteral("slow");
    case core::InternetVerdict::NamesNotLookedUp:
        return QStringLiteral("nonames");
    case core::InternetVerdict::NoInternet:
        break;
    }
    return QStringLiteral("none");
}

StatusCheckRow internet_check_row(core::InternetVerdict verdict)
{
    const QString part = QStringLiteral("Internet");
    switch (verdict) {
    case core::InternetVerdict::Working:
    case core::InternetVerdict::Slow:
        return status_check_row(part, QStringLiteral("ok"), QStringLiteral("Working"));
    case core::InternetVerdict::NamesNotLookedUp:
        return status_check_row(part, QStringLiteral("warn"), QStringLiteral("Names not found (DNS)"));
    case core::InternetVerdict::NoInternet:
        break;
    }
    return status_check_row(part, QStringLiteral("warn"), QStringLiteral("Not working"));
}

QString provider_text(const std::optional<core::AddressOwner>& owner)
{
    if (!owner)
        return {};
    QString provider = to_qstring(owner->organisation.empty() ? owner->network_name : owner->organisation);
    const QString network = to_qstring(owner->network_name);
    if (!network.isEmpty() && network != provider)
        provider += QStringLiteral(" (%1)").arg(network);
    if (!owner->country.empty())
        provider += QStringLiteral(", %1").arg(to_qstring(owner->country));
    return provider;
}

QString show_internet_test_outcome(MainWindow& window, const InternetTestOutcome& outcome)
{
    const core::InternetCheckResult& check = outcome.check;
    window.set_internet_check_busy(false);
    window.set_internet_state(internet_state_word(check.verdict_kind));
    std::vector<DnsServerRow> rows;
    rows.reserve(outcome.dns_servers.size());
    for (const auto& [address, description] : outcome.dns_servers)
        rows.push_back({to_qstring(address), to_qstring(description)});
    window.set_dns_server_rows(std::move(rows));
    window.set_public_address(found_or_not(outcome.public_address));
    window.set_internet_provider(outcome.provider);
    window.set_isp_gateway(outcome.gateway ? to_qstring(*outcome.gateway) : QString());
    window.set_dns_used(found_or_not(outcome.dns_used));
    window.set_internet_verdict(to_qstring(check.verdict));
    window.set_response_time_text(
        check.connect_ms ? QStringLiteral("%1 ms").arg(*check.connect_ms) : QStringLiteral("-"));
    if (check.download_mbps) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.0f Mbps", static_cast<double>(*check.download_mbps));
        window.set_download_speed_text(QString::fromLatin1(buffer));
    } else {
        window.set_download_speed_text(QStringLiteral("-"));
    }
    return check.verdict_kind == core::InternetVerdict::Working ? QString() : to_qstring(check.verdict);
}

void start_connection_check_job(MainWindow& window, std::vector<StatusCheckRow> rows, core::Endpoints endpoints)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job(
        [target, rows = std::move(rows), endpoints = std::move(endpoints)](const core::JobControl& control) mutable {
            const auto start = std::chrono::steady_clock::now();
            const core::InternetVerdict verdict = core::internet_check_steps(std::nullopt, endpoints).verdict_kind;
            keep_shortest_time(control, start, shortest_check);
            post_to_ui_thread(target, [verdict, rows = std::move(rows)](MainWindow& w) mutable {
                show_check_completed(w);
                std::vector<StatusCheckRow> shown;
                shown.reserve(rows.size() + 1);
                shown.push_back(internet_check_row(verdict));
                for (auto& row : rows)
                    shown.push_back(std::move(row));
                w.set_status_check_list(std::move(shown));
            });
        });
    if (!started)
        show_check_completed(window);
}

void start_internet_test_job(MainWindow& window,
    std::string speed_url,
    std::optional<std::string> router_address,
    core::Endpoints endpoints,
    InternetAlertTaker take_alert)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target,
                                       take_alert = std::move(take_alert),
                                       speed_url = std::move(speed_url),
                                       router = std::move(router_address),
                                       endpoints = std::move(endpoints)](const core::JobControl& control) {
        // The steps take up to tens of seconds together; a program that is ending skips the rest.
        InternetTestOutcome outcome;
        outcome.check = core::internet_check_steps(speed_url, endpoints);
        if (control.stop_requested())
            return;
        outcome.gateway = core::traceroute_step();
        if (control.stop_requested())
            return;
        outcome.dns_used = core::public_address_lookup(endpoints);
        if (control.stop_requested())
            return;
        if (const auto snapshot = core::wait_for_network_snapshot()) {
            for (const auto& address : core::public_address_text(*snapshot))
                outcome.dns_servers.emplace_back(address, core::public_dns_list(address, router));
        }
        outcome.public_address = core::internet_check(endpoints);
        if (outcome.public_address)
            outcome.provider = provider_text(core::address_owner_lookup(*outcome.public_address, endpoints));
        post_to_ui_thread(target, [outcome = std::move(outcome), take_alert](MainWindow& w) {
            const QString alert = show_internet_test_outcome(w, outcome);
            if (take_alert)
                take_alert(w, alert);
        });
    });
    if (!started)
        window.set_internet_check_busy(false);
}

void start_lan_check_job(MainWindow& window, core::LanCheckInput input)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, input = std::move(input)](const core::JobControl& control) mutable {
        const auto start = std::chrono::steady_clock::now();
        look_at_router(input, control);
        if (control.stop_requested())
            return;
        auto rows = core::lan_check_rows(input);
        keep_shortest_time(control, start, shortest_check);
        post_to_ui_thread(target, [rows = std::move(rows)](MainWindow& w) {
            finish_lan_check(w, rows);
        });
    });
    if (!started)
        window.set_lan_check_busy(false);
}

void start_tool_job(MainWindow& window, core::DiagnosticTool tool, std::string target_text)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, tool, target_text = std::move(target_text)] {
        const core::DiagnosticRun run = core::diagnostic_tools_text(tool, target_text);
        post_to_ui_thread(target, [run](MainWindow& w) {
            w.set_tool_busy(false);
            w.set_tool_command_text(to_qstring(run.command_line));
            w.set_tool_output(shown_tool_output(to_qstring(run.output)));
        });
    });
    if (!started)
        window.set_tool_busy(false);
}

} // namespace lib
