#include "core/link/peer_book.h"

#include "core/link/link_group.h"
#include "core/link/link_text.h"
#include "core/store/atomic_file.h"
#include "core/store/json_record.h"
#include "core/system/this_pc_kind.h"
#include "core/text/hex_text.h"
#include "core/text/peer_text.h"

#include <sodium.h>

namespace core
{

namespace
{

struct IdentityFile {
    std::uint32_t version = 0;
    std::string private_hex;
    std::string public_hex;
    ~IdentityFile()
    {
        sodium_memzero(private_hex.data(), private_hex.size());
    }
};

constexpr std::array<std::string_view, 3> identity_keys = {"version", "private", "public"};
constexpr std::array<std::string_view, 2> book_keys = {"version", "peers"};
constexpr std::array<std::string_view, 6> peer_keys = {"name", "public", "address", "added", "last_link", "kind"};

void read_identity(RecordReader& r, IdentityFile& f)
{
    r.number_u32("version", f.version, Need::Required);
    r.text("private", f.private_hex, Need::Required);
    r.text("public", f.public_hex, Need::Required);
}

void read_peer(RecordReader& r, Peer& p)
{
    r.text("name", p.name, Need::Required);
    r.text("public", p.public_key, Need::Required);
    r.text("address", p.address);
    r.number_u64("added", p.added);
    r.number_u64("last_link", p.last_link);
    r.text("kind", p.kind);
}

void read_book(RecordReader& r, PeerBook& b)
{
    r.number_u32("version", b.version, Need::Required);
    const JsonNode* list = r.field("peers");
    if (!list)
        return;
    if (list->kind != JsonKind::List) {
        r.fail("peers: " + RecordReader::kind_fault(*list, "a list"));
        return;
    }
    for (const JsonNode& element : list->items) {
        JsonNode scratch;
        const JsonNode* object = record_object(element, peer_keys, 0, scratch);
        if (!object) {
            r.fail("peers: a list with too many values");
            return;
        }
        Peer peer;
        if (auto fault = RecordReader::read_record_value(*object, peer, read_peer); !fault.empty()) {
            r.fail("peers: " + fault);
            return;
        }
        b.peers.push_back(std::move(peer));
    }
}

template <class Record, class ReadFields>
Result<Record>
read_list_or_object(std::string_view text, std::span<const std::string_view> keys, ReadFields read_fields)
{
    auto tree = parse_json_strict(text);
    if (!tree.value)
        return {std::nullopt, std::move(tree.error)};
    JsonNode scratch;
    const JsonNode* object = record_object(*tree.value, keys, 0, scratch);
    if (!object)
        return {std::nullopt, "a list with too many values"};
    Record record{};
    if (auto fault = RecordReader::read_record_value(*object, record, read_fields); !fault.empty())
        return {std::nullopt, std::move(fault)};
    return {std::move(record), {}};
}

std::optional<std::array<std::uint8_t, 32>> key_half(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return std::nullopt;
    }
    auto bytes = hex_decode(text);
    if (!bytes || bytes->size() != 32)
        return std::nullopt;
    std::array<std::uint8_t, 32> key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    sodium_memzero(bytes->data(), bytes->size());
    return key;
}

std::string identity_to_json(const Identity& identity)
{
    PrettyWriter w;
    w.begin_object();
    w.number_field("version", 1);
    std::string private_hex = hex_lower(identity.private_key);
    w.text_field("private", private_hex);
    sodium_memzero(private_hex.data(), private_hex.size());
    w.text_field("public", hex_lower(identity.public_key));
    w.end_object();
    return w.take();
}

} // namespace

std::filesystem::path identity_json_path(const std::filesystem::path& data_folder)
{
    return data_folder / "identity.json";
}

std::filesystem::path peers_json_path(const std::filesystem::path& data_folder)
{
    return data_folder / "peers.json";
}

LinkError identity_unreadable_error()
{
    return LinkError::network("identity file cannot be read");
}

LinkResult<Identity> load_or_create_identity(const std::filesystem::path& path)
{
    const SmallFile file = read_small_file(path, max_link_file_size);
    // Only a file that is not there is made anew; any other read error leaves the key where it is.
    if (!file.bytes && !file.too_large && file.error != std::errc::no_such_file_or_directory)
        return identity_unreadable_error();
    if (!file.bytes && !file.too_large) {
        auto identity = new_link_keypair();
        if (!identity.ok())
            return identity;
        std::string text = identity_to_json(identity.value());
        // The private key: owner-only, created exclusively.
        const auto error = write_file_atomically(path, text, FileAccess::OwnerOnly);
        sodium_memzero(text.data(), text.size());
        if (error)
            return link_error_from_io(error);
        return identity;
    }
    const LinkError damaged = link_protocol_error("identity file is damaged");
    if (!file.bytes)
        return damaged;
    std::string bytes = *file.bytes;
    auto parsed = read_list_or_object<IdentityFile>(bytes, identity_keys, read_identity);
    sodium_memzero(bytes.data(), bytes.size());
    if (!parsed.value || parsed.value->version != 1)
        return damaged;
    const auto private_key = key_half(parsed.value->private_hex);
    const auto public_key = key_half(parsed.value->public_hex);
    if (!private_key || !public_key)
        return damaged;
    Identity identity;
    identity.private_key = *private_key;
    identity.public_key = *public_key;
    return identity;
}

PeerBookResult load_peer_book(const std::filesystem::path& path)
{
    std::error_code status_error;
    if (!std::filesystem::exists(path, status_error) && !status_error)
        return {PeerBook{}, {}};
    const SmallFile file = read_small_file(path, max_link_file_size);
    if (file.too_large)
        return {std::nullopt, "file is too large"};
    if (!file.bytes)
        return {std::nullopt, file.error.message()};
    auto parsed = read_list_or_object<PeerBook>(*file.bytes, book_keys, read_book);
    if (!parsed.value)
        return {std::nullopt, parsed.error};
    if (parsed.value->version != 1)
        return {std::nullopt, "unknown version"};
    PeerBook book;
    for (Peer& peer : parsed.value->peers) {
        peer.address = clean_peer_address(peer.address);
        peer.kind = known_computer_kind(peer.kind).value_or(std::string());
        merge_peer(book, std::move(peer));
    }
    return {std::move(book), {}};
}

std::string peer_book_to_json(const PeerBook& book)
{
    return write_record(book, [](PrettyWriter& w, const PeerBook& b) {
        w.number_field("version", b.version);
        w.key("peers");
        w.begin_list();
        for (const Peer& p : b.peers) {
            w.begin_object();
            w.text_field("name", p.name);
            w.text_field("public", p.public_key);
            w.text_field("address", p.address);
            w.number_field("added", p.added);
            w.number_field("last_link", p.last_link);
            w.text_field("kind", p.kind);
            w.end_object();
        }
        w.end_list();
    });
}

std::error_code write_peer_book_json(const PeerBook& book, const std::filesystem::path& path)
{
    return write_file_atomically(path, peer_book_to_json(book));
}

void merge_peer(PeerBook& book, Peer peer)
{
    peer.name = clean_peer_text(peer.name);
    if (peer.name.empty() || !is_key_text(peer.public_key))
        return;
    for (Peer& known : book.peers) {
        if (known.public_key != peer.public_key)
            continue;
        known.name = std::move(peer.name);
        if (!peer.address.empty())
            known.address = std::move(peer.address);
        if (!peer.kind.empty())
            known.kind = std::move(peer.kind);
        return;
    }
    if (book.peers.size() < max_peers)
        book.peers.push_back(std::move(peer));
}

} // namespace core
