#pragma once

#include "core/link/link_error.h"
#include "core/link/link_session.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace core
{

inline constexpr std::size_t max_peers = 64;

/// A computer this one has been paired or linked with.
struct Peer {
    std::string name;
    std::string public_key;
    std::string address;
    std::uint64_t added = 0;
    std::uint64_t last_link = 0;
    std::string kind;
    friend bool operator==(const Peer&, const Peer&) = default;
};

/// The content of peers.json: at most 64 peers with distinct keys, in the order they were first added.
struct PeerBook {
    std::uint32_t version = 1;
    std::vector<Peer> peers;
    friend bool operator==(const PeerBook&, const PeerBook&) = default;
};

[[nodiscard]] std::filesystem::path identity_json_path(const std::filesystem::path& data_folder);
[[nodiscard]] std::filesystem::path peers_json_path(const std::filesystem::path& data_folder);

/// The error of an identity.json that is there but cannot be read (no right, an I/O error).
[[nodiscard]] LinkError identity_unreadable_error();

/// Reads identity.json, or makes, saves (owner-only) and gives a new pair when there is no such file. A damaged
/// file gives Protocol "identity file is damaged"; one that cannot be read identity_unreadable_error(), and is
/// left alone; a failed save the I/O error. Blocking.
[[nodiscard]] LinkResult<Identity> load_or_create_identity(const std::filesystem::path& path);

/// Reads peers.json: a missing file is the empty book; anything unusable an error text. Blocking.
struct PeerBookResult {
    std::optional<PeerBook> value;
    std::string error;
};
[[nodiscard]] PeerBookResult load_peer_book(const std::filesystem::path& path);

[[nodiscard]] std::string peer_book_to_json(const PeerBook& book);
/// Writes peers.json atomically; the I/O error, or none. Blocking.
[[nodiscard]] std::error_code write_peer_book_json(const PeerBook& book, const std::filesystem::path& path);

/// Puts a peer into the book: name cleaned (dropped when empty), key checked, an existing key updated in place
/// (name; address and kind when given), otherwise appended while there are fewer than 64.
void merge_peer(PeerBook& book, Peer peer);

} // namespace core
