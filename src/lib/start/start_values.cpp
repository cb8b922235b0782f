#include "lib/start/start_values.h"

#include "lib/main_window/main_window.h"
#include "lib/state/admin_session.h"
#include "lib/state/start_facts.h"
#include "lib/state/window_settings.h"

#include <QProcessEnvironment>

#include <array>

namespace lib
{

namespace
{

constexpr std::array<const char*, 6> router_tips{
    "Change the router's own login (the admin password) if it still has the one printed on its label.",
    "Install the router's latest firmware update. Old firmware is a common way in.",
    "Turn off WPS (the push-button setup). Its PIN mode can be guessed.",
    "Set the wireless security to WPA2 (AES), or WPA3 if every device supports it.",
    "Put smart plugs, cameras and visitors on a Guest network, if the router has one, so they cannot reach your "
    "computers.",
    "Turn off remote administration so the router's settings page cannot be reached from the Internet.",
};

} // namespace

std::vector<TextRow> router_tip_rows()
{
    std::vector<TextRow> rows;
    rows.reserve(router_tips.size());
    for (const char* tip : router_tips)
        rows.push_back(TextRow{QString::fromUtf8(tip)});
    return rows;
}

QString windows_user_name()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("USERNAME"));
}

void show_share_page_start_values(MainWindow& window, const std::string& computer_name)
{
    window.set_own_computer_name(QString::fromStdString(computer_name));
    window.set_keyring_ready(true);
    window.set_user_name(windows_user_name());
    window.set_share_allow_changes(false);
    window.set_share_busy(false);
}

bool admin_offer_due(const StartFacts& start, const AdminSession& admin, const WindowSettings& settings)
{
    return start.data_folder.has_value() && !admin.store.record.has_value() && !settings.admin_prompted;
}

} // namespace lib
