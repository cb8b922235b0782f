#include "core/checks/internet_check.h"

#include "core/checks/speed_test.h"
#include "core/network/ip_address.h"
#include "core/system/http_fetch.h"
#include "core/system/job_control.h"
#include "core/system/tcp_connect.h"
#include "core/system/unwaited_work.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace core
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t check_port = 443;
constexpr std::chrono::seconds lookup_wait{4};
constexpr std::chrono::milliseconds connect_timeout{4000};
constexpr std::size_t addresses_tried = 4;
constexpr std::uint64_t speed_test_bytes = 105000000;
constexpr std::chrono::seconds speed_test_time{8};
constexpr float slow_threshold = 5.0F;
constexpr std::chrono::seconds trace_timeout{6};
constexpr std::size_t trace_limit = 8192;
constexpr const char* direct_address = "1.1.1.1";

std::uint32_t millis(Clock::duration elapsed)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    if (ms < 0)
        return 0;
    if (static_cast<unsigned long long>(ms) > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(ms);
}

// The look-up runs unwaited, to bound a resolver that hangs: it may outlive its caller, so it holds its own copy of
// the name, and its late answer lands where nobody reads it. It calls the system resolver directly, so a thread still
// waiting when the program ends touches no library state that is being torn down.
std::optional<std::vector<QHostAddress>> look_up(const std::string& host)
{
    auto addresses = run_unwaited<std::vector<QHostAddress>>(JobControl{},
        [host](const JobControl&) {
            std::vector<QHostAddress> found;
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* entries = nullptr;
            if (::getaddrinfo(host.c_str(), "443", &hints, &entries) == 0) {
                for (const addrinfo* entry = entries; entry; entry = entry->ai_next) {
                    if (entry->ai_addr)
                        found.emplace_back(entry->ai_addr);
                }
                ::freeaddrinfo(entries);
            }
            return found;
        },
        {Clock::now() + lookup_wait, {}});
    if (!addresses || addresses->empty())
        return std::nullopt;
    return addresses;
}

std::string with_decimals(float value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

} // namespace

std::string internet_verdict_text(InternetVerdict verdict, bool speed_known, float speed)
{
    switch (verdict) {
    case InternetVerdict::Working:
        if (speed_known)
            return "Your Internet connection is working well (" + with_decimals(speed, 0) + " Mbps download).";
        return "Your Internet connection is working. The speed test did not finish.";
    case InternetVerdict::Slow:
        return "Your Internet works but is slow (" + with_decimals(speed_known ? speed : 0.0F, 1)
            + " Mbps). Try restarting the router, or move closer to it if you use Wi-Fi.";
    case InternetVerdict::NamesNotLookedUp:
        return "Your Internet works, but website names are not being looked up (a DNS problem). Restart the router, "
               "or set a different DNS server.";
    case InternetVerdict::NoInternet:
        break;
    }
    return "This computer cannot reach the Internet. Check that the router and modem are on and that their cables "
           "are in.";
}

InternetCheckResult internet_check_steps(const std::optional<std::string>& speed_url, const Endpoints& endpoints)
{
    InternetCheckResult result;
    const auto start = Clock::now();
    const auto addresses = look_up(endpoints.check_host);
    bool reached = false;
    if (addresses) {
        result.lookup_ms = millis(Clock::now() - start);
        for (std::size_t i = 0; i < addresses->size() && i < addresses_tried; ++i) {
            const auto attempt = Clock::now();
            if (tcp_connects((*addresses)[i].toString().toStdString(), check_port, connect_timeout)) {
                result.connect_ms = millis(Clock::now() - attempt);
                reached = true;
                break;
            }
        }
    }
    bool connected = reached;
    if (reached) {
        result.verdict_kind = InternetVerdict::Working;
    } else {
        const bool direct = tcp_connects(direct_address, check_port, connect_timeout);
        connected = direct;
        result.verdict_kind = (!addresses && direct) ? InternetVerdict::NamesNotLookedUp : InternetVerdict::NoInternet;
    }
    if (speed_url && connected) {
        const auto measured = speed_test(*speed_url, speed_test_bytes, speed_test_time, endpoints.ca_file);
        result.download_mbps = measured.value;
        if (reached && measured.value && *measured.value < slow_threshold)
            result.verdict_kind = InternetVerdict::Slow;
    }
    if (!speed_url && result.verdict_kind == InternetVerdict::Working)
        result.verdict = "Your Internet connection is working.";
    else
        result.verdict = internet_verdict_text(result.verdict_kind,
            result.download_mbps.has_value(),
            result.download_mbps.value_or(0.0F));
    return result;
}

