#include "core/link/link_roster.h"

#include "core/common/unix_time.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_session.h"
#include "core/link/link_state.h"
#include "core/link/link_text.h"
#include "core/store/json_record.h"
#include "core/text/hex_text.h"
#include "core/text/peer_text.h"

#include <algorithm>
#include <array>

namespace core
{

namespace
{

bool read_member(const JsonNode& node, Member& out)
{
    JsonNode scratch;
    const JsonNode* object = record_object(node, {"public", "name", "at"}, 2, scratch);
    if (!object)
        return false;
    RecordReader r(*object);
    r.text("public", out.public_key, Need::Required);
    r.text("name", out.name, Need::Required);
    r.number_u64("at", out.at);
    return r.ok();
}

bool read_removed(const JsonNode& node, Removed& out)
{
    JsonNode scratch;
    const JsonNode* object = record_object(node, {"public", "at"}, 1, scratch);
    if (!object)
        return false;
    RecordReader r(*object);
    r.text("public", out.public_key, Need::Required);
    r.number_u64("at", out.at);
    return r.ok();
}

template <class Item, class Read>
bool read_items(const JsonNode* node, std::vector<Item>& out, Read read)
{
    if (!node)
        return true;
    if (node->kind != JsonKind::List)
        return false;
    for (const JsonNode& element : node->items) {
        Item item;
        if (!read(element, item))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

void write_u64(std::string& out, std::uint64_t value)
{
    out += std::to_string(value);
}

std::string own_key_text(LinkState& state)
{
    return hex_lower(state.identity().public_key);
}

bool group_has_removed(const Group& group, std::string_view key, std::uint64_t at_or_after)
{
    return std::any_of(group.removed.begin(), group.removed.end(), [&](const Removed& r) {
        return r.public_key == key && r.at >= at_or_after;
    });
}

} // namespace

Roster build_own_roster(LinkState& state)
{
    Roster roster;
    const std::string mine = own_key_text(state);
    state.group.run([&](State& held) {
        if (!held.group)
            return;
        const Group& group = *held.group;
        roster.id = group.id;
        roster.name = group.name;
        roster.members = group.members;
        roster.members.push_back(Member{mine, clean_peer_text(state.name()), group.since});
        roster.removed = group.removed;
    });
    return roster;
}

std::string roster_to_json(const Roster& roster)
{
    std::string out;
    out.reserve(128);
    out += "{\"id\":";
    append_json_string(out, roster.id);
    out += ",\"name\":";
    append_json_string(out, roster.name);
    out += ",\"members\":[";
    for (std::size_t i = 0; i < roster.members.size(); ++i) {
        const Member& m = roster.members[i];
        out += i ? ",{\"public\":" : "{\"public\":";
        append_json_string(out, m.public_key);
        out += ",\"name\":";
        append_json_string(out, m.name);
        out += ",\"at\":";
        write_u64(out, m.at);
        out += '}';
    }
    out += "],\"removed\":[";
    for (std::size_t i = 0; i < roster.removed.size(); ++i) {
        const Removed& r = roster.removed[i];
        out += i ? ",{\"public\":" : "{\"public\":";
        append_json_string(out, r.public_key);
        out += ",\"at\":";
        write_u64(out, r.at);
        out += '}';
    }
    out += "]}";
    return out;
}

std::optional<Roster> roster_from_json(std::string_view text)
{
    auto tree = parse_json_strict(text);
    if (!tree.value)
        return std::nullopt;
    JsonNode scratch;
    const JsonNode* object = record_object(*tree.value, {"id", "name", "members", "removed"}, 2, scratch);
    if (!object)
        return std::nullopt;
    Roster roster;
    RecordReader r(*object);
    r.text("id", roster.id, Need::Required);
    r.text("name", roster.name, Need::Required);
    const JsonNode* members = r.field("members");
    const JsonNode* removed = r.field("removed");
    if (!r.ok())
        return std::nullopt;
    if (!read_items(members, roster.members, read_member) || !read_items(removed, roster.removed, read_removed))
        return std::nullopt;
    return roster;
}

LinkStatus send_roster(LinkSession& session, const Roster& roster)
{
    const std::string text = roster_to_json(roster);
    if (text.size() > roster_limit)
        return link_protocol_error("list is too large");
    return send_chunks(session,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

LinkResult<Roster> receive_roster(LinkSession& session)
{
    auto bytes = receive_chunks(session, roster_limit);
    if (!bytes.ok())
        return bytes.error();
    const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    auto roster = roster_from_json(text);
    if (!roster)
        return link_protocol_error("unreadable list");
    return std::move(*roster);
}

LinkStatus exchange_rosters(LinkSession& session, LinkState& state, const LinkNotifier& notifier, bool may_create)
{
    if (auto sent = send_roster(session, build_own_roster(state)); !sent.ok())
        return sent;
    auto received = receive_roster(session);
    if (!received.ok())
        return received.error();
    if (apply_roster(state, received.value(), hex_lower(session.peer_key), may_create, notifier))
        notifier.changed();
    return LinkDone{};
}

void trim_to_latest_128(Group& group)
{
    sort_removed_newest_first(group.removed);
    if (group.removed.size() > max_group_removed)
        group.removed.resize(max_group_removed);
}

RosterMergeResult merge_roster_into_group(State& held,
    std::string_view mine,
    const Roster& roster,
    bool may_create,
    std::uint64_t now,
    bool may_add_members)
{
    RosterMergeResult result;
    std::string id;
    for (char c : roster.id) {
        if (id.size() == 32)
            break;
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            id.push_back(c);
    }
    const std::string name = clean_peer_text(roster.name);
    if (id.empty() || id != roster.id || name.empty())
        return result;
    bool created = false;
    if (!held.group) {
        if (!may_create)
            return result;
        held.group = Group{roster.id, name, now, {}, {}};
        held.joining.reset();
        created = true;
    }
    Group& group = *held.group;
    if (group.id != roster.id)
        return result;
    const Group before = group;
    group.name = name;

    bool removed_me = false;
    const std::size_t removed_count = std::min(roster.removed.size(), roster_removed_looked_at);
    for (std::size_t i = 0; i < removed_count; ++i) {
        const Removed& entry = roster.removed[i];
        if (!is_key_text(entry.public_key))
            continue;
        if (entry.public_key == mine) {
            // Saturating: a removal time near the top of the range still counts as recent.
            const std::uint64_t shifted =
                entry.at > UINT64_MAX - removal_grace_secs ? UINT64_MAX : entry.at + removal_grace_secs;
            if (shifted >= group.since)
                removed_me = true;
            continue;
        }
        auto found = std::find_if(group.removed.begin(), group.removed.end(), [&](const Removed& r) {
            return r.public_key == entry.public_key;
        });
        if (found != group.removed.end())
            found->at = std::max(found->at, entry.at);
        else
            group.removed.push_back(entry);
    }

    const std::size_t member_count = std::min(roster.members.size(), roster_members_looked_at);
    for (std::size_t i = 0; i < member_count; ++i) {
        const Member& entry = roster.members[i];
        std::string cleaned = clean_peer_text(entry.name);
        if (!is_key_text(entry.public_key) || entry.public_key == mine || cleaned.empty())
            continue;
        if (group_has_removed(group, entry.public_key, entry.at))
            continue;
        std::erase_if(group.removed, [&](const Removed& r) {
            return r.public_key == entry.public_key;
        });
        auto found = std::find_if(group.members.begin(), group.members.end(), [&](const Member& m) {
            return m.public_key == entry.public_key;
        });
        if (found != group.members.end()) {
            if (entry.at < found->at)
                continue;
            found->name = std::move(cleaned);
            found->at = entry.at;
        } else if (!may_add_members) {
            continue;
        } else if (group.members.size() < max_group_members) {
            group.members.push_back(Member{entry.public_key, std::move(cleaned), entry.at});
        } else {
            result.left_out.push_back(std::move(cleaned));
        }
    }

    std::erase_if(group.members, [&](const Member& m) {
        return group_has_removed(group, m.public_key, m.at);
    });
    trim_to_latest_128(group);

    result.merged_members = group.members;
    for (const Removed& r : group.removed)
        result.removed_keys.push_back(r.public_key);
    result.removed_me = removed_me;
    result.group_changed = removed_me || created || group != before;
    if (removed_me) {
        held.group.reset();
        held.pending.clear();
    }
    return result;
}

bool roster_may_add_members(const State& held, std::string_view sender, bool may_create)
{
    if (!held.group)
        return may_create;
    return std::any_of(held.group->members.begin(), held.group->members.end(), [&](const Member& m) {
        return m.public_key == sender;
    });
}

bool roster_full_without(const Roster& roster, std::string_view key, std::string_view sender)
{
    std::size_t others = 0;
    for (const Member& member : roster.members) {
        if (member.public_key == key)
            return false;
        if (member.public_key != sender)
            ++others;
    }
    return others >= max_group_members;
}

std::string link_full_notice(const std::vector<std::string>& names)
{
    const std::string who =
        names.size() == 1 ? names.front() + " was" : std::to_string(names.size()) + " computers were";
    return "This computer's Link is full (" + std::to_string(max_group_members) + " computers), so " + who
        + " not added. Remove computers that are gone on the Link page.";
}

bool apply_roster(LinkState& state,
    const Roster& roster,
    std::string_view sender,
    bool may_create,
    const LinkNotifier& notifier)
{
    const std::string mine = own_key_text(state);
    const std::uint64_t now = unix_now_secs();
    RosterMergeResult result;
    if (!state.group.run([&](State& held) {
            const bool may_add = roster_may_add_members(held, sender, may_create);
            result = merge_roster_into_group(held, mine, roster, may_create, now, may_add);
        }))
        return false;
    if (result.removed_me) {
        const std::string link_name = clean_peer_text(roster.name);
        for (const Member& member : roster.members) {
            if (member.public_key != mine)
                remove_peer(state, member.public_key);
        }
        notifier.notice("This computer was removed from Link: " + link_name + ".");
    } else {
        for (const std::string& key : result.removed_keys) {
            if (find_peer(state, key))
                remove_peer(state, key);
        }
        std::vector<std::string> left_out = std::move(result.left_out);
        for (const Member& member : result.merged_members) {
            if (find_peer(state, member.public_key))
                continue;
            add_or_update_peer(state, member.name, member.public_key, "");
            if (!find_peer(state, member.public_key))
                left_out.push_back(member.name); // the peer book is full
        }
        if (!left_out.empty())
            notifier.notice(link_full_notice(left_out));
    }
    save_group_state(state);
    return result.group_changed;
}

} // namespace core
