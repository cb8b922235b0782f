#include "core/link/password_exchange.h"

#include "core/crypto/password_hash.h"
#include "core/crypto/spake2.h"
#include "core/link/link_messages.h"
#include "core/text/hex_text.h"

#include <sodium.h>

namespace core
{

namespace
{

constexpr std::string_view label_joiner = "joiner";
constexpr std::string_view label_host = "host";

std::span<const std::uint8_t> text_bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

LinkStatus send_control_text(LinkSession& session, const std::string& message_text)
{
    return send_link_message(session, static_cast<std::uint8_t>(MessageKind::Control), text_bytes(message_text));
}

bool is_ascii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    }
    return true;
}

// Wipes the secrets of one exchange however it ends.
struct Secrets {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 32> own_tag{};
    std::array<std::uint8_t, 32> expected_tag{};
    std::vector<std::uint8_t> received_tag;
    ~Secrets()
    {
        sodium_memzero(key.data(), key.size());
        sodium_memzero(own_tag.data(), own_tag.size());
        sodium_memzero(expected_tag.data(), expected_tag.size());
        sodium_memzero(received_tag.data(), received_tag.size());
    }
};

} // namespace

LinkStatus password_exchange(LinkSession& session,
    PasswordRole role,
    std::span<const std::uint8_t> password,
    std::span<const std::uint8_t, 32> handshake_hash)
{
    const bool joiner = role == PasswordRole::Joiner;
    spake2::Spake2 pake(joiner ? spake2::Side::A : spake2::Side::B,
        password,
        spake2_identity_joiner,
        spake2_identity_host);
    const auto outbound = pake.start();
    if (!outbound)
        return link_protocol_error("bad password exchange");
    if (auto sent = send_control_text(session, write_pake_msg(hex_lower(*outbound))); !sent.ok())
        return sent;

    auto inbound_json = receive_control_message(session);
    if (!inbound_json.ok())
        return inbound_json.error();
    const auto m_text = read_pake_msg_json(inbound_json.value());
    if (!m_text)
        return link_protocol_error("unreadable message");
    const auto inbound = is_ascii(*m_text) ? hex_decode(*m_text) : std::nullopt;
    if (!inbound)
        return link_protocol_error("bad password exchange");
    const auto key = pake.finish(*inbound);
    if (!key)
        return link_protocol_error("bad password exchange");

    Secrets secrets;
    secrets.key = *key;
    const std::string_view own_label = joiner ? label_joiner : label_host;
    const std::string_view other_label = joiner ? label_host : label_joiner;
    secrets.own_tag = keyed_hash(secrets.key, text_bytes(own_label), handshake_hash);
    if (auto sent = send_control_text(session, write_proof(hex_lower(secrets.own_tag))); !sent.ok())
        return sent;

    auto proof_json = receive_control_message(session);
    if (!proof_json.ok())
        return proof_json.error();
    const auto tag_text = read_proof_json(proof_json.value());
    if (!tag_text)
        return link_protocol_error("unreadable message");
    if (auto decoded = is_ascii(*tag_text) ? hex_decode(*tag_text) : std::nullopt)
        secrets.received_tag = std::move(*decoded);
    secrets.expected_tag = keyed_hash(secrets.key, text_bytes(other_label), handshake_hash);
    if (!constant_time_equal(secrets.received_tag.data(),
            secrets.received_tag.size(),
            secrets.expected_tag.data(),
            secrets.expected_tag.size()))
        return LinkError::wrong_password();
    return LinkDone{};
}

PasswordLockout::PasswordLockout(MonotonicClock clock)
    : m_clock(std::move(clock))
{
}

bool PasswordLockout::note_wrong_password()
{
    std::lock_guard lock(m_mutex);
    if (m_unusable)
        return true;
    if (m_failures < UINT32_MAX)
        ++m_failures;
    if (m_failures <= allowed_failures)
        return false;
    try {
        m_locked_until = m_clock() + lock_duration;
    } catch (...) {
        // A record we can no longer trust refuses joins rather than letting guesses through.
        m_unusable = true;
    }
    return true;
}

bool PasswordLockout::password_locked_out()
{
    std::lock_guard lock(m_mutex);
    if (m_unusable)
        return true;
    if (!m_locked_until)
        return false;
    try {
        if (m_clock() >= *m_locked_until) {
            m_failures = 0;
            m_locked_until.reset();
            return false;
        }
    } catch (...) {
        m_unusable = true;
    }
    return true;
}

void PasswordLockout::clear()
{
    std::lock_guard lock(m_mutex);
    if (m_unusable)
        return;
    m_failures = 0;
    m_locked_until.reset();
}

} // namespace core
