#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// An IPv4 address; `value` holds the four bytes with the first one in the highest bits.
struct Ipv4Address {
    std::uint32_t value = 0;

    friend auto operator<=>(const Ipv4Address&, const Ipv4Address&) = default;
};

/// Reads dotted-decimal IPv4 ("192.168.1.20"): four parts of 0..255, no sign, no leading zeros, nothing around.
[[nodiscard]] std::optional<Ipv4Address> parse_ipv4(std::string_view text);

/// Dotted-decimal form of an IPv4 address.
[[nodiscard]] std::string ipv4_text(Ipv4Address address);

/// Reads an IPv4 or IPv6 address text and gives its usual written form (IPv6 shortened, lower case); none when
/// the text is neither. Zone suffixes ("%12") are not accepted.
[[nodiscard]] std::optional<std::string> canonical_ip_text(std::string_view text);

} // namespace core
