#include "core/device_texts.h"

namespace core
{

std::string devices_online_summary(bool connected, std::size_t devices_online, std::size_t alerts)
{
    if (!connected)
        return "Not connected to a network";
    std::string text = std::to_string(devices_online) + " device" + (devices_online == 1 ? "" : "s") + " online";
    if (alerts == 0)
        return text + ", nothing needs attention";
    if (alerts == 1)
        return text + ", 1 alert";
    return text + ", " + std::to_string(alerts) + " alerts";
}

bool is_new_alert(std::string_view alert, const std::set<std::string, std::less<>>& seen)
{
    if (seen.find(alert) != seen.end())
        return false;
    return alert.starts_with("[New device]") || alert.starts_with("[Intruder]");
}

bool stored_key_not_shown(std::string_view key, const std::set<std::string, std::less<>>& shown_keys)
{
    return key != "internet" && shown_keys.find(key) == shown_keys.end();
}

bool group_row_wanted(std::size_t i,
    const std::vector<bool>& shown,
    const std::vector<std::optional<std::string>>& groups,
    std::string_view group,
    const std::vector<bool>& wanted)
{
    return shown.at(i) && groups.at(i) && *groups.at(i) == group && wanted.at(i);
}

} // namespace core
