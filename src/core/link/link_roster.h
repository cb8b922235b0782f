#pragma once

#include "core/link/link_error.h"
#include "core/link/link_group.h"
#include "core/link/link_notifier.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

class LinkState;
struct LinkSession;

/// A computer's view of its Link's membership, as exchanged between members.
struct Roster {
    std::string id;
    std::string name;
    std::vector<Member> members;
    std::vector<Removed> removed;
    friend bool operator==(const Roster&, const Roster&) = default;
};

struct RosterMergeResult {
    std::vector<Member> merged_members;
    std::vector<std::string> removed_keys;
    /// The cleaned names of new members left out because the group was full.
    std::vector<std::string> left_out;
    bool removed_me = false;
    bool group_changed = false;
};

/// A roster may look at this many entries of another computer's lists.
inline constexpr std::size_t roster_members_looked_at = 64;
inline constexpr std::size_t roster_removed_looked_at = 128;
/// A removal this much older than this computer's membership is about an earlier membership.
inline constexpr std::uint64_t removal_grace_secs = 120;

/// The group's roster with this computer added as a member; the empty roster without a group.
[[nodiscard]] Roster build_own_roster(LinkState& state);
/// The compact wire text.
[[nodiscard]] std::string roster_to_json(const Roster& roster);
/// The strict reader of the wire text; none when unreadable.
[[nodiscard]] std::optional<Roster> roster_from_json(std::string_view text);
/// Sends a roster in chunks; a text over 65,536 bytes is refused ("list is too large") before sending.
[[nodiscard]] LinkStatus send_roster(LinkSession& session, const Roster& roster);
/// Receives a roster (at most 65,536 bytes); "unreadable list" when it is not one.
[[nodiscard]] LinkResult<Roster> receive_roster(LinkSession& session);
/// The connecting side's exchange: send ours, receive theirs, apply it.
[[nodiscard]] LinkStatus
exchange_rosters(LinkSession& session, LinkState& state, const LinkNotifier& notifier, bool may_create);
/// Merges a roster received from the computer with key text `sender` into the group and brings the peer book in
/// step; true when the group changed. Only a roster that makes the group (from the computer that approved this one)
/// or that comes from a member of the group brings new members; any other refreshes and removes only. New members
/// left out because the group or the peer book is full are named in a notice.
bool apply_roster(LinkState& state,
    const Roster& roster,
    std::string_view sender,
    bool may_create,
    const LinkNotifier& notifier);
/// The merge itself, on a state the caller holds under the group lock. `now` is the time a new group starts. Without
/// `may_add_members` no key that is not yet a member is added.
[[nodiscard]] RosterMergeResult merge_roster_into_group(State& held,
    std::string_view mine,
    const Roster& roster,
    bool may_create,
    std::uint64_t now,
    bool may_add_members = true);
/// Whether a roster from `sender` may bring new members into `held`: it makes the group, or its sender is a member.
[[nodiscard]] bool roster_may_add_members(const State& held, std::string_view sender, bool may_create);
/// Whether a roster from `sender` lists a full Link (64 members besides the sender) without the key text `key`.
[[nodiscard]] bool roster_full_without(const Roster& roster, std::string_view key, std::string_view sender);
/// The notice for new members left out because the Link is full: the name of one, or how many.
[[nodiscard]] std::string link_full_notice(const std::vector<std::string>& names);
/// Sorts the removed list newest first (stable) and keeps the newest 128.
void trim_to_latest_128(Group& group);

} // namespace core
