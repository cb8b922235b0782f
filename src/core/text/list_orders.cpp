#include "core/text/list_orders.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <string>

#if defined(_WIN32)
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace core
{

std::strong_ordering byte_order(std::string_view a, std::string_view b)
{
    // The character traits of `char` compare bytes as unsigned, as this order does.
    return a.compare(b) <=> 0;
}

bool text_less_ignoring_case(std::string_view a, std::string_view b)
{
    const auto left = unicode_lower(a);
    const auto right = unicode_lower(b);
    return byte_order(left, right) < 0;
}

std::optional<IpOrderKey> ip_order_key(std::string_view text)
{
    // inet_pton wants a terminated string and takes nothing around the address.
    const std::string terminated(text);
    IpOrderKey key;
    if (::inet_pton(AF_INET, terminated.c_str(), key.bytes.data()) == 1)
        return key;
    key.is_v6 = true;
    if (::inet_pton(AF_INET6, terminated.c_str(), key.bytes.data()) == 1)
        return key;
    return std::nullopt;
}

bool ip_address_less(std::string_view a, std::string_view b)
{
    const auto left = ip_order_key(a);
    const auto right = ip_order_key(b);
    if (left && right)
        return *left < *right;
    if (left || right)
        return left.has_value();
    return byte_order(a, b) < 0;
}

bool is_server_kind(std::string_view kind)
{
    return kind == "server" || kind == "nas";
}

} // namespace core
