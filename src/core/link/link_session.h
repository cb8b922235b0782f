#pragma once

#include "core/crypto/noise.h"
#include "core/link/link_error.h"
#include "core/link/link_socket.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace core
{

using Bytes = std::vector<std::uint8_t>;

/// Largest frame body, Link message payload and control message.
inline constexpr std::size_t max_frame_body = 65535;
inline constexpr std::size_t max_link_payload = 65518;
inline constexpr std::size_t max_control_message = 4096;
/// Long payloads travel in slices of this size.
inline constexpr std::size_t link_chunk_size = 60000;
/// The limits receive_chunks is called with.
inline constexpr std::size_t roster_limit = 65536;
inline constexpr std::size_t config_limit = 1048576;
/// Read and write time-out of a Link conversation once the socket is handed to the secure session.
inline constexpr std::chrono::seconds link_io_timeout{10};

/// The kind byte of a Link message.
enum class MessageKind : std::uint8_t { Control = 0, Chunk = 1, LastChunk = 2 };

/// This computer's static X25519 key pair; the private half is wiped when it goes.
struct Identity {
    std::array<std::uint8_t, 32> private_key{};
    std::array<std::uint8_t, 32> public_key{};
    ~Identity();
    Identity() = default;
    Identity(const Identity&) = default;
    Identity& operator=(const Identity&) = default;
};

/// One established, encrypted Link connection. Dropping it closes the socket.
struct LinkSession {
    std::array<std::uint8_t, 32> peer_key{};
    LinkSocket socket;
    noise::TransportState transport;
    std::array<std::uint8_t, 32> handshake_hash{};
};

/// One decrypted Link message.
struct LinkMessage {
    std::uint8_t kind = 0;
    Bytes payload;
};

/// Reads one frame: a 2-byte big-endian length and the body. Blocking.
[[nodiscard]] LinkResult<Bytes> read_frame(LinkSocket& socket);
/// Writes one frame in a single write; a body of 65,536 bytes or more is refused and nothing is written.
[[nodiscard]] LinkStatus write_frame(LinkSocket& socket, std::span<const std::uint8_t> body);

/// Runs the Noise XX handshake on a connected socket (taken over; closed on failure) as initiator or
/// responder, with 10 s time-outs that stay in force. The handshake must end within `deadlines.handshake`, and the
/// session's socket then keeps the conversation's deadline, both counted from now. Blocking; thread-safe.
[[nodiscard]] LinkResult<LinkSession> noise_handshake(LinkSocket socket,
    std::span<const std::uint8_t> static_private_key,
    bool initiator,
    const LinkDeadlines& deadlines = {});

/// Encrypts the kind byte and payload (at most 65,518 bytes) as the next transport message and sends it.
[[nodiscard]] LinkStatus
send_link_message(LinkSession& session, std::uint8_t kind, std::span<const std::uint8_t> payload);
/// Receives and decrypts the next transport message; the kind is not checked here.
[[nodiscard]] LinkResult<LinkMessage> receive_link_message(LinkSession& session);
/// Sends a long payload as 60,000-byte slices: kind 1 for all but the last, kind 2 for the last.
[[nodiscard]] LinkStatus send_chunks(LinkSession& session, std::span<const std::uint8_t> payload);
/// Joins a chunk stream of at most `limit` bytes.
[[nodiscard]] LinkResult<Bytes> receive_chunks(LinkSession& session, std::size_t limit);

/// A new static key pair from the system's random source.
[[nodiscard]] LinkResult<Identity> new_link_keypair();
/// The first 8 hex digits of the public key.
[[nodiscard]] std::string link_key_short(const Identity& identity);

} // namespace core
