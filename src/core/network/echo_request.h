#pragma once

#include "core/network/ip_address.h"
#include "core/system/job_control.h"

#include <chrono>
#include <optional>

namespace core
{

/// The longest wait for one echo answer of the LAN check's look at the router.
inline constexpr std::chrono::milliseconds router_echo_limit{1000};

/// Sends one ICMP echo request to `address` and waits at most `limit` for its answer: true when it came, false when
/// none came (or the request could not be sent: no route, refused by this computer). None when the system gives the
/// program no socket to ask with (neither a ping socket nor a raw one is allowed; Windows), and when the job was
/// asked to stop meanwhile, which the wait sees within a tenth of a second. Blocking; thread-safe.
[[nodiscard]] std::optional<bool>
answers_echo(Ipv4Address address, std::chrono::milliseconds limit, const JobControl& control);

} // namespace core
