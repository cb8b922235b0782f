#include "core/link/link_group_ops.h"

#include "core/common/unix_time.h"
#include "core/link/link_state.h"
#include "core/link/link_text.h"
#include "core/store/damaged_file.h"
#include "core/text/peer_text.h"

#include <algorithm>
#include <array>
#include <sodium.h>

namespace core
{

void load_group_state(LinkState& state, const std::filesystem::path& path)
{
    GroupStateRead loaded = read_group_state_file(path);
    state.group.run([&](State& held) {
        held = std::move(loaded.state);
    });
    // A damaged file is kept as ".bad"; when it cannot be moved, this run saves nothing over it.
    if (loaded.damaged && !move_damaged_aside(path))
        return;
    state.group_path.run([&](std::optional<std::filesystem::path>& held) {
        held = path;
    });
}

void save_group_state(LinkState& state)
{
    std::optional<std::filesystem::path> path;
    state.group_path.run([&](std::optional<std::filesystem::path>& held) {
        path = held;
    });
    if (!path)
        return;
    // Written under the group lock so two saves never interleave.
    state.group.run([&](State& held) {
        (void)write_group_state_json(held, *path);
    });
}

State group_snapshot(LinkState& state)
{
    State copy;
    state.group.run([&](State& held) {
        copy = held;
    });
    return copy;
}

bool has_link_group(LinkState& state)
{
    bool any = false;
    state.peers.run([&](PeerBook& book) {
        any = !book.peers.empty();
    });
    return any;
}

std::optional<std::string> create_group(LinkState& state, std::string_view name)
{
    std::array<std::uint8_t, 16> random{};
    randombytes_buf(random.data(), random.size());
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t byte : random) {
        id.push_back(digits[byte >> 4]);
        id.push_back(digits[byte & 15]);
    }
    const std::uint64_t now = unix_now_secs();
    std::optional<std::string> answer = std::string("Could not make the Link.");
    state.group.run([&](State& held) {
        const std::string cleaned = clean_peer_text(name);
        if (cleaned.empty()) {
            answer = "Give the Link a name first.";
        } else if (held.group) {
            answer = "This computer is already in a Link.";
        } else {
            held.joining.reset();
            held.group = Group{id, cleaned, now, {}, {}};
            answer.reset();
        }
    });
    save_group_state(state);
    return answer;
}

bool add_join_request(LinkState& state, std::string_view key, std::string_view name, std::string_view address)
{
    const std::uint64_t now = unix_now_secs();
    bool recorded = false;
    state.group.run([&](State& held) {
        if (!is_key_text(key) || !held.group)
            return;
        std::string cleaned = clean_peer_text(name);
        if (cleaned.empty())
            return;
        std::erase_if(held.denied, [&](const Removed& r) {
            return r.public_key == key;
        });
        std::string cleaned_address = clean_peer_address(address);
        for (Request& request : held.pending) {
            if (request.public_key == key) {
                request.name = std::move(cleaned);
                request.address = std::move(cleaned_address);
                recorded = true;
                return;
            }
        }
        if (held.pending.size() < max_pending_requests) {
            held.pending.push_back(Request{std::string(key), std::move(cleaned), std::move(cleaned_address), now});
            recorded = true;
        }
    });
    save_group_state(state);
    return recorded;
}

bool group_edit_with_time(LinkState& state, std::string_view key)
{
    bool denied = false;
    state.group.run([&](State& held) {
        const std::uint64_t now = unix_now_secs();
        const bool pending = std::any_of(held.pending.begin(), held.pending.end(), [&](const Request& r) {
            return r.public_key == key;
        });
        if (!pending)
            return;
        std::erase_if(held.pending, [&](const Request& r) {
            return r.public_key == key;
        });
        std::erase_if(held.denied, [&](const Removed& r) {
            return r.public_key == key;
        });
        held.denied.push_back(Removed{std::string(key), now});
        if (held.denied.size() > max_denied_entries)
            held.denied.erase(held.denied.begin());
        denied = true;
    });
    save_group_state(state);
    return denied;
}

namespace
{

// True when the peer book holds as many computers as it may and not this one, so approving it could not add it.
bool peer_book_full_without(LinkState& state, std::string_view key)
{
    bool full = false;
    state.peers.run([&](PeerBook& book) {
        full = book.peers.size() >= max_peers && std::none_of(book.peers.begin(), book.peers.end(), [&](const Peer& p) {
            return p.public_key == key;
        });
    });
    return full;
}

} // namespace

