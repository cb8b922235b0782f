#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace core
{

/// Caps of the group records.
inline constexpr std::size_t max_group_members = 64;
inline constexpr std::size_t max_group_removed = 128;
inline constexpr std::size_t max_pending_requests = 64;
inline constexpr std::size_t max_denied_entries = 64;
/// group.json, peers.json and identity.json are read only up to this size.
inline constexpr std::uintmax_t max_link_file_size = 262144;

struct Member {
    std::string public_key;
    std::string name;
    std::uint64_t at = 0;
    friend bool operator==(const Member&, const Member&) = default;
};

/// A computer taken out of the Link, or one whose join request an admin denied.
struct Removed {
    std::string public_key;
    std::uint64_t at = 0;
    friend bool operator==(const Removed&, const Removed&) = default;
};

/// A join request waiting on this computer.
struct Request {
    std::string public_key;
    std::string name;
    std::string address;
    std::uint64_t at = 0;
    friend bool operator==(const Request&, const Request&) = default;
};

/// This computer's own request to join another computer's Link.
struct Joining {
    std::string host_public;
    std::string host_name;
    std::string address;
    std::string group_name;
    std::uint64_t at = 0;
    friend bool operator==(const Joining&, const Joining&) = default;
};

struct Group {
    std::string id;
    std::string name;
    std::uint64_t since = 0;
    std::vector<Member> members;
    std::vector<Removed> removed; ///< newest first
    friend bool operator==(const Group&, const Group&) = default;
};

/// What this computer knows about its Link; the content of group.json.
struct State {
    std::uint32_t version = 1;
    std::optional<Group> group;
    std::vector<Request> pending;
    std::vector<Removed> denied;
    std::optional<Joining> joining;
    friend bool operator==(const State&, const State&) = default;
};

/// Newest first by "at"; equal times keep their order.
void sort_removed_newest_first(std::vector<Removed>& removed);

/// What reading group.json gave: the state (the empty one on any problem) and whether a file was there but
/// could not be used.
struct GroupStateRead {
    State state;
    bool damaged = false;
};
/// Reads group.json; a missing file is the empty state, any other problem the empty state marked damaged (the
/// file left alone). Blocking.
[[nodiscard]] GroupStateRead read_group_state_file(const std::filesystem::path& path);
/// Reads group.json; any problem gives the empty state (nothing reported, the file left alone). Blocking.
[[nodiscard]] State read_group_state_json(const std::filesystem::path& path);
/// The pretty text of a state, as written to group.json.
[[nodiscard]] std::string group_state_to_json(const State& state);
/// Writes group.json atomically; the I/O error, or none. Blocking.
[[nodiscard]] std::error_code write_group_state_json(const State& state, const std::filesystem::path& path);

} // namespace core
