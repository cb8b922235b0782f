#pragma once

#include "core/checks/lan_check.h"
#include "lib/checks/check_handlers.h"
#include "lib/checks/check_parts.h"
#include "lib/rows/status_check_row.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

class MainWindow;

/// What the connection checks and the Wi-Fi pages do once their admin gates and busy checks have passed: the checks
/// of this computer and the network, or the sample network's answers. One is chosen at start-up; each shows its
/// outcome on the page.
class CheckActions
{
public:
    virtual ~CheckActions() = default;

    /// The Wi-Fi cards by name, each with whether it is connected.
    [[nodiscard]] virtual std::vector<std::pair<std::string, bool>> wifi_cards(const CheckParts& parts) = 0;
    /// What the LAN check looks at.
    [[nodiscard]] virtual core::LanCheckInput lan_input(const CheckParts& parts) = 0;
    /// The wired ports of this computer.
    [[nodiscard]] virtual std::vector<core::WiredPortRow> wired_ports(const CheckParts& parts) = 0;

    /// Lists the Wi-Fi networks in reach.
    virtual void scan_wifi(MainWindow& window, CheckParts& parts) = 0;
    /// Joins the network `name`, with the typed password when there is one.
    virtual void
    join_wifi(MainWindow& window, CheckParts& parts, const std::string& name, bool known, const QString& password) = 0;
    /// The quick check's Internet row while the check has not answered.
    [[nodiscard]] virtual StatusCheckRow first_internet_row() = 0;
    /// Checks the Internet after the quick check's rows `others` (Wi-Fi, local network) are shown.
    virtual void check_internet(MainWindow& window, const CheckParts& parts, std::vector<StatusCheckRow> others) = 0;
    /// Rates the joined network's saved password.
    virtual void check_wifi_password(MainWindow& window) = 0;
    /// Reviews the Wi-Fi's safety with the device counts of the list.
    virtual void review_wifi(MainWindow& window, const CheckParts& parts, const ReviewCounts& counts) = 0;
    /// Shows the joined network's name and security on the Add a Device page.
    virtual void load_wifi_details(MainWindow& window) = 0;
    /// Shows the saved password of `network_name` with its join code.
    virtual void
    show_wifi_password(MainWindow& window, const std::string& network_name, const std::string& security) = 0;
    /// Runs the LAN check on `input`.
    virtual void check_lan(MainWindow& window, core::LanCheckInput input) = 0;
};

/// The checks of this computer and the network: jobs that show their outcome when they end; the Wi-Fi details and
/// a saved password reach the window only while `parts` still exist.
[[nodiscard]] std::shared_ptr<CheckActions> real_checks(const StateParts<CheckParts>& parts);

/// The sample network's answers, at once; nothing on this computer or the network is asked.
[[nodiscard]] std::shared_ptr<CheckActions> sample_checks();

} // namespace lib
