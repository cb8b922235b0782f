#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

using Bytes = std::vector<std::uint8_t>;
using Digest = std::array<std::uint8_t, 32>;

/// HMAC-SHA-256 under `key` of `label` followed directly by `context`; 32 bytes. Thread-safe.
[[nodiscard]] Digest keyed_hash(std::span<const std::uint8_t> key,
    std::span<const std::uint8_t> label,
    std::span<const std::uint8_t> context);

/// PBKDF2-HMAC-SHA-256, first 32-byte block only, into `out`; 0 iterations count as 1. Blocking (200000
/// iterations take a noticeable moment); thread-safe.
void derive_password_hash(std::string_view password, const Bytes& salt, std::uint32_t iterations, Digest& out);

/// Equal lengths and bytes, in time that depends on the length only.
[[nodiscard]] bool
constant_time_equal(const std::uint8_t* a, std::size_t a_size, const std::uint8_t* b, std::size_t b_size);

/// As above, for two byte buffers.
[[nodiscard]] bool constant_time_equal(const Bytes& a, const Bytes& b);

/// `count` bytes from the operating system's random source.
[[nodiscard]] Bytes random_bytes(std::size_t count);

/// The bytes of a text.
[[nodiscard]] Bytes to_bytes(std::string_view text);

} // namespace core
