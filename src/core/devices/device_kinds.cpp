#include "core/devices/device_kinds.h"

#include "core/system/this_pc_kind.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace core
{

namespace
{

enum class WifiLeaning { No, Yes, Maker };

struct KindInfo {
    std::string_view id;
    std::string_view label;
    int category;
    WifiLeaning wifi;
};

constexpr std::array<KindInfo, 29> kind_table = {{
    {"pc", "Desktop", 0, WifiLeaning::No},
    {"vm", "Virtual machine", 0, WifiLeaning::Maker},
    {"laptop", "Laptop", 1, WifiLeaning::Yes},
    {"server", "Server", 2, WifiLeaning::No},
    {"nas", "NAS", 2, WifiLeaning::No},
    {"printer", "Printer", 3, WifiLeaning::No},
    {"aio", "All-in-one printer", 3, WifiLeaning::No},
    {"scanner", "Scanner", 3, WifiLeaning::No},
    {"router", "Router", 4, WifiLeaning::Maker},
    {"switch", "Switch", 4, WifiLeaning::No},
    {"repeater", "Repeater / booster", 4, WifiLeaning::Yes},
    {"phone", "Phone", 5, WifiLeaning::Yes},
    {"tablet", "Tablet", 5, WifiLeaning::Yes},
    {"heater", "Heater", 6, WifiLeaning::Yes},
    {"aircon", "Air conditioner", 6, WifiLeaning::Yes},
    {"camera", "Camera", 7, WifiLeaning::Yes},
    {"doorbell", "Doorbell", 7, WifiLeaning::Yes},
    {"tv", "TV", 8, WifiLeaning::No},
    {"mediapc", "Media PC", 8, WifiLeaning::No},
    {"speaker", "Smart speaker (Echo)", 8, WifiLeaning::Yes},
    {"radio", "Digital radio", 8, WifiLeaning::Yes},
    {"echoshow", "Amazon Echo Show", 8, WifiLeaning::Yes},
    {"nest", "Google Nest", 8, WifiLeaning::Yes},
    {"nesthub", "Google Nest Hub", 8, WifiLeaning::Yes},
    {"plug", "Plug", 10, WifiLeaning::Yes},
    {"light", "Light", 10, WifiLeaning::Yes},
    {"device", "Other device", 9, WifiLeaning::Maker},
    {"this-pc", "This computer", 0, WifiLeaning::Maker},
    {"internet", "Internet", -1, WifiLeaning::Maker},
}};

struct WordRow {
    std::string_view result;
    std::initializer_list<std::string_view> words;
};

const std::array<WordRow, 23> kind_words = {{
    {"vm",
        {"vm",
            "vms",
            "virtual",
            "virtualbox",
            "vbox",
            "vmware",
            "hyperv",
            "qemu",
            "kvm",
            "parallels",
            "hypervisor",
            "proxmox-vm"}},
    {"aio",
        {"aio", "mfc", "mfp", "multifunction", "allinone", "workcentre", "pixma", "officejet", "docucentre", "copier"}},
    {"doorbell", {"doorbell"}},
    {"aircon", {"aircon", "hvac", "daikin", "conditioner", "airco"}},
    {"laptop", {"laptop", "notebook", "macbook", "thinkpad", "chromebook"}},
    {"tablet", {"tablet", "ipad", "kindle", "galaxytab"}},
    {"echoshow", {"echoshow"}},
    {"speaker", {"echo", "alexa", "speaker", "homepod", "sonos", "soundbar"}},
    {"phone", {"phone", "iphone", "android", "pixel", "galaxy"}},
    {"light", {"light", "lights", "lamp", "bulb", "lifx", "lifi", "downlight", "hue", "led"}},
    {"plug", {"plug", "plugs", "outlet", "socket", "powerpoint", "powerboard"}},
    {"heater", {"heater", "heating", "radiator", "fireplace"}},
    {"scanner", {"scanner", "flatbed"}},
    {"nesthub", {"nesthub", "googlehub", "nesthubmax"}},
    {"nest", {"nest", "googlenest", "googlehome", "nestmini", "nestaudio"}},
    {"radio", {"radio", "dab", "dabradio", "tuner"}},
    {"router", {"router", "modem", "gateway"}},
    {"camera", {"camera", "cam", "cctv", "webcam", "reolink", "hikvision", "ipcam"}},
    {"repeater", {"repeater", "booster", "extender"}},
    {"mediapc", {"mediapc", "mediabox", "htpc", "kodi", "appletv", "firetv", "media", "chromecast", "roku"}},
    {"tv", {"tv", "television", "bravia", "smarttv"}},
    {"nas", {"nas", "synology", "qnap", "diskstation", "zimaos", "storage"}},
    {"server", {"server", "proxmox", "raspberrypi"}},
}};

const std::array<WordRow, 17> group_words = {{
    {"Virtual Machines",
        {"vm",
            "vms",
            "virtual",
            "virtualbox",
            "vbox",
            "vmware",
            "hyperv",
            "qemu",
            "kvm",
            "parallels",
            "hypervisor",
            "proxmox-vm"}},
    {"Lights", {"light", "lights", "lamp", "bulb", "globe", "led", "lifx", "lifi", "hue", "downlight", "strip"}},
    {"Cameras", {"camera", "cam", "doorbell", "reolink", "hikvision", "cctv", "webcam"}},
    {"Printers",
        {"printer", "laserjet", "officejet", "deskjet", "pixma", "epson", "xerox", "brother", "brw", "brn", "scanner"}},
    {"Plugs", {"plug", "plugs", "outlet", "socket", "powerpoint", "powerboard"}},
    {"Climate",
        {"heater",
            "aircon",
            "airconditioner",
            "thermostat",
            "climate",
            "hvac",
            "heatpump",
            "fan",
            "dehumidifier",
            "humidifier"}},
    {"HTPC", {"theatre", "theater", "cinema", "htpc", "hometheatre", "hometheater"}},
    {"Speakers & TVs",
        {"speaker",
            "radio",
            "dab",
            "echo",
            "alexa",
            "sonos",
            "homepod",
            "soundbar",
            "tv",
            "chromecast",
            "roku",
            "bravia",
            "firetv",
            "appletv",
            "kodi",
            "media",
            "stereo"}},
    {"Tablets", {"tablet", "ipad", "kindle", "tab", "galaxytab"}},
    {"Phones", {"phone", "iphone", "android", "pixel", "galaxy"}},
    {"Consoles", {"xbox", "playstation", "ps4", "ps5", "nintendo", "console"}},
    {"Servers", {"server", "nas", "synology", "qnap", "zimaos", "raspberrypi", "pi", "proxmox"}},
    {"Laptops", {"laptop", "macbook", "notebook", "thinkpad", "chromebook"}},
    {"Desktops", {"pc", "desktop", "imac", "nuc", "computer", "workstation"}},
    {"Switches", {"switch", "switches", "gs108", "gs105", "gs308", "usw"}},
    {"Routers", {"router", "routers", "modem", "gateway"}},
    {"Network gear", {"extender", "repeater", "mesh", "accesspoint", "ap"}},
}};

constexpr std::array<std::string_view, 10> vm_mac_prefixes = {"08:00:27",
    "0a:00:27",
    "00:0c:29",
    "00:50:56",
    "00:05:69",
    "00:1c:14",
    "00:15:5d",
    "52:54:00",
    "00:16:3e",
    "00:1c:42"};

constexpr std::array<std::string_view, 12> wifi_vendor_words = {"espressif",
    "tuya",
    "shelly",
    "ring",
    "wyze",
    "tp-link",
    "xiaomi",
    "lifi",
    "apple",
    "samsung",
    "google",
    "amazon"};

constexpr std::array<std::uint32_t, 8> portable_chassis_types = {8, 9, 10, 11, 14, 30, 31, 32};

const KindInfo* find_kind(std::string_view id)
{
    for (const auto& kind : kind_table)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

std::string strip_trailing_digits(std::string word)
{
    while (!word.empty() && word.back() >= '0' && word.back() <= '9')
        word.pop_back();
    return word;
}

std::optional<std::string> match_rows(const std::optional<std::string>& text, const auto& rows)
{
    if (!text)
        return std::nullopt;
    const auto words = split_kind_words(*text);
    for (const auto& row : rows) {
        for (const auto& word : words) {
            for (const auto row_word : row.words) {
                if (word == row_word || (row_word.size() >= 5 && word.find(row_word) != std::string::npos))
                    return std::string(row.result);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::string kind_label(std::string_view kind)
{
    const KindInfo* info = find_kind(kind);
    return std::string(info ? info->label : "Other device");
}

std::optional<int> kind_category(std::string_view kind)
{
    const KindInfo* info = find_kind(kind);
    if (!info)
        return 9;
    if (info->category < 0)
        return std::nullopt;
    return info->category;
}

bool is_icon_kind(std::string_view kind)
{
    return kind != "this-pc" && kind != "internet" && find_kind(kind) != nullptr;
}

bool is_computer_kind(std::string_view kind, const std::optional<std::string>& group)
{
    if (kind == "pc" || kind == "vm" || kind == "laptop" || kind == "server" || kind == "nas")
        return true;
    if (!group)
        return false;
    return *group == "HTPC" || *group == "Laptops" || *group == "Servers" || *group == "Desktops"
        || *group == "Virtual Machines";
}

std::vector<std::string> kind_group_name()
{
    std::vector<std::string> names;
    for (const auto& row : group_words)
        names.emplace_back(row.result);
    return names;
}

std::vector<std::string> split_kind_words(std::string_view text)
{
    const std::u32string lower = decode_utf8(unicode_lower(text));
    std::vector<std::string> words;
    std::u32string all;
    std::u32string current;
    const auto finish = [&] {
        if (current.empty())
            return;
        std::string word = strip_trailing_digits(encode_utf8(current));
        if (!word.empty())
            words.push_back(std::move(word));
        current.clear();
    };
    for (char32_t c : lower) {
        if (is_letter_or_number(c)) {
            current.push_back(c);
            all.push_back(c);
        } else {
            finish();
        }
    }
    finish();
    words.push_back(strip_trailing_digits(encode_utf8(all)));
    return words;
}

std::optional<std::string> kind_from_words(const std::optional<std::string>& text)
{
    return match_rows(text, kind_words);
}

std::optional<std::string> group_from_words(const std::optional<std::string>& text)
{
    return match_rows(text, group_words);
}

bool is_virtual_machine_mac(std::string_view mac)
{
    std::string text = ascii_lower(mac);
    std::replace(text.begin(), text.end(), '-', ':');
    if (text.size() < 8)
        return false;
    const std::string_view head = std::string_view(text).substr(0, 8);
    return std::find(vm_mac_prefixes.begin(), vm_mac_prefixes.end(), head) != vm_mac_prefixes.end();
}

std::string base_device_kind(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name)
{
    if (entry.kind == "router" || entry.kind == "switch" || entry.kind == "internet" || entry.kind == "this-pc")
        return entry.kind;
    const std::array<std::optional<std::string>, 4> texts = {name,
        shown_name,
        std::optional<std::string>(entry.host_name),
        std::optional<std::string>(entry.maker)};
    if (entry.kind == "printer") {
        for (const auto& text : texts) {
            const auto kind = kind_from_words(text);
            if (kind && (*kind == "aio" || *kind == "scanner"))
                return *kind;
        }
        return "printer";
    }
    for (const auto& text : texts)
        if (auto kind = kind_from_words(text))
            return *kind;
    return is_virtual_machine_mac(entry.mac) ? std::string("vm") : entry.kind;
}

std::string kind_catalogue(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& icon)
{
    if (icon && is_icon_kind(*icon) && entry.kind != "router" && entry.kind != "internet")
        return *icon;
    std::string kind = base_device_kind(entry, name, shown_name);
    if (entry.kind == "router" || entry.kind == "switch" || entry.kind == "printer" || entry.kind == "internet")
        return kind;
    if (entry.computer_kind == "vm")
        kind = "vm";
    else if (entry.computer_kind == "pc" && kind == "device")
        kind = "pc";
    else if (entry.computer_kind == "laptop")
        kind = "laptop";
    else if (entry.computer_kind == "server" && kind != "nas")
        kind = "server";
    if (kind != "device" || entry.kind == "this-pc")
        return kind;
    const auto group = device_group(entry, name, shown_name, std::nullopt);
    if (!group)
        return kind;
    if (*group == "HTPC")
        return "mediapc";
    if (*group == "Laptops")
        return "laptop";
    if (*group == "Servers")
        return "server";
    if (*group == "Desktops")
        return "pc";
    if (*group == "Virtual Machines")
        return "vm";
    return kind;
}

std::optional<std::string> device_group(const DeviceEntry& entry,
    const std::optional<std::string>& name,
    const std::optional<std::string>& shown_name,
    const std::optional<std::string>& stored_group)
{
    std::optional<std::string> stored = stored_group;
    if (stored == "Theatre Computer")
        stored = "HTPC";
    else if (stored == "Computers")
        stored = "Desktops";
    if (entry.kind == "router" || entry.kind == "internet")
        return std::nullopt;
    if (stored && !stored->empty()) {
        if (*stored == "-")
            return std::nullopt;
        return stored;
    }
    if (entry.kind == "this-pc") {
        if (entry.computer_kind == "laptop")
            return "Laptops";
        if (entry.computer_kind == "server")
            return "Servers";
        if (entry.computer_kind == "vm")
            return "Virtual Machines";
        if (entry.computer_kind == "pc")
            return "Desktops";
        return std::nullopt;
    }
    std::optional<std::string> group = group_from_words(name);
    if (!group) {
        if (entry.kind == "phone") {
            group = "Phones";
        } else if (entry.kind == "switch") {
            group = "Switches";
        } else if (entry.kind == "printer") {
            group = "Printers";
        } else if (is_virtual_machine_mac(entry.mac)) {
            group = "Virtual Machines";
        } else {
            for (const auto& text :
                {shown_name, std::optional<std::string>(entry.host_name), std::optional<std::string>(entry.maker)}) {
                group = group_from_words(text);
                if (group)
                    break;
            }
        }
    }
    if (entry.computer_kind == "vm")
        group = "Virtual Machines";
    else if (entry.computer_kind == "pc" && !group)
        group = "Desktops";
    else if (entry.computer_kind == "laptop")
        group = "Laptops";
    else if (entry.computer_kind == "server")
        group = "Servers";
    return group;
}

std::string
device_row_group(const std::optional<std::string>& group, std::string_view shown_kind, std::string_view entry_kind)
{
    if (entry_kind == "router")
        return "Network Gear";
    if (group && !group->empty()) {
        const std::string& g = *group;
        if (g == "Routers" || g == "Switches" || g == "Network gear")
            return "Network Gear";
        if (g == "Printers")
            return "Printers & Scanners";
        if (g == "Computers")
            return "Desktops";
        if (g == "Theatre Computer")
            return "HTPC";
        if (g == "Cameras" && shown_kind == "doorbell")
            return "Doorbells";
        return g;
    }
    if (shown_kind == "heater" || shown_kind == "aircon")
        return "Climate";
    if (shown_kind == "router" || shown_kind == "switch" || shown_kind == "repeater")
        return "Network Gear";
    return {};
}

bool guess_kind_from_vendor(const DeviceEntry& entry, std::string_view shown_kind)
{
    if (entry.kind == "router" || entry.kind == "switch" || entry.kind == "internet")
        return false;
    const KindInfo* info = find_kind(shown_kind);
    if (info && info->wifi == WifiLeaning::Yes)
        return true;
    if (info && info->wifi == WifiLeaning::No)
        return false;
    const std::string maker = unicode_lower(entry.maker);
    for (const auto word : wifi_vendor_words)
        if (maker.find(word) != std::string::npos)
            return entry.kind != "this-pc";
    return false;
}

bool this_computer_is_portable()
{
    const auto chassis = linux_chassis_type();
    if (chassis
        && std::find(portable_chassis_types.begin(), portable_chassis_types.end(), *chassis)
            != portable_chassis_types.end())
        return true;
    return linux_has_battery();
}

std::string this_computer_icon_kind(const std::optional<std::string>& icon)
{
    if (icon && is_icon_kind(*icon))
        return *icon;
    return this_computer_is_portable() ? "laptop" : "this-pc";
}

} // namespace core
