#include "core/link/link_address.h"

#include "core/text/unicode_text.h"

#include <cstring>

#if defined(_WIN32)
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace core
{

namespace
{

std::optional<std::uint16_t> parse_port(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<LinkAddress> parse_link_ipv4(std::string_view text)
{
    const std::string copy(text);
    in_addr value{};
    if (inet_pton(AF_INET, copy.c_str(), &value) != 1)
        return std::nullopt;
    LinkAddress address;
    std::memcpy(address.ip.data(), &value, 4);
    return address;
}

std::optional<LinkAddress> parse_link_ipv6(std::string_view text)
{
    const std::string copy(text);
    in6_addr value{};
    if (inet_pton(AF_INET6, copy.c_str(), &value) != 1)
        return std::nullopt;
    LinkAddress address;
    address.is_v6 = true;
    std::memcpy(address.ip.data(), &value, 16);
    return address;
}

std::optional<LinkAddress> parse_socket_address(std::string_view text)
{
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        auto address = parse_link_ipv6(text.substr(1, close - 1));
        const auto port = parse_port(text.substr(close + 2));
        if (!address || !port)
            return std::nullopt;
        address->port = *port;
        return address;
    }
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    auto address = parse_link_ipv4(text.substr(0, colon));
    const auto port = parse_port(text.substr(colon + 1));
    if (!address || !port)
        return std::nullopt;
    address->port = *port;
    return address;
}

} // namespace

bool is_link_ip_allowed(const LinkAddress& address)
{
    const auto& ip = address.ip;
    if (!address.is_v6) {
        return ip[0] == 10 || (ip[0] == 172 && ip[1] >= 16 && ip[1] <= 31) || (ip[0] == 192 && ip[1] == 168)
            || ip[0] == 127 || (ip[0] == 169 && ip[1] == 254);
    }
    bool loopback = ip[15] == 1;
    for (int i = 0; i < 15; ++i)
        loopback = loopback && ip[i] == 0;
    const unsigned first_group = (static_cast<unsigned>(ip[0]) << 8) | ip[1];
    return loopback || (first_group & 0xffc0) == 0xfe80 || (first_group & 0xfe00) == 0xfc00;
}

std::optional<LinkAddress> parse_link_address(std::string_view text)
{
    const std::string trimmed = trim_unicode(text);
    auto address = parse_socket_address(trimmed);
    if (!address) {
        address = parse_link_ipv4(trimmed);
        if (address)
            address->port = link_port;
    }
    if (!address || !is_link_ip_allowed(*address))
        return std::nullopt;
    return address;
}

std::string LinkAddress::ip_text() const
{
    char buffer[INET6_ADDRSTRLEN] = {};
    inet_ntop(is_v6 ? AF_INET6 : AF_INET, ip.data(), buffer, sizeof buffer);
    return buffer;
}

std::string LinkAddress::to_string() const
{
    if (is_v6)
        return "[" + ip_text() + "]:" + std::to_string(port);
    return ip_text() + ":" + std::to_string(port);
}

std::string strip_parenthesised_suffix(std::string_view text)
{
    const auto at = text.find(" (");
    if (at == std::string_view::npos)
        return std::string(text);
    const std::string_view prefix = text.substr(0, at);
    const std::string_view rest = text.substr(at + 2);
    if (prefix.empty() || prefix.find(' ') != std::string_view::npos)
        return std::string(text);
    if (rest.empty() || rest.back() != ')')
        return std::string(text);
    const std::string_view inner = rest.substr(0, rest.size() - 1);
    if (inner.find_first_of("()") != std::string_view::npos)
        return std::string(text);
    return std::string(prefix);
}

} // namespace core
