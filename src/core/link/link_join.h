#pragma once

#include "core/link/link_address.h"
#include "core/link/link_error.h"
#include "core/link/link_notifier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

class LinkState;

/// A refusal is a sentence for the user; the host's own sentences run to 80 characters, so the usual 64-character
/// cut of outside texts would show them broken off.
inline constexpr std::size_t refusal_reason_chars = 200;

/// The sentence to show for a refusal: the cleaned reason, or a plain no when none was given.
[[nodiscard]] std::string refusal_text(std::string_view reason);

/// What a host said to a join request that it recorded.
struct JoinAnswer {
    std::string host_name;
    std::string link_name;
};

/// The answer of a join-status check.
struct JoinStatus {
    enum class Kind { Waiting, Denied, Approved, Failed };
    Kind kind = Kind::Waiting;
    /// The host's name for Approved; the sentence for Failed.
    std::string text;
    /// For Approved: false when the host's Link was full and left this computer out of its list, so this computer
    /// links with the host only and takes no part in the Link's group.
    bool listed = true;
};

/// The start list followed by the IP addresses the Link address rule accepts, each on port 47321, without
/// repeats. Unreadable or outside addresses are skipped. Pure.
[[nodiscard]] std::vector<LinkAddress> link_candidates(std::vector<LinkAddress> start,
    const std::vector<std::string>& ips);

/// Asks the host at `address` to let this computer join, proving the Link password. Blocking; one conversation.
[[nodiscard]] LinkResult<JoinAnswer> join_link(LinkState& state,
    std::uint16_t own_port,
    const LinkNotifier& notifier,
    const LinkAddress& address,
    std::string_view password);

/// Asks the host of the pending join whether an admin answered; none when no join is pending. Blocking; the
/// candidates are tried one after the other.
[[nodiscard]] std::optional<JoinStatus> check_join_status(LinkState& state,
    const LinkNotifier& notifier,
    const std::vector<std::string>& ips,
    std::uint16_t own_port);

} // namespace core
