#pragma once

#include "core/wifi/wifi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// One line of the security review: good (`ok`), warning (neither) or serious (`serious`).
struct ReviewItem {
    std::string title;
    std::string detail;
    bool ok = false;
    bool serious = false;

    bool operator==(const ReviewItem&) const = default;
};

/// The facts the review reads. A network's `label` is its security text and `kind` its authentication text.
struct SecurityReviewInput {
    bool has_wifi_card = false;
    std::optional<WifiNetwork> joined_network;
    std::string interface_authentication;
    std::vector<WifiNetwork> networks_in_range;
    std::size_t intruders_online = 0;
    std::size_t unapproved_devices = 0;
};

/// 0 open, 1 WEP, 2 WPA, 3 WPA2, 4 WPA2 and WPA3, 5 WPA3, 6 a company login (802.1X). Pure.
[[nodiscard]] int wifi_security_advice(std::string_view security);

/// The review's items in order: the Wi-Fi, look-alikes, signal, intruders and approvals. Pure.
[[nodiscard]] std::vector<ReviewItem> security_review(const SecurityReviewInput& input);

/// The one-sentence summary of a review. Pure.
[[nodiscard]] std::string issue_severity_word(const std::vector<ReviewItem>& items);

/// (acceptable, message) for a Wi-Fi password. Pure.
[[nodiscard]] std::pair<bool, std::string> wifi_password_strength(std::string_view password);

} // namespace core
