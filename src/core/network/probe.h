#pragma once

#include "core/network/ip_address.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// What one device told about itself.
struct ProbeAnswer {
    /// The device's own name; empty when it gave none.
    std::string name;
    /// "switch" or "printer"; none without a hint.
    std::optional<std::string> kind;
    /// The TCP port of the device's web page; 0 without one.
    std::uint16_t web_port = 0;
    /// The web page is served over TLS.
    bool https = false;

    bool operator==(const ProbeAnswer&) const = default;
};

/// The TCP ports asked, in this order.
inline constexpr std::uint16_t probed_tcp_ports[] = {80, 8080, 631, 443, 8443, 9100, 515};
inline constexpr std::uint16_t ptr_router_id = 0x4742;
inline constexpr std::uint16_t node_status_id = 0x4E42;
inline constexpr std::size_t http_answer_limit = 24576;

/// Where the probes send: every well-known port goes through `port_for`, which may move it (tests use loopback
/// servers on ports the system chose) or give none to leave that port out. One probe calls it from two threads.
struct ProbeNetwork {
    std::function<std::optional<std::uint16_t>(std::uint16_t)> port_for = [](std::uint16_t port) {
        return std::optional<std::uint16_t>(port);
    };
};

/// "switch", "printer" or none, from the open ports and the page title with the server text. Pure.
[[nodiscard]] std::optional<std::string> guess_kind_from_name(const std::vector<std::uint16_t>& ports,
    std::string_view text);

/// Outside text made safe to show on one line: white space folded, control, direction and markup characters
/// dropped, at most `maximum` characters. Pure.
[[nodiscard]] std::string sanitize_text(std::string_view text, std::size_t maximum);

/// A device's own name, or none when it is empty, generic or made from its address. Pure.
[[nodiscard]] std::optional<std::string> clean_device_name(std::string_view raw, Ipv4Address address);

/// The reverse-lookup query for an address. Pure.
[[nodiscard]] std::string ptr_query(std::uint16_t id, Ipv4Address address);

/// A (possibly compressed) DNS name at `position`, with the position after it; none when malformed. Pure.
[[nodiscard]] std::optional<std::pair<std::string, std::size_t>> read_dns_name(std::string_view message,
    std::size_t position);

/// The first PTR name of a DNS answer; none when malformed or without one. Pure.
[[nodiscard]] std::optional<std::string> parse_ptr_answer(std::string_view bytes, bool check_id, std::uint16_t id);

/// The NetBIOS node status query for the wildcard name (50 bytes). Pure.
[[nodiscard]] std::string node_status_query(std::uint16_t id);

/// The first unique workstation name of a NetBIOS node status answer. Pure.
[[nodiscard]] std::optional<std::string> parse_node_status(std::string_view bytes, std::uint16_t id);

/// The plain HTTP request of the page fetch. Pure.
[[nodiscard]] std::string http_request_text(Ipv4Address address);

/// (server text, title text) of a received HTTP answer; empty texts for missing pieces. Pure.
[[nodiscard]] std::pair<std::string, std::string> parse_http_answer(std::string_view bytes);

/// Whether a page title can serve as a device name. Pure.
[[nodiscard]] bool title_is_useful_name(std::string_view title);

/// The given ports that accept a TCP connection within 250 ms each, in order. Blocking.
[[nodiscard]] std::vector<std::uint16_t> probe_open_ports(Ipv4Address address, const ProbeNetwork& network = {});

/// Asks `server`:`port` for the name of `address` (id 0x4742 and its check when unicast, else id 0); the name is
/// already cleaned. At most about 1.5 s. Blocking.
[[nodiscard]] std::optional<std::string>
query_ptr_name(Ipv4Address server, std::uint16_t port, Ipv4Address address, bool unicast);

/// Asks `address`:`port` for its NetBIOS name; one read of at most 700 ms. Blocking.
[[nodiscard]] std::optional<std::string> query_node_status_name(Ipv4Address address, std::uint16_t port);

/// One plain GET of "/" (never TLS): (server text, title text); none when nothing came. At most about 600 ms +
/// `total` + 800 ms, and at most 24,576 bytes held. Blocking.
[[nodiscard]] std::optional<std::pair<std::string, std::string>>
http_fetch(Ipv4Address address, std::uint16_t port, std::chrono::milliseconds total = std::chrono::milliseconds(2500));

/// Asks one address what it is: open ports, its own name, its web page. The name queries run on a second thread
/// while the ports are tried. Never fails; bounded in time. Blocking; thread-safe.
[[nodiscard]] ProbeAnswer
probe_device(Ipv4Address address, std::optional<Ipv4Address> router, const ProbeNetwork& network = {});

/// 10/8, 172.16/12, 192.168/16 or 169.254/16. Pure.
[[nodiscard]] bool is_private_or_link_local(Ipv4Address address);

} // namespace core
