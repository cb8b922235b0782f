#include "lib/checks/wifi_jobs.h"

#include "core/devices/add_device.h"
#include "core/devices/security_review.h"
#include "core/network/adapter_choices.h"
#include "core/wifi/wifi_access.h"
#include "lib/checks/check_jobs.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/wifi_list.h"
#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"

#include <algorithm>

namespace lib
{

namespace
{

std::vector<std::pair<std::string, bool>> wifi_cards(const SnapshotSource& snapshot)
{
    const auto taken = snapshot ? snapshot() : std::nullopt;
    if (!taken)
        return {};
    return core::sorted_unique_texts(*taken);
}

} // namespace

bool wifi_password_may_show(const AdminSession& admin)
{
    if (!admin.store.record)
        return true;
    return admin.signed_in();
}

WifiScanOutcome scan_wifi_networks(const SnapshotSource& snapshot)
{
    const auto cards = wifi_cards(snapshot);
    if (cards.empty())
        return {{std::nullopt, std::string(no_wifi_card_text)}, QString()};
    auto scanned = core::wifi_scan(true);
    if (scanned.value)
        scanned.value = core::merge_wifi_networks(*scanned.value);
    return {std::move(scanned), QString::fromStdString(cards.front().first)};
}

std::optional<core::WifiNetwork> joined_network_entry(const std::vector<core::WifiNetwork>& networks)
{
    std::optional<core::WifiNetwork> picked;
    for (const auto& network : networks) {
        if (network.connected && (!picked || network.signal >= picked->signal))
            picked = network;
    }
    return picked;
}

void show_wifi_password_outcome(MainWindow& window,
    const core::Result<std::string>& outcome,
    const std::string& network_name,
    const std::string& security)
{
    if (!outcome.ok()) {
        window.set_wifi_secret_message(QString::fromStdString(outcome.error));
    } else {
        const auto picture = qr_code_image(core::wifi_encryption_word(network_name, *outcome.value, security));
        window.set_wifi_join_code(picture ? *picture : QImage());
        window.set_wifi_password_shown(picture.has_value());
        window.set_wifi_password_text(QString::fromStdString(*outcome.value));
        window.set_wifi_secret_message(QString());
    }
    window.set_wifi_secret_busy(false);
}

void start_wifi_details_job(MainWindow& window, const StateParts<CheckParts>& parts)
{
    // Only the newest read may fill the name: an older one can answer late.
    std::uint64_t run = 0;
    parts.run([&run](CheckParts& now) {
        run = ++now.checks.wifi_details_runs;
    });
    const QPointer<MainWindow> target(&window);
    (void)start_job([target, parts, run] {
        const auto connection = core::wifi_current_connection();
        post_to_ui_thread(target, [parts, run, connection](MainWindow& w) {
            parts.run([&](CheckParts& later) {
                if (later.checks.wifi_details_runs != run)
                    return;
                w.set_wifi_network_name(connection ? QString::fromStdString(connection->ssid) : QString());
                w.set_wifi_security_text(connection ? QString::fromStdString(connection->label) : QString());
            });
        });
    });
}

void start_wifi_password_job(MainWindow& window,
    const StateParts<CheckParts>& parts,
    std::string network_name,
    std::string security)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, parts, name = std::move(network_name), security = std::move(security)] {
        auto outcome = core::wifi_saved_password(name);
        post_to_ui_thread(target, [parts, outcome = std::move(outcome), name, security](MainWindow& w) {
            bool may_show = false;
            parts.run([&may_show](CheckParts& later) {
                may_show = wifi_password_may_show(later.admin);
            });
            // A lock or an ended sign-in while the password was read keeps it hidden.
            if (!may_show) {
                w.set_wifi_secret_busy(false);
                return;
            }
            show_wifi_password_outcome(w, outcome, name, security);
        });
    });
    if (!started)
        window.set_wifi_secret_busy(false);
}

void start_wifi_review_job(MainWindow& window,
    SnapshotSource snapshot,
    std::size_t unapproved_devices,
    std::size_t intruders_online)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, snapshot = std::move(snapshot), unapproved_devices, intruders_online](
                                       const core::JobControl& control) {
        const auto start = std::chrono::steady_clock::now();
        core::SecurityReviewInput input;
        input.has_wifi_card = !wifi_cards(snapshot).empty();
        if (input.has_wifi_card) {
            if (auto scanned = core::wifi_scan(false); scanned.value)
                input.networks_in_range = std::move(*scanned.value);
        }
        const auto connection = core::wifi_current_connection();
        input.joined_network = joined_network_entry(input.networks_in_range);
        if (connection && connection->label != "Open")
            input.interface_authentication = connection->label;
        input.unapproved_devices = unapproved_devices;
        input.intruders_online = intruders_online;
        auto rows = core::security_review(input);
        keep_shortest_time(control, start, shortest_check);
        post_to_ui_thread(target, [rows = std::move(rows)](MainWindow& w) {
            finish_wifi_defence_check(w, rows);
        });
    });
    if (!started)
        window.set_wifi_review_busy(false);
}

void start_wifi_password_check_job(MainWindow& window)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target] {
        core::Result<std::string> outcome{std::nullopt, std::string(not_joined_text)};
        const auto connection = core::wifi_current_connection();
        if (connection && !connection->ssid.empty())
            outcome = core::wifi_saved_password(connection->ssid);
        // Only the verdict crosses back; the password itself ends here.
        std::optional<std::pair<bool, std::string>> verdict;
        if (outcome.value)
            verdict = core::wifi_password_strength(*outcome.value);
        const std::string error = outcome.error;
        post_to_ui_thread(target, [verdict, error](MainWindow& w) {
            w.set_password_check_ok(verdict && verdict->first);
            w.set_password_check_text(QString::fromStdString(verdict ? verdict->second : error));
            w.set_password_check_busy(false);
        });
    });
    if (!started)
        window.set_password_check_busy(false);
}

void start_wifi_scan_job(MainWindow& window, SnapshotSource snapshot)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, snapshot = std::move(snapshot)] {
        auto outcome = scan_wifi_networks(snapshot);
        post_to_ui_thread(target, [outcome = std::move(outcome)](MainWindow& w) {
            show_wifi_networks_result(w, outcome.networks, outcome.card_name, QString());
        });
    });
    if (!started)
        window.set_wifi_busy(false);
}

void start_wifi_join_job(MainWindow& window,
    SnapshotSource snapshot,
    std::string network_name,
    std::optional<std::string> password,
    bool known)
{
    (void)known; // the row's saved mark does not change how the join goes
    const QPointer<MainWindow> target(&window);
    const bool started = start_job(
        [target, snapshot = std::move(snapshot), name = std::move(network_name), password = std::move(password)] {
            const auto joined = core::wifi_join(name, password);
            auto scan = scan_wifi_networks(snapshot);
            post_to_ui_thread(target, [joined, scan = std::move(scan)](MainWindow& w) {
                const QString sentence = QString::fromStdString(joined.ok() ? *joined.value : joined.error);
                if (!scan.networks.ok()) {
                    w.set_wifi_message(sentence);
                    w.set_wifi_busy(false);
                } else {
                    show_wifi_networks_result(w, scan.networks, scan.card_name, sentence);
                }
                w.set_wifi_list_failed(!joined.ok());
            });
        });
    if (!started)
        window.set_wifi_busy(false);
}

} // namespace lib
