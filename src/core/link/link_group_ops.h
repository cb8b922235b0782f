#pragma once

#include "core/link/link_group.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

class LinkState;

/// Reads group.json (before any lock) and makes it the held state; remembers the path for later saves. A damaged
/// file is moved aside first; when that fails the path is not remembered, so nothing overwrites it.
void load_group_state(LinkState& state, const std::filesystem::path& path);
/// Writes the held state to the remembered path; nothing without a path; a failed write is not reported.
void save_group_state(LinkState& state);
/// A copy of the whole group state; the empty state when the group part is unusable.
[[nodiscard]] State group_snapshot(LinkState& state);
/// Whether the peer book holds at least one computer.
[[nodiscard]] bool has_link_group(LinkState& state);
/// Makes a new Link with this computer as host; none on success, else the sentence for the user.
[[nodiscard]] std::optional<std::string> create_group(LinkState& state, std::string_view name);
/// Records a join request that passed the password exchange; true when it is now pending.
[[nodiscard]] bool
add_join_request(LinkState& state, std::string_view key, std::string_view name, std::string_view address);
/// The admin denies a pending request; true when one was denied.
[[nodiscard]] bool group_edit_with_time(LinkState& state, std::string_view key);
/// What came of an admin's approval of a pending request.
struct JoinApproval {
    enum class Outcome {
        /// The request left pending; the computer is a peer and, room permitting, a member.
        Approved,
        /// No pending request has the key.
        NoRequest,
        /// The peer book holds as many computers as it can and not this one: nothing changed, the request waits.
        PeerBookFull,
    };
    Outcome outcome = Outcome::NoRequest;
    /// The request's name; empty with NoRequest.
    std::string name;
};

/// The admin approves a pending request: the computer becomes a member (room permitting) and a peer. While the peer
/// book is full and does not know the computer, the request stays pending and nothing changes.
[[nodiscard]] JoinApproval take_join_request(LinkState& state, std::string_view key);
/// Whether the last approval could add the member: false when the group was full. Pure.
[[nodiscard]] bool is_group_member(const State& group_state, std::string_view key);
/// The admin takes a computer out of the Link; true when it was a member. The key always leaves the peer book.
[[nodiscard]] bool remove_member(LinkState& state, std::string_view key);
/// This computer leaves its Link: group, pending requests and pending join dropped, members forgotten.
void leave_link(LinkState& state);
/// The key texts of the members, in order.
[[nodiscard]] std::vector<std::string> collect_link_entries(const std::vector<Member>& members);

/// Stores this computer's own pending join, then saves.
void remember_joining(LinkState& state,
    std::string_view host_key,
    std::string_view host_name,
    std::string_view address,
    std::string_view group_name);
/// Drops this computer's own pending join, then saves.
void clear_joining(LinkState& state);

} // namespace core
