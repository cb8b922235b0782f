#include "core/devices/device_texts.h"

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

std::string device_key(const DeviceEntry& entry)
{
    if (entry.kind == "internet")
        return "internet";
    if (!entry.mac.empty())
        return entry.mac;
    return "ip:" + entry.address;
}

bool is_known_device(const DeviceEntry& entry, const std::set<std::string>& keys)
{
    return entry.kind == "router" || entry.kind == "this-pc" || keys.contains(device_key(entry));
}

bool is_other_device(const DeviceEntry& entry)
{
    return entry.kind != "router" && entry.kind != "this-pc" && entry.kind != "internet";
}

bool awaits_approval(const DeviceEntry& entry, const std::set<std::string>& trusted_keys)
{
    return entry.kind != "this-pc" && entry.kind != "internet" && !trusted_keys.contains(device_key(entry));
}

std::vector<std::string> network_status_lines(const DeviceList& list,
    const std::set<std::string>& trusted_keys,
    const std::vector<std::string>& sharing_computers)
{
    if (!list.connected)
        return {"This computer is not connected to a network. Check the cable or Wi-Fi."};
    std::size_t others = 0;
    std::size_t untrusted = 0;
    for (const auto& entry : list.devices) {
        if (!is_other_device(entry))
            continue;
        ++others;
        if (!trusted_keys.contains(device_key(entry)))
            ++untrusted;
    }
    std::vector<std::string> lines{std::to_string(others) + " other device(s) found on your network."};
    if (untrusted > 0)
        lines.push_back(std::to_string(untrusted)
            + " device(s) are not marked as trusted yet. Open the Map and check that you recognise them.");
    else if (others > 0)
        lines.push_back("You have marked every device on your network as trusted.");
    if (sharing_computers.size() > 1) {
        std::string joined;
        for (const auto& name : sharing_computers)
            joined += (joined.empty() ? "" : ", ") + name;
        lines.push_back("Computers sharing this configuration: " + joined + ".");
    }
    return lines;
}

} // namespace core
