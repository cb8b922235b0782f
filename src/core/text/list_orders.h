#pragma once

#include "core/text/natural_order.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core
{

/// Case-folded order: both texts lower-cased with the full Unicode mapping, then byte order. Thread-safe.
[[nodiscard]] bool text_less_ignoring_case(std::string_view a, std::string_view b);

/// Byte order of two UTF-8 texts (bytes unsigned, a proper prefix first).
[[nodiscard]] std::strong_ordering byte_order(std::string_view a, std::string_view b);

/// An IP address as the lists order it: IPv4 uses the first four bytes.
struct IpOrderKey {
    bool is_v6 = false;
    std::array<std::uint8_t, 16> bytes{};

    friend auto operator<=>(const IpOrderKey&, const IpOrderKey&) = default;
};

/// The order key of a dotted IPv4 or an IPv6 address text; none for any other text.
[[nodiscard]] std::optional<IpOrderKey> ip_order_key(std::string_view text);

/// IP address order: every IPv4 before every IPv6, each numerically. Texts that are no address come after all
/// addresses, among themselves in byte order.
[[nodiscard]] bool ip_address_less(std::string_view a, std::string_view b);

/// Folders before files, then case-folded names. Reads `is_folder` and `name`.
template <class Item>
[[nodiscard]] bool folder_first_name_less(const Item& a, const Item& b)
{
    if (a.is_folder != b.is_folder)
        return a.is_folder;
    return text_less_ignoring_case(a.name, b.name);
}

/// Case-folded names, then IP address order. Reads `name` and `address` (an address text).
template <class Item>
[[nodiscard]] bool name_then_address_less(const Item& a, const Item& b)
{
    if (text_less_ignoring_case(a.name, b.name))
        return true;
    if (text_less_ignoring_case(b.name, a.name))
        return false;
    return ip_address_less(a.address, b.address);
}

/// Whether a shares-browser computer kind counts as a server (exact "server" or "nas").
[[nodiscard]] bool is_server_kind(std::string_view kind);

/// Servers and NAS boxes first, then natural order of the names. Reads `kind` and `name`.
template <class Item>
[[nodiscard]] bool server_first_name_less(const Item& a, const Item& b)
{
    const bool a_server = is_server_kind(a.kind);
    const bool b_server = is_server_kind(b.kind);
    if (a_server != b_server)
        return a_server;
    return natural_compare(a.name, b.name) < 0;
}

} // namespace core
