#include "core/link/link_group.h"

#include "core/link/link_text.h"
#include "core/store/atomic_file.h"
#include "core/store/json_record.h"
#include "core/text/peer_text.h"

#include <algorithm>

namespace core
{

namespace
{

void read_member_record(RecordReader& r, Member& m)
{
    r.text("public", m.public_key, Need::Required);
    r.text("name", m.name, Need::Required);
    r.number_u64("at", m.at);
}

void read_removed_record(RecordReader& r, Removed& m)
{
    r.text("public", m.public_key, Need::Required);
    r.number_u64("at", m.at);
}

void read_request(RecordReader& r, Request& m)
{
    r.text("public", m.public_key, Need::Required);
    r.text("name", m.name, Need::Required);
    r.text("address", m.address);
    r.number_u64("at", m.at);
}

void read_joining(RecordReader& r, Joining& m)
{
    r.text("host_public", m.host_public, Need::Required);
    r.text("host_name", m.host_name, Need::Required);
    r.text("address", m.address, Need::Required);
    r.text("group_name", m.group_name, Need::Required);
    r.number_u64("at", m.at);
}

// A list field of records: missing gives an empty list; anything but a list (null included) is a fault.
template <class Item, class ReadItem>
void read_record_list(RecordReader& r, std::string_view key, std::vector<Item>& out, ReadItem read_item)
{
    const JsonNode* node = r.field(key);
    if (!node)
        return;
    if (node->kind != JsonKind::List) {
        r.fail(std::string(key) + ": " + RecordReader::kind_fault(*node, "a list"));
        return;
    }
    for (const JsonNode& element : node->items) {
        Item item{};
        if (auto fault = RecordReader::read_record_value(element, item, read_item); !fault.empty()) {
            r.fail(std::move(fault));
            return;
        }
        out.push_back(std::move(item));
    }
}

// A record field that may also be null.
template <class Item, class ReadItem>
void read_nullable(RecordReader& r, std::string_view key, std::optional<Item>& out, ReadItem read_item)
{
    const JsonNode* node = r.field(key);
    if (!node || node->kind == JsonKind::Null)
        return;
    Item item{};
    if (auto fault = RecordReader::read_record_value(*node, item, read_item); !fault.empty()) {
        r.fail(std::move(fault));
        return;
    }
    out = std::move(item);
}

void read_group_record(RecordReader& r, Group& g)
{
    r.text("id", g.id, Need::Required);
    r.text("name", g.name, Need::Required);
    r.number_u64("since", g.since);
    read_record_list(r, "members", g.members, read_member_record);
    read_record_list(r, "removed", g.removed, read_removed_record);
}

void read_state(RecordReader& r, State& s)
{
    r.number_u32("version", s.version, Need::Required);
    read_nullable(r, "group", s.group, read_group_record);
    read_record_list(r, "pending", s.pending, read_request);
    read_record_list(r, "denied", s.denied, read_removed_record);
    read_nullable(r, "joining", s.joining, read_joining);
}

// Drops what cannot be used and cuts the lists to their caps.
void clean_state(State& state)
{
    if (state.group) {
        Group& group = *state.group;
        group.name = clean_peer_text(group.name);
        std::vector<Member> members;
        for (auto& member : group.members) {
            member.name = clean_peer_text(member.name);
            if (is_key_text(member.public_key) && !member.name.empty() && members.size() < max_group_members)
                members.push_back(std::move(member));
        }
        group.members = std::move(members);
        std::erase_if(group.removed, [](const Removed& r) {
            return !is_key_text(r.public_key);
        });
        sort_removed_newest_first(group.removed);
        if (group.removed.size() > max_group_removed)
            group.removed.resize(max_group_removed);
        if (group.id.empty() || group.id.size() > 32 || group.name.empty())
            state.group.reset();
    }
    std::vector<Request> pending;
    for (auto& request : state.pending) {
        if (!is_key_text(request.public_key) || pending.size() >= max_pending_requests)
            continue;
        request.name = clean_peer_text(request.name);
        request.address = clean_peer_address(request.address);
        pending.push_back(std::move(request));
    }
    state.pending = std::move(pending);
    std::erase_if(state.denied, [](const Removed& r) {
        return !is_key_text(r.public_key);
    });
    if (state.denied.size() > max_denied_entries)
        state.denied.resize(max_denied_entries);
    if (state.joining) {
        Joining& joining = *state.joining;
        joining.host_name = clean_peer_text(joining.host_name);
        joining.group_name = clean_peer_text(joining.group_name);
        joining.address = clean_peer_address(joining.address);
        if (!is_key_text(joining.host_public))
            state.joining.reset();
    }
}

void write_removed_list(PrettyWriter& w, std::string_view key, const std::vector<Removed>& list)
{
    w.key(key);
    w.begin_list();
    for (const auto& entry : list) {
        w.begin_object();
        w.text_field("public", entry.public_key);
        w.number_field("at", entry.at);
        w.end_object();
    }
    w.end_list();
}

void write_state(PrettyWriter& w, const State& s)
{
    w.number_field("version", s.version);
    w.key("group");
    if (s.group) {
        const Group& g = *s.group;
        w.begin_object();
        w.text_field("id", g.id);
        w.text_field("name", g.name);
        w.number_field("since", g.since);
        w.key("members");
        w.begin_list();
        for (const auto& m : g.members) {
            w.begin_object();
            w.text_field("public", m.public_key);
            w.text_field("name", m.name);
            w.number_field("at", m.at);
            w.end_object();
        }
        w.end_list();
        write_removed_list(w, "removed", g.removed);
        w.end_object();
    } else {
        w.write_null();
    }
    w.key("pending");
    w.begin_list();
    for (const auto& r : s.pending) {
        w.begin_object();
        w.text_field("public", r.public_key);
        w.text_field("name", r.name);
        w.text_field("address", r.address);
        w.number_field("at", r.at);
        w.end_object();
    }
    w.end_list();
    write_removed_list(w, "denied", s.denied);
    w.key("joining");
    if (s.joining) {
        const Joining& j = *s.joining;
        w.begin_object();
        w.text_field("host_public", j.host_public);
        w.text_field("host_name", j.host_name);
        w.text_field("address", j.address);
        w.text_field("group_name", j.group_name);
        w.number_field("at", j.at);
        w.end_object();
    } else {
        w.write_null();
    }
}

} // namespace

void sort_removed_newest_first(std::vector<Removed>& removed)
{
    std::stable_sort(removed.begin(), removed.end(), [](const Removed& a, const Removed& b) {
        return a.at > b.at;
    });
}

GroupStateRead read_group_state_file(const std::filesystem::path& path)
{
    const SmallFile file = read_small_file(path, max_link_file_size);
    if (!file.bytes)
        return {{}, file.too_large || file.error != std::errc::no_such_file_or_directory};
    auto state = read_record<State>(*file.bytes, read_state);
    if (!state.value || state.value->version != 1)
        return {{}, true};
    clean_state(*state.value);
    return {std::move(*state.value), false};
}

State read_group_state_json(const std::filesystem::path& path)
{
    return read_group_state_file(path).state;
}

std::string group_state_to_json(const State& state)
{
    return write_record(state, write_state);
}

std::error_code write_group_state_json(const State& state, const std::filesystem::path& path)
{
    return write_file_atomically(path, group_state_to_json(state));
}

} // namespace core
