#include "core/devices/security_review.h"
#include "lib/checks/check_actions.h"
#include "lib/checks/check_jobs.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/check_rows.h"
#include "lib/checks/wifi_jobs.h"
#include "lib/checks/wifi_list.h"
#include "lib/main_window/main_window.h"
#include "lib/view/device_entry_queries.h"

namespace lib
{

namespace
{

constexpr const char* demo_card = "wlp2s0";
constexpr const char* demo_wifi_name = "Home-5G";
constexpr const char* demo_wifi_security = "WPA2";
constexpr std::string_view demo_wifi_password = "lamp-kestrels-5861";
constexpr std::string_view demo_rated_password = "Ma7chstick-Pencil!";

class SampleChecks final : public CheckActions
{
public:
    std::vector<std::pair<std::string, bool>> wifi_cards(const CheckParts&) override
    {
        return {{demo_card, false}};
    }

    core::LanCheckInput lan_input(const CheckParts& parts) override
    {
        return lan_check_input_from(parts.devices, std::nullopt);
    }

    std::vector<core::WiredPortRow> wired_ports(const CheckParts&) override
    {
        return {demo_wired_port()};
    }

    void scan_wifi(MainWindow& window, CheckParts&) override
    {
        show_wifi_networks_result(window, {demo_wifi_networks(), {}}, QString::fromLatin1(demo_card), QString());
    }

    void join_wifi(MainWindow& window, CheckParts&, const std::string& name, bool, const QString&) override
    {
        auto networks = demo_wifi_networks();
        for (auto& network : networks)
            network.connected = network.name == name;
        show_wifi_networks_result(window,
            {std::move(networks), {}},
            QString::fromLatin1(demo_card),
            QStringLiteral("Connected to %1. (Demonstration only.)").arg(QString::fromStdString(name)));
    }

    StatusCheckRow first_internet_row() override
    {
        return status_check_row(QStringLiteral("Internet"), QStringLiteral("ok"), QStringLiteral("Working"));
    }

    void check_internet(MainWindow& window, const CheckParts&, std::vector<StatusCheckRow>) override
    {
        show_check_completed(window);
    }

    void check_wifi_password(MainWindow& window) override
    {
        const auto [ok, sentence] = core::wifi_password_strength(demo_rated_password);
        window.set_password_check_ok(ok);
        window.set_password_check_text(QString::fromStdString(sentence));
        window.set_password_check_busy(false);
    }

    void review_wifi(MainWindow& window, const CheckParts&, const ReviewCounts& counts) override
    {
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
        finish_wifi_defence_check(window, core::security_review(input));
    }

    void load_wifi_details(MainWindow& window) override
    {
        window.set_wifi_network_name(QString::fromLatin1(demo_wifi_name));
        window.set_wifi_security_text(QString::fromLatin1(demo_wifi_security));
    }

    void show_wifi_password(MainWindow& window, const std::string& network_name, const std::string& security) override
    {
        show_wifi_password_outcome(window, {std::string(demo_wifi_password), {}}, network_name, security);
    }

    void check_lan(MainWindow& window, core::LanCheckInput input) override
    {
        finish_lan_check(window, core::lan_check_rows(input));
    }
};

} // namespace

std::shared_ptr<CheckActions> sample_checks()
{
    return std::make_shared<SampleChecks>();
}

} // namespace lib