std::optional<std::string> public_address_from_trace(std::string_view text)
{
    for (const auto line : text_lines(text)) {
        if (line.starts_with("ip="))
            return canonical_ip_text(trim_spaces(line.substr(3)));
    }
    return std::nullopt;
}

std::optional<std::string> internet_check(const Endpoints& endpoints)
{
    const auto start = Clock::now();
    HttpRequest request;
    request.url = endpoints.trace_base + "/cdn-cgi/trace";
    request.ca_file = endpoints.ca_file;
    // The client's own look-up may wait for the resolver far past the request's time limit: the name is looked up
    // here, within the look-up wait, and handed to the client, so a silent resolver costs at most that wait.
    const QUrl base(QString::fromStdString(endpoints.trace_base));
    const std::string host = base.host().toStdString();
    if (!host.empty() && QHostAddress(base.host()).isNull()) {
        const auto addresses = look_up(host);
        if (!addresses)
            return std::nullopt;
        const int port = base.port(base.scheme() == QStringLiteral("http") ? 80 : 443);
        std::string entry = host + ":" + std::to_string(port) + ":";
        bool first = true;
        for (const auto& address : *addresses) {
            const QString text = address.protocol() == QAbstractSocket::IPv6Protocol
                ? QStringLiteral("[%1]").arg(address.toString())
                : address.toString();
            entry += (first ? "" : ",") + text.toStdString();
            first = false;
        }
        request.resolve.push_back(entry);
    }
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    request.timeout = std::max(std::chrono::milliseconds(1000), trace_timeout - spent);
    const auto body = http_get_text(request, trace_limit);
    if (!body.value || utf8_lossy(*body.value) != *body.value)
        return std::nullopt;
    return public_address_from_trace(*body.value);
}

std::string public_dns_list(std::string_view address, const std::optional<std::string>& router)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 11> known{{
        {"1.1.1.1", "Cloudflare public DNS (fast, privacy-minded)"},
        {"1.0.0.1", "Cloudflare public DNS (backup address)"},
        {"8.8.8.8", "Google Public DNS"},
        {"8.8.4.4", "Google Public DNS (backup address)"},
        {"9.9.9.9", "Quad9 public DNS (blocks known bad sites)"},
        {"149.112.112.112", "Quad9 public DNS (backup address)"},
        {"208.67.222.222", "OpenDNS (Cisco)"},
        {"208.67.220.220", "OpenDNS (Cisco, backup address)"},
        {"94.140.14.14", "AdGuard DNS (blocks adverts)"},
        {"2606:4700:4700::1111", "Cloudflare public DNS (IPv6)"},
        {"2001:4860:4860::8888", "Google Public DNS (IPv6)"},
    }};
    for (const auto& [known_address, description] : known) {
        if (address == known_address)
            return std::string(description);
    }
    if (router && address == *router)
        return "Your router, which passes names on to your Internet provider's servers";
    if (const auto v4 = parse_ipv4(address)) {
        const std::uint32_t v = v4->value;
        if ((v >> 24) == 10 || (v >> 20) == ((172u << 4) | 1u) || (v >> 16) == ((192u << 8) | 168u))
            return "A server on your home network (your router or a filter such as Pi-hole)";
        if ((v >> 24) == 127)
            return "This computer itself (a local name cache)";
    } else if (canonical_ip_text(address) == std::optional<std::string>("::1")) {
        return "This computer itself (a local name cache)";
    }
    return "A DNS server run by your Internet provider or another company";
}

} // namespace core
