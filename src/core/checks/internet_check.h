#pragma once

#include "core/checks/endpoints.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

enum class InternetVerdict : std::uint8_t {
    Working = 0,
    Slow = 1,
    NamesNotLookedUp = 2,
    NoInternet = 3,
};

/// The answer of the Internet check.
struct InternetCheckResult {
    std::string verdict;
    std::optional<std::uint32_t> lookup_ms;
    std::optional<std::uint32_t> connect_ms;
    std::optional<float> download_mbps;
    InternetVerdict verdict_kind = InternetVerdict::NoInternet;
};

/// Looks up the check host, connects to it on port 443 (else to 1.1.1.1:443), and with a speed-test address
/// measures the download. Never fails: every failure is a verdict. Blocking for up to about 24 s plus the speed
/// test; thread-safe.
[[nodiscard]] InternetCheckResult internet_check_steps(const std::optional<std::string>& speed_url,
    const Endpoints& endpoints = default_endpoints());

/// The sentence of a verdict. Pure.
[[nodiscard]] std::string internet_verdict_text(InternetVerdict verdict, bool speed_known, float speed);

/// The network's public address as the trace service reports it, in standard form; none on every failure.
/// Blocking for up to 6 s; thread-safe.
[[nodiscard]] std::optional<std::string> internet_check(const Endpoints& endpoints = default_endpoints());

/// The address on the first "ip=" line of a trace answer, in standard form; none when that line does not hold
/// one. Pure.
[[nodiscard]] std::optional<std::string> public_address_from_trace(std::string_view text);

/// Plain words for one DNS server address. Pure.
[[nodiscard]] std::string public_dns_list(std::string_view address, const std::optional<std::string>& router);

} // namespace core
