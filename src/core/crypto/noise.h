#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Noise_XX_25519_ChaChaPoly_BLAKE2s as the Noise Protocol Framework (revision 34) defines it.
namespace core::noise
{

inline constexpr std::string_view protocol_name = "Noise_XX_25519_ChaChaPoly_BLAKE2s";
inline constexpr std::size_t dh_len = 32;
inline constexpr std::size_t hash_len = 32;
inline constexpr std::size_t tag_len = 16;
inline constexpr std::size_t max_message_len = 65535;

using Key = std::array<std::uint8_t, 32>;
using Bytes = std::vector<std::uint8_t>;

/// An X25519 key pair; the private half is wiped when the pair goes.
struct KeyPair {
    Key private_key{};
    Key public_key{};
    ~KeyPair();
    KeyPair() = default;
    KeyPair(const KeyPair&) = default;
    KeyPair& operator=(const KeyPair&) = default;
};

/// A fresh pair from the system's random source; none when the library cannot be used.
[[nodiscard]] std::optional<KeyPair> generate_keypair();
/// The pair for a given private key; none when the key gives no usable public key.
[[nodiscard]] std::optional<KeyPair> keypair_from_private(const Key& private_key);

/// BLAKE2s-256 of `data`.
[[nodiscard]] Key hash(std::span<const std::uint8_t> data);
/// HMAC-BLAKE2s with the 64-byte block of BLAKE2s.
[[nodiscard]] Key hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

/// One direction's key and nonce.
class CipherState
{
public:
    CipherState() = default;
    ~CipherState();
    CipherState(const CipherState&) = default;
    CipherState& operator=(const CipherState&) = default;

    void initialize_key(const Key& key);
    [[nodiscard]] bool has_key() const
    {
        return m_has_key;
    }
    [[nodiscard]] std::uint64_t nonce() const
    {
        return m_nonce;
    }
    void set_nonce(std::uint64_t nonce)
    {
        m_nonce = nonce;
    }

    /// Appends the ciphertext (or the plaintext while there is no key) to `out`; false when the nonce ran out.
    [[nodiscard]] bool
    encrypt_with_ad(std::span<const std::uint8_t> ad, std::span<const std::uint8_t> plaintext, Bytes& out);
    /// Appends the plaintext to `out`; false when the tag does not verify (the nonce then stays).
    [[nodiscard]] bool
    decrypt_with_ad(std::span<const std::uint8_t> ad, std::span<const std::uint8_t> ciphertext, Bytes& out);

private:
    Key m_key{};
    bool m_has_key = false;
    std::uint64_t m_nonce = 0;
};

class SymmetricState
{
public:
    void initialize(std::string_view name);
    void mix_key(std::span<const std::uint8_t> input_key_material);
    void mix_hash(std::span<const std::uint8_t> data);
    [[nodiscard]] bool encrypt_and_hash(std::span<const std::uint8_t> plaintext, Bytes& out);
    [[nodiscard]] bool decrypt_and_hash(std::span<const std::uint8_t> ciphertext, Bytes& out);
    /// The two transport cipher states: initiator-to-responder first.
    [[nodiscard]] std::pair<CipherState, CipherState> split() const;
    [[nodiscard]] const Key& handshake_hash() const
    {
        return m_h;
    }
    [[nodiscard]] bool has_key() const
    {
        return m_cipher.has_key();
    }
    ~SymmetricState();

private:
    CipherState m_cipher;
    Key m_ck{};
    Key m_h{};
};

/// The send and receive states after the handshake.
struct TransportState {
    CipherState send;
    CipherState receive;
};

/// The XX handshake (-> e; <- e, ee, s, es; -> s, se).
class HandshakeState
{
public:
    /// `fixed_ephemeral` is for known-answer tests only; production passes none and a fresh key is drawn.
    HandshakeState(bool initiator,
        const KeyPair& static_keys,
        std::span<const std::uint8_t> prologue = {},
        std::optional<Key> fixed_ephemeral = std::nullopt);

    /// Appends the next handshake message carrying `payload` to `out`; false when it is not this side's turn
    /// or a step fails.
    [[nodiscard]] bool write_message(std::span<const std::uint8_t> payload, Bytes& out);
    /// Reads the next message of the other side and appends its payload to `payload`; false on any failure.
    [[nodiscard]] bool read_message(std::span<const std::uint8_t> message, Bytes& payload);

    [[nodiscard]] bool is_finished() const
    {
        return m_step >= 3;
    }
    [[nodiscard]] const std::optional<Key>& remote_static() const
    {
        return m_rs;
    }
    [[nodiscard]] const Key& handshake_hash() const
    {
        return m_symmetric.handshake_hash();
    }
    /// The transport state of this side; none before the handshake is finished.
    [[nodiscard]] std::optional<TransportState> into_transport() const;

private:
    [[nodiscard]] bool dh_mix(const Key& private_key, const Key& public_key);
    [[nodiscard]] bool my_turn_to_write() const;

    bool m_initiator;
    bool m_failed = false;
    int m_step = 0;
    SymmetricState m_symmetric;
    KeyPair m_s;
    std::optional<KeyPair> m_e;
    std::optional<Key> m_fixed_ephemeral;
    std::optional<Key> m_rs;
    std::optional<Key> m_re;
};

} // namespace core::noise
