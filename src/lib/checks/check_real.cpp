#include "core/network/adapter_choices.h"
#include "core/network/network_snapshot.h"
#include "lib/checks/check_actions.h"
#include "lib/checks/check_jobs.h"
#include "lib/checks/check_rows.h"
#include "lib/checks/wifi_jobs.h"
#include "lib/main_window/main_window.h"
#include "lib/view/device_entry_queries.h"

namespace lib
{

namespace
{

std::optional<core::NetworkSnapshot> taken_snapshot(const CheckParts& parts)
{
    return parts.checks.network_snapshot ? parts.checks.network_snapshot() : std::nullopt;
}

class RealChecks final : public CheckActions
{
public:
    explicit RealChecks(const StateParts<CheckParts>& parts)
        : m_parts(parts)
    {
    }

    std::vector<std::pair<std::string, bool>> wifi_cards(const CheckParts& parts) override
    {
        if (const auto snapshot = taken_snapshot(parts))
            return core::sorted_unique_texts(*snapshot);
        return {};
    }

    core::LanCheckInput lan_input(const CheckParts& parts) override
    {
        return lan_check_input_from(parts.devices, core::get_network_snapshot());
    }

    std::vector<core::WiredPortRow> wired_ports(const CheckParts& parts) override
    {
        std::vector<core::WiredPortRow> ports;
        const auto snapshot = taken_snapshot(parts);
        if (snapshot) {
            ports = core::collect_adapter_entries(*snapshot);
            for (auto& port : ports)
                port.ipv4 = core::adapter_text_in(snapshot, port.name);
        }
        return ports;
    }

    void scan_wifi(MainWindow& window, CheckParts& parts) override
    {
        window.set_wifi_busy(true);
        // The card's line stays until the new list replaces it; the message line makes room for the scan's own.
        window.set_wifi_message(QString());
        start_wifi_scan_job(window, parts.checks.network_snapshot);
    }

    void join_wifi(MainWindow& window,
        CheckParts& parts,
        const std::string& name,
        bool known,
        const QString& password) override
    {
        window.set_wifi_busy(true);
        window.set_wifi_message(QStringLiteral("Connecting to %1...").arg(QString::fromStdString(name)));
        std::optional<std::string> typed;
        if (!password.isEmpty())
            typed = password.toStdString();
        start_wifi_join_job(window, parts.checks.network_snapshot, name, std::move(typed), known);
    }

    StatusCheckRow first_internet_row() override
    {
        return status_check_row(QStringLiteral("Internet"), QStringLiteral("idle"), QStringLiteral("Checking..."));
    }

    void check_internet(MainWindow& window, const CheckParts& parts, std::vector<StatusCheckRow> others) override
    {
        if (window.status_check_busy())
            return;
        window.set_status_check_busy(true);
        window.set_status_check_text(QString());
        start_connection_check_job(window, std::move(others), parts.checks.endpoints);
    }

    void check_wifi_password(MainWindow& window) override
    {
        window.set_password_check_busy(true);
        window.set_password_check_text(QString());
        start_wifi_password_check_job(window);
    }

    void review_wifi(MainWindow& window, const CheckParts& parts, const ReviewCounts& counts) override
    {
        window.set_wifi_review_busy(true);
        window.set_wifi_review_text(QString());
        start_wifi_review_job(window, parts.checks.network_snapshot, counts.unapproved, counts.intruders_online);
    }

    void load_wifi_details(MainWindow& window) override
    {
        start_wifi_details_job(window, m_parts);
    }

    void show_wifi_password(MainWindow& window, const std::string& network_name, const std::string& security) override
    {
        window.set_wifi_secret_busy(true);
        start_wifi_password_job(window, m_parts, network_name, security);
    }

    void check_lan(MainWindow& window, core::LanCheckInput input) override
    {
        window.set_lan_check_busy(true);
        window.set_lan_check_text(QString());
        start_lan_check_job(window, std::move(input));
    }

private:
    StateParts<CheckParts> m_parts;
};

} // namespace

std::shared_ptr<CheckActions> real_checks(const StateParts<CheckParts>& parts)
{
    return std::make_shared<RealChecks>(parts);
}

} // namespace lib
