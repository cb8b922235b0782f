#pragma once

#include "core/link/link_error.h"
#include "core/link/link_session.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>

namespace core
{

/// The side a computer plays in the password exchange: the joiner connects, the host holds the Link.
enum class PasswordRole { Joiner, Host };

inline constexpr std::string_view spake2_identity_joiner = "zorvik-network-manager joiner";
inline constexpr std::string_view spake2_identity_host = "zorvik-network-manager host";

/// Proves to the other side, inside an established session, that both hold the same password, without sending
/// it: SPAKE2 (joiner A, host B) and a key confirmation bound to the session's handshake hash. Wrong password
/// gives WrongPassword; a malformed exchange Protocol "bad password exchange". Blocking; touches no shared state.
[[nodiscard]] LinkStatus password_exchange(LinkSession& session,
    PasswordRole role,
    std::span<const std::uint8_t> password,
    std::span<const std::uint8_t, 32> handshake_hash);

/// A monotonic clock that tests can replace.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

/// The wrong-password count and the lock-out it starts: from the 5th wrong password joining pauses for 300 s.
/// Thread-safe; each call holds the lock for a few instructions only. Once the record cannot be trusted (the
/// clock failed mid-update) both questions answer true.
class PasswordLockout
{
public:
    static constexpr std::uint32_t allowed_failures = 4;
    static constexpr std::chrono::seconds lock_duration{300};

    explicit PasswordLockout(MonotonicClock clock = [] {
        return std::chrono::steady_clock::now();
    });

    /// Counts one wrong password; true when it starts or renews a lock-out.
    [[nodiscard]] bool note_wrong_password();
    /// True while a lock-out runs; an expired one is cleared (count back to 0) by this call.
    [[nodiscard]] bool password_locked_out();
    /// After a join request was recorded: count 0, no lock-out.
    void clear();

private:
    MonotonicClock m_clock;
    std::mutex m_mutex;
    bool m_unusable = false;
    std::uint32_t m_failures = 0;
    std::optional<std::chrono::steady_clock::time_point> m_locked_until;
};

} // namespace core
