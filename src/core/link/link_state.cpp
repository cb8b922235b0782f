#include "core/link/link_state.h"

#include "core/common/unix_time.h"
#include "core/link/link_text.h"
#include "core/store/damaged_file.h"
#include "core/system/this_pc_kind.h"
#include "core/text/peer_text.h"

#include <sodium.h>

namespace core
{

LinkState::LinkState(Identity identity,
    std::string name,
    PeerBook book,
    std::optional<std::filesystem::path> peers_path,
    MonotonicClock clock)
    : peers(std::move(book))
    , lockout(std::move(clock))
    , m_identity(std::move(identity))
    , m_name(std::move(name))
    , m_peers_path(std::move(peers_path))
{
}

std::shared_ptr<LinkState> new_link_state(Identity identity,
    std::string_view name,
    PeerBook book,
    std::optional<std::filesystem::path> peers_path,
    MonotonicClock clock)
{
    return std::make_shared<LinkState>(std::move(identity),
        clean_peer_text(name),
        std::move(book),
        std::move(peers_path),
        std::move(clock));
}

void save_peer_book(LinkState& state)
{
    if (!state.peers_path())
        return;
    // The file is written while the lock is held, so two writes never overlap.
    state.peers.run([&](PeerBook& book) {
        (void)write_peer_book_json(book, *state.peers_path());
    });
}

void add_or_update_peer(LinkState& state, std::string_view name, std::string_view key, std::string_view address)
{
    Peer peer{std::string(name), std::string(key), std::string(address), unix_now_secs(), 0, {}};
    state.peers.run([&](PeerBook& book) {
        merge_peer(book, std::move(peer));
    });
    save_peer_book(state);
}

void update_peer_contact(LinkState& state,
    std::string_view key,
    std::string_view address,
    std::string_view kind,
    std::string_view name)
{
    const std::string cleaned = clean_peer_text(name);
    const auto known_kind = known_computer_kind(kind);
    const std::uint64_t now = unix_now_secs();
    state.peers.run([&](PeerBook& book) {
        for (Peer& peer : book.peers) {
            if (peer.public_key != key)
                continue;
            peer.last_link = now;
            if (!cleaned.empty())
                peer.name = cleaned;
            if (known_kind)
                peer.kind = *known_kind;
            if (!address.empty())
                peer.address = std::string(address);
            return;
        }
    });
    save_peer_book(state);
}

void remove_peer(LinkState& state, std::string_view key)
{
    state.peers.run([&](PeerBook& book) {
        std::erase_if(book.peers, [&](const Peer& p) {
            return p.public_key == key;
        });
    });
    save_peer_book(state);
}

std::vector<Peer> list_peers(LinkState& state)
{
    std::vector<Peer> copy;
    if (!state.peers.run([&](PeerBook& book) {
            copy = book.peers;
        }))
        return {};
    return copy;
}

std::optional<Peer> find_peer(LinkState& state, std::string_view key)
{
    std::optional<Peer> found;
    state.peers.run([&](PeerBook& book) {
        for (const Peer& peer : book.peers) {
            if (peer.public_key == key) {
                found = peer;
                return;
            }
        }
    });
    return found;
}

std::optional<std::string> get_link_password(LinkState& state)
{
    std::optional<std::string> copy;
    state.link_password.run([&](std::optional<std::string>& password) {
        copy = password;
    });
    return copy;
}

void set_link_password(LinkState& state, std::optional<std::string> password)
{
    state.link_password.run([&](std::optional<std::string>& held) {
        if (held)
            sodium_memzero(held->data(), held->size());
        held = std::move(password);
    });
    if (password)
        sodium_memzero(password->data(), password->size());
}

bool note_wrong_password(LinkState& state)
{
    return state.lockout.note_wrong_password();
}

bool password_locked_out(LinkState& state)
{
    return state.lockout.password_locked_out();
}

void clear_wrong_passwords(LinkState& state)
{
    state.lockout.clear();
}

LinkResult<LinkStores> open_link_stores(const std::optional<std::filesystem::path>& data_folder)
{
    LinkStores stores;
    if (!data_folder) {
        auto identity = new_link_keypair();
        if (!identity.ok())
            return identity.error();
        stores.identity = identity.value();
        return stores;
    }
    const auto identity_path = identity_json_path(*data_folder);
    auto identity = load_or_create_identity(identity_path);
    if (!identity.ok()) {
        if (identity.error() == identity_unreadable_error()) {
            stores.notice = std::string(identity_unreadable_notice);
        } else {
            stores.notice = std::string(identity_damaged_notice);
            // Made anew only once the damaged file is safely aside; otherwise it stays for someone to rescue.
            if (identity.error() == link_protocol_error("identity file is damaged")
                && move_damaged_aside(identity_path))
                identity = load_or_create_identity(identity_path);
        }
        if (!identity.ok())
            identity = new_link_keypair(); // this run only
        if (!identity.ok())
            return identity.error();
    }
    stores.identity = identity.value();

    const auto peers_path = peers_json_path(*data_folder);
    auto book = load_peer_book(peers_path);
    if (book.value) {
        stores.book = std::move(*book.value);
        stores.peers_path = peers_path;
    } else {
        stores.notice = std::string(peers_damaged_notice);
        // A book that cannot be moved aside is not written over this run.
        if (move_damaged_aside(peers_path))
            stores.peers_path = peers_path;
    }
    return stores;
}

void add_demo_peers(PeerBook& book, std::uint64_t now)
{
    const auto before = [now](std::uint64_t seconds) {
        return now < seconds ? 0 : now - seconds;
    };
    std::string lounge;
    std::string office;
    for (int i = 0; i < 32; ++i) {
        lounge += "17";
        office += "15";
    }
    merge_peer(book, Peer{"Lounge Laptop", lounge, "192.168.1.23:47321", now, before(240), {}});
    merge_peer(book, Peer{"Office PC", office, "192.168.1.21:47321", now, before(7200), {}});
}

} // namespace core
