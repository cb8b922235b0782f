#include "core/crypto/spake2.h"

#include <algorithm>
#include <cstring>
#include <sodium.h>

namespace core::spake2
{

namespace
{

bool sodium_started()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

using Sha256 = std::array<std::uint8_t, crypto_hash_sha256_BYTES>;

Sha256 sha256(std::span<const std::uint8_t> data)
{
    Sha256 out{};
    crypto_hash_sha256(out.data(), data.data(), data.size());
    return out;
}

Sha256 hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, key.data(), key.size());
    crypto_auth_hmacsha256_update(&state, a.data(), a.size());
    crypto_auth_hmacsha256_update(&state, b.data(), b.size());
    Sha256 out{};
    crypto_auth_hmacsha256_final(&state, out.data());
    sodium_memzero(&state, sizeof state);
    return out;
}

std::span<const std::uint8_t> bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr Element from_hex(const char (&text)[65])
{
    Element out{};
    const auto value = [](char c) {
        return c <= '9' ? c - '0' : c - 'a' + 10;
    };
    for (std::size_t i = 0; i < 32; ++i)
        out[i] = static_cast<std::uint8_t>(value(text[2 * i]) * 16 + value(text[2 * i + 1]));
    return out;
}

// python-spake2's arbitrary_element(b"M") and arbitrary_element(b"N"); a test recomputes them from its source.
constexpr Element m_point = from_hex("15cfd18e385952982b6a8f8c7854963b58e34388c8e6dae891db756481a02312");
constexpr Element n_point = from_hex("f04f2e7eb734b2a8f8b472eaf9c3c632576ac64aea650b496a8a20ff00e583c3");

} // namespace

const Element& element_m()
{
    return m_point;
}

const Element& element_n()
{
    return n_point;
}

Scalar password_to_scalar(std::span<const std::uint8_t> password)
{
    // HKDF-SHA-256 with an empty salt (HashLen zero bytes), 48 bytes of output so the reduction is unbiased.
    const std::array<std::uint8_t, 32> salt{};
    Sha256 prk = hmac_sha256(salt, password, {});
    constexpr std::string_view info = "SPAKE2 pw";
    std::array<std::uint8_t, 64> okm{};
    std::vector<std::uint8_t> block(bytes_of(info).begin(), bytes_of(info).end());
    block.push_back(0x01);
    Sha256 t1 = hmac_sha256(prk, block, {});
    block.assign(t1.begin(), t1.end());
    block.insert(block.end(), info.begin(), info.end());
    block.push_back(0x02);
    Sha256 t2 = hmac_sha256(prk, block, {});
    // The 48 bytes are a big-endian number; libsodium reduces 64 little-endian bytes.
    for (std::size_t i = 0; i < 32; ++i)
        okm[47 - i] = t1[i];
    for (std::size_t i = 0; i < 16; ++i)
        okm[15 - i] = t2[i];
    Scalar scalar{};
    crypto_core_ed25519_scalar_reduce(scalar.data(), okm.data());
    sodium_memzero(okm.data(), okm.size());
    sodium_memzero(prk.data(), prk.size());
    sodium_memzero(t1.data(), t1.size());
    sodium_memzero(t2.data(), t2.size());
    sodium_memzero(block.data(), block.size());
    return scalar;
}

Spake2::Spake2(Side side, std::span<const std::uint8_t> password, std::string_view id_a, std::string_view id_b)
    : m_side(side)
    , m_password(password.begin(), password.end())
    , m_id_a(id_a)
    , m_id_b(id_b)
{
    if (sodium_started())
        m_password_scalar = password_to_scalar(password);
}

Spake2::~Spake2()
{
    sodium_memzero(m_password.data(), m_password.size());
    sodium_memzero(m_password_scalar.data(), m_password_scalar.size());
    sodium_memzero(m_secret.data(), m_secret.size());
}

std::optional<Message> Spake2::start(std::optional<Scalar> fixed_secret)
{
    if (m_started || !sodium_started())
        return std::nullopt;
    m_started = true;
    if (fixed_secret)
        m_secret = *fixed_secret;
    else
        crypto_core_ed25519_scalar_random(m_secret.data());
    Element base_part{};
    Element blinding{};
    const Element& blind_point = m_side == Side::A ? m_point : n_point;
    if (crypto_scalarmult_ed25519_base_noclamp(base_part.data(), m_secret.data()) != 0
        || crypto_scalarmult_ed25519_noclamp(blinding.data(), m_password_scalar.data(), blind_point.data()) != 0
        || crypto_core_ed25519_add(m_outbound.data(), base_part.data(), blinding.data()) != 0)
        return std::nullopt;
    Message message{};
    message[0] = m_side == Side::A ? 'A' : 'B';
    std::copy(m_outbound.begin(), m_outbound.end(), message.begin() + 1);
    return message;
}

std::optional<Key> Spake2::finish(std::span<const std::uint8_t> inbound)
{
    if (!m_started || m_finished)
        return std::nullopt;
    m_finished = true;
    const std::uint8_t other_marker = m_side == Side::A ? 'B' : 'A';
    if (inbound.size() != 33 || inbound[0] != other_marker)
        return std::nullopt;
    Element element{};
    std::copy(inbound.begin() + 1, inbound.end(), element.begin());
    // Only elements of the prime-order subgroup, never the neutral element or a low-order point.
    if (crypto_core_ed25519_is_valid_point(element.data()) != 1 || element == m_outbound)
        return std::nullopt;
    const Element& unblind_point = m_side == Side::A ? n_point : m_point;
    Element unblinding{};
    Element unblinded{};
    Element shared{};
    if (crypto_scalarmult_ed25519_noclamp(unblinding.data(), m_password_scalar.data(), unblind_point.data()) != 0
        || crypto_core_ed25519_sub(unblinded.data(), element.data(), unblinding.data()) != 0
        || crypto_scalarmult_ed25519_noclamp(shared.data(), m_secret.data(), unblinded.data()) != 0) {
        sodium_memzero(unblinded.data(), unblinded.size());
        return std::nullopt;
    }
    const Element& x_message = m_side == Side::A ? m_outbound : element;
    const Element& y_message = m_side == Side::A ? element : m_outbound;
    std::vector<std::uint8_t> transcript;
    transcript.reserve(6 * 32);
    for (const auto& part : {sha256(m_password), sha256(bytes_of(m_id_a)), sha256(bytes_of(m_id_b))})
        transcript.insert(transcript.end(), part.begin(), part.end());
    transcript.insert(transcript.end(), x_message.begin(), x_message.end());
    transcript.insert(transcript.end(), y_message.begin(), y_message.end());
    transcript.insert(transcript.end(), shared.begin(), shared.end());
    const Key key = sha256(transcript);
    sodium_memzero(transcript.data(), transcript.size());
    sodium_memzero(shared.data(), shared.size());
    sodium_memzero(unblinded.data(), unblinded.size());
    sodium_memzero(m_secret.data(), m_secret.size());
    return key;
}

} // namespace core::spake2
