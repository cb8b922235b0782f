#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// SPAKE2 over the Ed25519 group with SHA-256, in the form that python-spake2 (0.8) speaks: messages are a side
// byte ("A" or "B") and a 32-byte group element; M and N are that library's "arbitrary elements" for the
// seeds "M" and "N"; the password scalar is HKDF-SHA-256 (info "SPAKE2 pw", 48 bytes) reduced mod L; the key is
// SHA-256(SHA-256(pw) | SHA-256(idA) | SHA-256(idB) | X* | Y* | K).
namespace core::spake2
{

enum class Side { A, B };

using Element = std::array<std::uint8_t, 32>;
using Scalar = std::array<std::uint8_t, 32>;
using Key = std::array<std::uint8_t, 32>;
using Message = std::array<std::uint8_t, 33>;

/// The blinding elements M and N (compressed Edwards points).
[[nodiscard]] const Element& element_m();
[[nodiscard]] const Element& element_n();

/// The password's scalar, little-endian and reduced mod L.
[[nodiscard]] Scalar password_to_scalar(std::span<const std::uint8_t> password);

/// One side of one exchange. Secrets are wiped when it goes; it may start and finish once.
class Spake2
{
public:
    Spake2(Side side, std::span<const std::uint8_t> password, std::string_view id_a, std::string_view id_b);
    ~Spake2();
    Spake2(const Spake2&) = delete;
    Spake2& operator=(const Spake2&) = delete;

    /// This side's 33-byte message, from a fresh random secret (or `fixed_secret` in known-answer tests).
    [[nodiscard]] std::optional<Message> start(std::optional<Scalar> fixed_secret = std::nullopt);
    /// The shared key from the other side's message; none when it is not 33 bytes, carries this side's own
    /// marker, does not decode to a group element of the prime-order subgroup, or reflects our own message.
    [[nodiscard]] std::optional<Key> finish(std::span<const std::uint8_t> inbound);

private:
    Side m_side;
    std::vector<std::uint8_t> m_password;
    std::string m_id_a;
    std::string m_id_b;
    Scalar m_password_scalar{};
    Scalar m_secret{};
    Element m_outbound{};
    bool m_started = false;
    bool m_finished = false;
};

} // namespace core::spake2
