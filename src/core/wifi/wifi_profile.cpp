#include "core/wifi/wifi_profile.h"

#include "core/text/check_text.h"
#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

std::string xml_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

WifiSecurityName wifi_security_name(std::string_view authentication, std::string_view encryption)
{
    const std::string auth = ascii_lower(authentication);
    const std::string enc = ascii_lower(encryption);
    const auto has = [](const std::string& text, std::string_view word) {
        return text.find(word) != std::string::npos;
    };
    if (has(auth, "enterprise") || has(auth, "802.1x")) {
        const char* family = has(auth, "wpa3") ? "WPA3" : has(auth, "wpa2") ? "WPA2" : "WPA";
        return {"802.1X", std::string(family) + " 802.1X"};
    }
    if (has(auth, "wpa3"))
        return {"WPA3", has(auth, "transition") ? "WPA2 WPA3" : "WPA3"};
    if (has(auth, "wpa2"))
        return {"WPA2", "WPA2"};
    if (has(auth, "wpa"))
        return {"WPA1", "WPA1"};
    if (has(auth, "shared") || has(enc, "wep"))
        return {"WEP", "WEP"};
    if (has(auth, "open") || auth.empty())
        return {"Open", ""};
    const std::string raw(trim_spaces(authentication));
    return {raw, raw};
}

std::string wlan_profile_xml(std::string_view name, std::string_view password, std::string_view kind)
{
    std::string authentication = "WPA2PSK";
    std::string encryption = "AES";
    std::string key_type = "passPhrase";
    if (kind == "WEP") {
        authentication = "open";
        encryption = "WEP";
        key_type = "networkKey";
    } else if (kind == "WPA3") {
        authentication = "WPA3SAE";
    }
    const std::string escaped_name = xml_escape(name);
    return "<?xml version=\"1.0\"?>\n"
           "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
           "<name>"
        + escaped_name + "</name><SSIDConfig><SSID><name>" + escaped_name
        + "</name></SSID></SSIDConfig>"
          "<connectionType>ESS</connectionType><connectionMode>auto</connectionMode>"
          "<MSM><security><authEncryption><authentication>"
        + authentication + "</authentication><encryption>" + encryption
        + "</encryption><useOneX>false</useOneX></authEncryption>"
          "<sharedKey><keyType>"
        + key_type + "</keyType><protected>false</protected><keyMaterial>" + xml_escape(password)
        + "</keyMaterial></sharedKey></security></MSM></WLANProfile>";
}

} // namespace core