JoinApproval take_join_request(LinkState& state, std::string_view key)
{
    std::optional<std::string> pending_name;
    state.group.run([&](State& held) {
        for (const Request& request : held.pending)
            if (request.public_key == key) {
                pending_name = request.name;
                return;
            }
    });
    if (!pending_name)
        return {};
    // A computer that cannot enter the peer book cannot link: its request waits for the admin to make room.
    if (peer_book_full_without(state, key))
        return JoinApproval{JoinApproval::Outcome::PeerBookFull, std::move(*pending_name)};

    std::optional<Request> taken;
    std::size_t taken_at = 0;
    bool appended_member = false;
    state.group.run([&](State& held) {
        auto found = std::find_if(held.pending.begin(), held.pending.end(), [&](const Request& r) {
            return r.public_key == key;
        });
        if (found == held.pending.end())
            return;
        taken_at = static_cast<std::size_t>(found - held.pending.begin());
        taken = std::move(*found);
        held.pending.erase(found);
        const std::string cleaned = clean_peer_text(taken->name);
        if (!is_key_text(key) || !held.group || cleaned.empty())
            return;
        Group& group = *held.group;
        std::uint64_t t = unix_now_secs();
        for (const Removed& r : group.removed) {
            if (r.public_key == key)
                t = std::max(t, r.at + 1);
        }
        std::erase_if(group.removed, [&](const Removed& r) {
            return r.public_key == key;
        });
        for (Member& member : group.members) {
            if (member.public_key == key) {
                member.name = cleaned;
                member.at = std::max(member.at, t);
                return;
            }
        }
        if (group.members.size() < max_group_members) {
            group.members.push_back(Member{std::string(key), cleaned, t});
            appended_member = true;
        }
    });
    save_group_state(state);
    if (!taken)
        return {};
    add_or_update_peer(state, taken->name, taken->public_key, taken->address);
    if (find_peer(state, key) || !peer_book_full_without(state, key))
        return JoinApproval{JoinApproval::Outcome::Approved, taken->name};

    // Another conversation filled the peer book in the meantime: the approval is undone and the request waits again.
    state.group.run([&](State& held) {
        if (appended_member && held.group)
            std::erase_if(held.group->members, [&](const Member& m) {
                return m.public_key == key;
            });
        const bool still_pending = std::any_of(held.pending.begin(), held.pending.end(), [&](const Request& r) {
            return r.public_key == key;
        });
        if (!still_pending && held.group && held.pending.size() < max_pending_requests)
            held.pending.insert(held.pending.begin()
                    + static_cast<std::ptrdiff_t>(std::min(taken_at, held.pending.size())),
                *taken);
    });
    save_group_state(state);
    return JoinApproval{JoinApproval::Outcome::PeerBookFull, taken->name};
}

bool is_group_member(const State& group_state, std::string_view key)
{
    if (!group_state.group)
        return false;
    const auto& members = group_state.group->members;
    return std::any_of(members.begin(), members.end(), [&](const Member& m) {
        return m.public_key == key;
    });
}

bool remove_member(LinkState& state, std::string_view key)
{
    bool was_member = false;
    state.group.run([&](State& held) {
        if (!is_key_text(key) || !held.group)
            return;
        Group& group = *held.group;
        std::uint64_t t = std::max<std::uint64_t>(unix_now_secs(), 1);
        for (const Member& member : group.members) {
            if (member.public_key == key) {
                was_member = true;
                t = std::max(t, member.at + 1);
            }
        }
        std::erase_if(group.members, [&](const Member& m) {
            return m.public_key == key;
        });
        auto found = std::find_if(group.removed.begin(), group.removed.end(), [&](const Removed& r) {
            return r.public_key == key;
        });
        if (found != group.removed.end())
            found->at = std::max(found->at, t);
        else
            group.removed.push_back(Removed{std::string(key), t});
        sort_removed_newest_first(group.removed);
        if (group.removed.size() > max_group_removed)
            group.removed.resize(max_group_removed);
    });
    save_group_state(state);
    remove_peer(state, key);
    return was_member;
}

std::vector<std::string> collect_link_entries(const std::vector<Member>& members)
{
    std::vector<std::string> keys;
    keys.reserve(members.size());
    for (const Member& member : members)
        keys.push_back(member.public_key);
    return keys;
}

void leave_link(LinkState& state)
{
    std::vector<std::string> keys;
    state.group.run([&](State& held) {
        if (held.group)
            keys = collect_link_entries(held.group->members);
    });
    state.group.run([&](State& held) {
        held.group.reset();
        held.pending.clear();
        held.joining.reset();
    });
    save_group_state(state);
    for (const std::string& key : keys)
        remove_peer(state, key);
}

void remember_joining(LinkState& state,
    std::string_view host_key,
    std::string_view host_name,
    std::string_view address,
    std::string_view group_name)
{
    const std::uint64_t now = unix_now_secs();
    state.group.run([&](State& held) {
        held.joining =
            Joining{std::string(host_key), std::string(host_name), std::string(address), std::string(group_name), now};
    });
    save_group_state(state);
}

void clear_joining(LinkState& state)
{
    state.group.run([&](State& held) {
        held.joining.reset();
    });
    save_group_state(state);
}

} // namespace core
