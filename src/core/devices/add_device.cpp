#include "core/devices/add_device.h"

#include "core/text/unicode_text.h"

namespace core
{

namespace
{

using Texts = std::vector<std::string>;

AddDeviceSteps wifi_way(std::string_view id)
{
    if (id == "pc" || id == "laptop")
        return {{},
            {"Open the network menu on the computer (the Wi-Fi symbol on the screen's panel).",
                "Switch Wi-Fi on and pick your network's name (shown on the right).",
                "Type the password, then choose Connect.",
                "Wait for the Wi-Fi symbol to show it is connected.",
                "Open a web page to check that the Internet works."},
            {"A desktop computer needs a Wi-Fi card or a small USB Wi-Fi stick. If it has neither, use a cable.",
                "To share files, printers and this program's view with it, install Zorvik Network Manager on it too."}};
    if (id == "phone")
        return {{},
            {"On the phone or tablet, open Settings and choose Wi-Fi.",
                "Switch Wi-Fi on and wait for the list of networks.",
                "Pick your network's name (shown on the right).",
                "Type the password, or point the camera at the code on the right to join without typing.",
                "Wait for \"Connected\" to appear under the name."},
            {"Stay near the router while you do this.",
                "Some phones use a different Wi-Fi address for each network. That is normal."}};
    if (id == "tv")
        return {{},
            {"Press Menu or Settings on the remote and find Network (sometimes under General).",
                "Choose Wireless or Wi-Fi and wait for the list of networks.",
                "Pick your network's name (shown on the right).",
                "Type the password with the remote, then choose Connect or OK.",
                "Wait for the message that the network is connected, then try a streaming app."},
            {"Streaming works best on the faster 5 GHz network when the TV is near the router.",
                "Games consoles and streaming boxes use the same steps, in their own Settings menu."}};
    if (id == "printer")
        return {{},
            {"On the printer's own screen, open Setup, Settings or the wireless symbol.",
                "Choose Wireless Setup Wizard, or Network, then pick your network's name (shown on the right).",
                "Type the password on the printer's keypad or screen.",
                "Wait for the wireless light to stop blinking and stay lit.",
                "Print a network report if the printer offers one. It shows the address it was given."},
            {"Many printers can only use the 2.4 GHz network. If yours cannot see your network, that is why.",
                "After it joins, add it to each computer from that computer's printer settings."}};
    if (id == "light" || id == "plug")
        return {{},
            {"Install the maker's app on your phone, and make an account if it asks.",
                "Power the device on. A new bulb or plug usually blinks to show it is ready to pair. If not, switch it "
                "off and on a few times, or hold its button for five seconds.",
                "In the app, choose Add Device and follow the prompts.",
                "When the app asks for Wi-Fi, choose your network's name (shown on the right) and type the password.",
                "Wait for the app to say it is connected, then give the device a name such as \"Lounge Light\"."},
            {"Most smart lights and plugs only work on the 2.4 GHz network. If the app cannot find yours, check your "
             "router's Wi-Fi settings.",
                "Name it clearly. Zorvik puts devices with \"Light\" or \"Plug\" in their names into the right group "
                "on the map."}};
    if (id == "camera")
        return {{},
            {"Install the maker's app on your phone, and make an account if it asks.",
                "Power the camera or doorbell on and wait for it to say it is ready to pair.",
                "In the app, choose Add Device and scan the code on the camera, or follow the prompts.",
                "Choose your network's name (shown on the right) and type the password.",
                "Wait for the live picture to appear, then position the camera."},
            {"Cameras usually need the 2.4 GHz network, and a strong signal where they sit.",
                "Change the camera's default password if it has one. Cameras are a common way in for intruders."}};
    if (id == "speaker")
        return {{},
            {"Install the maker's app on your phone (for example the Alexa or Google Home app).",
                "Plug the speaker or display in and wait for it to say it is ready to set up.",
                "In the app, choose Add Device and pick the speaker.",
                "Choose your network's name (shown on the right) and type the password.",
                "Wait for the speaker to announce that it is ready."},
            {"Keep it within a room or two of the router for the best sound streaming."}};
    if (id == "radio")
        return {{},
            {"Switch the radio on and open its Settings or Network menu.",
                "Choose Network Wizard or Wi-Fi setup and wait for the list of networks.",
                "Pick your network's name (shown on the right).",
                "Type the password using the radio's dial or buttons.",
                "Wait for it to say it is connected, then tune a station."},
            {"Many radios use the 2.4 GHz network only.",
                "A radio far from the router may drop out; try moving it closer."}};
    return {{},
        {"Switch the device on and look for a Wi-Fi, Network or Setup item in its menu or app.",
            "Choose to join a wireless network and wait for the list.",
            "Pick your network's name (shown on the right).",
            "Type the password.",
            "Wait for a message or light that says it is connected."},
        {"If the device came with a quick-start sheet, follow its pairing steps for the first part.",
            "Many gadgets only see the 2.4 GHz network."}};
}

std::string escape_join_text(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',' || c == ':' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

const std::vector<AddDeviceKind>& add_device_kind_list()
{
    static const std::vector<AddDeviceKind> kinds = {
        {"phone", "Phone or tablet", "phone", false},
        {"laptop", "Laptop", "laptop", true},
        {"pc", "Desktop computer", "pc", true},
        {"tv", "TV, media box or games console", "tv", true},
        {"printer", "Printer", "printer", true},
        {"light", "Smart light", "light", false},
        {"plug", "Smart plug", "plug", false},
        {"camera", "Camera or doorbell", "camera", true},
        {"speaker", "Smart speaker or display", "speaker", false},
        {"radio", "Digital radio", "radio", false},
        {"other", "Something else", "device", true},
    };
    return kinds;
}

const AddDeviceKind& add_device_kinds(std::string_view id)
{
    const auto& kinds = add_device_kind_list();
    for (const auto& kind : kinds)
        if (kind.id == id)
            return kind;
    return kinds.back();
}

AddDeviceSteps add_device_steps(std::string_view id, bool wants_cable)
{
    const AddDeviceKind& kind = add_device_kinds(id);
    if (wants_cable && kind.cable_ok)
        return {kind.label + ": joining with a network cable",
            {"Plug one end of a network cable into the socket on the device.",
                "Plug the other end into a free socket on your router or network switch.",
                "Switch the device on. Most devices join by themselves within a minute.",
                "Look for lights on the socket. A steady or flickering light means the link is working.",
                "If the device asks how to connect, choose automatic (it may say DHCP)."},
            {"A cable is the steadiest way to connect, and the fastest.",
                "If nothing lights up, try another cable or another socket on the router."}};
    AddDeviceSteps steps = wifi_way(kind.id);
    steps.title = kind.label + ": joining by Wi-Fi";
    return steps;
}

std::string wifi_encryption_word(std::string_view name, std::string_view password, std::string_view authentication)
{
    if (!password.empty() && !authentication.empty()) {
        std::string upper;
        for (const char32_t c : decode_utf8(authentication))
            upper += unicode_upper_char(c);
        const std::string type = upper.find("WEP") != std::string::npos ? "WEP" : "WPA";
        return "WIFI:T:" + type + ";S:" + escape_join_text(name) + ";P:" + escape_join_text(password) + ";;";
    }
    return "WIFI:T:nopass;S:" + escape_join_text(name) + ";;";
}

} // namespace core
