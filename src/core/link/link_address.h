#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The TCP port of the Link server, and the port assumed when an address text gives none.
inline constexpr std::uint16_t link_port = 47321;

/// An IP address of the home network (private, loopback, link-local or unique local) and a TCP port.
struct LinkAddress {
    bool is_v6 = false;
    /// Network byte order; an IPv4 address uses the first 4 bytes.
    std::array<std::uint8_t, 16> ip{};
    std::uint16_t port = 0;

    /// The standard text form: a.b.c.d:port, or [v6]:port.
    [[nodiscard]] std::string to_string() const;
    /// The IP address alone.
    [[nodiscard]] std::string ip_text() const;

    friend bool operator==(const LinkAddress&, const LinkAddress&) = default;
};

/// Whether the Link may talk to this IP address at all.
[[nodiscard]] bool is_link_ip_allowed(const LinkAddress& address);

/// Reads "a.b.c.d:port", "[v6]:port" or a bare IPv4 address (port 47321), white space trimmed; none for any
/// other text or an address outside the home-network ranges. Never looks a name up. Pure; thread-safe.
[[nodiscard]] std::optional<LinkAddress> parse_link_address(std::string_view text);

/// "NAME (note)" gives NAME when NAME holds no space and the note no parentheses; any other text is unchanged.
[[nodiscard]] std::string strip_parenthesised_suffix(std::string_view text);

} // namespace core
