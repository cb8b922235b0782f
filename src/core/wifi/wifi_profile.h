#pragma once

#include <string>
#include <string_view>

namespace core
{

/// The two security texts of a Wi-Fi network.
struct WifiSecurityName {
    /// Short class that chooses the profile variant: "802.1X", "WPA3", "WPA2", "WPA1", "WEP", "Open" or the raw word.
    std::string kind;
    /// Text shown beside the network; empty for an open one.
    std::string label;
};

/// The security texts for the authentication and encryption words netsh prints. Pure.
[[nodiscard]] WifiSecurityName wifi_security_name(std::string_view authentication, std::string_view encryption);

/// The WLAN profile document that "netsh wlan add profile" imports for a network with a password. Pure.
[[nodiscard]] std::string wlan_profile_xml(std::string_view name, std::string_view password, std::string_view kind);

} // namespace core
