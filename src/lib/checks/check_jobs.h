#pragma once

#include "core/checks/address_owner.h"
#include "core/checks/endpoints.h"
#include "core/checks/internet_check.h"
#include "core/checks/lan_check.h"
#include "core/checks/tools.h"
#include "core/system/job_control.h"
#include "lib/rows/status_check_row.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// The shortest time a shown check takes, so its busy state never just flickers.
inline constexpr std::chrono::milliseconds shortest_check{1200};

/// Sleeps the rest of `shortest` since `start`, or less when the job is asked to stop meanwhile; a check that took
/// longer does not sleep. Blocking.
void keep_shortest_time(const core::JobControl& control,
    std::chrono::steady_clock::time_point start,
    std::chrono::milliseconds shortest);

/// "good", "slow", "nonames" or "none". Pure.
[[nodiscard]] QString internet_state_word(core::InternetVerdict verdict);

/// The Internet row of the connection check for a quick check's verdict. Pure.
[[nodiscard]] StatusCheckRow internet_check_row(core::InternetVerdict verdict);

/// Who owns the public address: the owner (else the network's name), " ({})" with a different network name and
/// ", {}" with the country; empty without an answer. Pure.
[[nodiscard]] QString provider_text(const std::optional<core::AddressOwner>& owner);

/// What the Internet test learned, carried to the UI thread.
struct InternetTestOutcome {
    core::InternetCheckResult check;
    std::optional<std::string> gateway;
    std::optional<std::string> dns_used;
    std::vector<std::pair<std::string, std::string>> dns_servers; // address, description
    std::optional<std::string> public_address;
    QString provider;
};

/// Puts an Internet test's outcome on the window and gives its alert: empty when the Internet works, else the
/// verdict. UI thread.
[[nodiscard]] QString show_internet_test_outcome(MainWindow& window, const InternetTestOutcome& outcome);

/// What takes the Internet test's alert on the UI thread.
using InternetAlertTaker = std::function<void(MainWindow& window, const QString& alert)>;

/// The jobs: each copies its inputs, runs on its own thread and posts one result that does nothing once the window
/// is gone. Started on the UI thread; the starters set the busy flags.
void start_connection_check_job(MainWindow& window, std::vector<StatusCheckRow> rows, core::Endpoints endpoints);
/// The Internet test hands its alert to `take_alert` once its outcome is shown.
void start_internet_test_job(MainWindow& window,
    std::string speed_url,
    std::optional<std::string> router_address,
    core::Endpoints endpoints,
    InternetAlertTaker take_alert);
void start_lan_check_job(MainWindow& window, core::LanCheckInput input);
void start_tool_job(MainWindow& window, core::DiagnosticTool tool, std::string target);

} // namespace lib
