#include "core/wifi/wifi_access.h"

#include "core/common/platform.h"
#include "core/wifi/wifi_nmcli.h"

namespace core
{

bool has_wifi_interface()
{
    return on_windows ? netsh_has_wifi_interface() : nmcli_has_wifi_interface();
}

std::optional<WifiConnection> wifi_current_connection()
{
    return on_windows ? netsh_wifi_current_connection() : nmcli_wifi_current_connection();
}

Result<std::vector<WifiNetwork>> wifi_scan(bool with_profiles)
{
    return on_windows ? netsh_wifi_scan(with_profiles) : nmcli_wifi_scan(with_profiles);
}

Result<std::string> wifi_saved_password(const std::string& name)
{
    return on_windows ? netsh_wifi_saved_password(name) : nmcli_wifi_saved_password(name);
}

Result<std::string> wifi_join(const std::string& name, const std::optional<std::string>& password)
{
    return on_windows ? netsh_wifi_join(name, password) : nmcli_wifi_join(name, password);
}

} // namespace core
