#pragma once

#include "core/link/link_group.h"
#include "core/link/link_session.h"
#include "core/link/password_exchange.h"
#include "core/link/peer_book.h"
#include "core/store/config_save.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace core
{

/// A part of the shared Link state behind its own lock. An operation that fails (throws) while holding the lock
/// leaves the part unusable for the rest of the run: later operations on it do nothing.
template <class T>
class Guarded
{
public:
    explicit Guarded(T value = T{})
        : m_value(std::move(value))
    {
    }

    /// Runs `f(T&)` under the lock; false when the part is unusable or `f` failed (which makes it unusable).
    template <class F>
    bool run(F&& f)
    {
        std::lock_guard lock(m_mutex);
        if (m_unusable)
            return false;
        try {
            std::forward<F>(f)(m_value);
            return true;
        } catch (...) {
            m_unusable = true;
            return false;
        }
    }

private:
    std::mutex m_mutex;
    bool m_unusable = false;
    T m_value;
};

/// The state the Link service shares between the UI thread, the Link jobs and the Link server's threads. Each
/// part has its own lock; no operation holds two at once, and none is held across network I/O.
class LinkState
{
public:
    LinkState(Identity identity,
        std::string name,
        PeerBook book,
        std::optional<std::filesystem::path> peers_path,
        MonotonicClock clock);

    [[nodiscard]] const Identity& identity() const
    {
        return m_identity;
    }
    /// This computer's Link name, cleaned.
    [[nodiscard]] const std::string& name() const
    {
        return m_name;
    }
    [[nodiscard]] const std::optional<std::filesystem::path>& peers_path() const
    {
        return m_peers_path;
    }

    Guarded<PeerBook> peers;
    Guarded<std::optional<std::string>> link_password;
    Guarded<State> group;
    Guarded<std::optional<std::filesystem::path>> group_path;
    PasswordLockout lockout;
    /// The network records, the same shared configuration the UI thread saves to network.json.
    std::shared_ptr<SharedConfig> records = std::make_shared<SharedConfig>();
    /// The limits of every conversation this computer holds, served or started; set before the state is shared.
    LinkDeadlines deadlines;

private:
    Identity m_identity;
    std::string m_name;
    std::optional<std::filesystem::path> m_peers_path;
};

/// Makes the shared state: the name cleaned, no Link password, the empty group state, no lock-out.
[[nodiscard]] std::shared_ptr<LinkState> new_link_state(
    Identity identity,
    std::string_view name,
    PeerBook book,
    std::optional<std::filesystem::path> peers_path,
    MonotonicClock clock = [] {
        return std::chrono::steady_clock::now();
    });

/// Writes the book to peers.json under the peers lock when there is a path; a failed write is not reported.
void save_peer_book(LinkState& state);
/// Adds a computer (added now, never linked) or renames a known one (its address too when given); then saves.
void add_or_update_peer(LinkState& state, std::string_view name, std::string_view key, std::string_view address);
/// Notes a successful conversation: last link now, and the name, a known kind and a non-empty address; then saves.
void update_peer_contact(LinkState& state,
    std::string_view key,
    std::string_view address,
    std::string_view kind,
    std::string_view name);
/// Removes every peer with the key; then saves.
void remove_peer(LinkState& state, std::string_view key);
/// A copy of the book's peers; empty when the part is unusable.
[[nodiscard]] std::vector<Peer> list_peers(LinkState& state);
/// A copy of the peer with the key.
[[nodiscard]] std::optional<Peer> find_peer(LinkState& state, std::string_view key);

/// The Link password this computer holds as a host (a copy); none when unset or the part is unusable.
[[nodiscard]] std::optional<std::string> get_link_password(LinkState& state);
/// Replaces the Link password (none removes it); the old text is wiped.
void set_link_password(LinkState& state, std::optional<std::string> password);
/// Counts a wrong password; true when it starts or renews the lock-out.
[[nodiscard]] bool note_wrong_password(LinkState& state);
/// True while joining is locked out after wrong passwords.
[[nodiscard]] bool password_locked_out(LinkState& state);
/// After a successful exchange whose join request was recorded.
void clear_wrong_passwords(LinkState& state);

/// What start-up gets from the Link stores.
struct LinkStores {
    Identity identity;
    PeerBook book;
    std::optional<std::filesystem::path> peers_path;
    /// The sentence for the main window when a damaged file was replaced.
    std::optional<std::string> notice;
};

inline constexpr std::string_view identity_damaged_notice =
    "This computer's link key was damaged and has been replaced. Pair your computers again.";
inline constexpr std::string_view identity_unreadable_notice =
    "This computer's link key could not be read, so your other computers will not know this one until it can. "
    "The key file was left as it is.";
inline constexpr std::string_view peers_damaged_notice =
    "The list of approved computers was damaged. Pair your computers again.";

/// Loads or makes the identity and loads the peer book from the data folder, moving damaged files aside as
/// ".bad" (never over an older copy); without a data folder a key pair for this run only and an empty book. An
/// identity.json that cannot be read, or a damaged file that cannot be moved aside, is left alone: a key pair for
/// this run only, or a book that is not saved. The error only when no key pair can be made at all ("cannot
/// create a key"). Blocking.
[[nodiscard]] LinkResult<LinkStores> open_link_stores(const std::optional<std::filesystem::path>& data_folder);

/// The two sample computers of demo mode.
void add_demo_peers(PeerBook& book, std::uint64_t now);

} // namespace core
