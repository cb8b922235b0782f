#include "core/link/link_session.h"

#include "core/text/hex_text.h"

#include <algorithm>
#include <cstring>
#include <sodium.h>

namespace core
{

Identity::~Identity()
{
    sodium_memzero(private_key.data(), private_key.size());
}

LinkResult<Bytes> read_frame(LinkSocket& socket)
{
    std::uint8_t header[2] = {};
    if (const auto error = socket.read_exact(header, sizeof header))
        return link_error_from_io(error);
    const std::size_t length = (static_cast<std::size_t>(header[0]) << 8) | header[1];
    Bytes body(length);
    if (length > 0) {
        if (const auto error = socket.read_exact(body.data(), length))
            return link_error_from_io(error);
    }
    return body;
}

LinkStatus write_frame(LinkSocket& socket, std::span<const std::uint8_t> body)
{
    if (body.size() > max_frame_body)
        return link_protocol_error("message too large");
    Bytes frame;
    frame.reserve(body.size() + 2);
    frame.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(body.size() & 0xff));
    frame.insert(frame.end(), body.begin(), body.end());
    if (const auto error = socket.write_all(frame.data(), frame.size()))
        return link_error_from_io(error);
    return LinkDone{};
}

namespace
{

LinkStatus write_handshake_message(LinkSocket& socket, noise::HandshakeState& state, Bytes& buffer)
{
    buffer.clear();
    if (!state.write_message({}, buffer))
        return secure_connection_failed();
    return write_frame(socket, buffer);
}

LinkStatus read_handshake_message(LinkSocket& socket, noise::HandshakeState& state, Bytes& payload)
{
    auto frame = read_frame(socket);
    if (!frame.ok())
        return frame.error();
    payload.clear();
    if (!state.read_message(frame.value(), payload))
        return secure_connection_failed();
    return LinkDone{};
}

} // namespace

LinkResult<LinkSession> noise_handshake(LinkSocket socket,
    std::span<const std::uint8_t> static_private_key,
    bool initiator,
    const LinkDeadlines& deadlines)
{
    const auto started = std::chrono::steady_clock::now();
    socket.set_deadline(started + std::min(deadlines.handshake, deadlines.conversation));
    if (const auto error = socket.set_read_timeout(link_io_timeout))
        return link_error_from_io(error);
    if (const auto error = socket.set_write_timeout(link_io_timeout))
        return link_error_from_io(error);
    (void)socket.set_no_delay();

    if (static_private_key.size() != noise::dh_len)
        return secure_connection_failed();
    noise::Key private_key{};
    std::memcpy(private_key.data(), static_private_key.data(), noise::dh_len);
    const auto static_keys = noise::keypair_from_private(private_key);
    sodium_memzero(private_key.data(), private_key.size());
    if (!static_keys)
        return secure_connection_failed();
    noise::HandshakeState state(initiator, *static_keys);

    Bytes send_buffer;
    Bytes payload;
    send_buffer.reserve(max_frame_body);
    payload.reserve(max_frame_body);
    const auto steps = [&]() -> LinkStatus {
        if (initiator) {
            if (auto r = write_handshake_message(socket, state, send_buffer); !r.ok())
                return r;
            if (auto r = read_handshake_message(socket, state, payload); !r.ok())
                return r;
            return write_handshake_message(socket, state, send_buffer);
        }
        if (auto r = read_handshake_message(socket, state, payload); !r.ok())
            return r;
        if (auto r = write_handshake_message(socket, state, send_buffer); !r.ok())
            return r;
        return read_handshake_message(socket, state, payload);
    };
    if (auto result = steps(); !result.ok())
        return result.error();
    if (!state.is_finished())
        return link_protocol_error("handshake incomplete");
    if (!state.remote_static())
        return link_protocol_error("no key");
    auto transport = state.into_transport();
    if (!transport)
        return secure_connection_failed();
    LinkSession session;
    session.peer_key = *state.remote_static();
    session.handshake_hash = state.handshake_hash();
    session.transport = std::move(*transport);
    session.socket = std::move(socket);
    session.socket.set_deadline(started + deadlines.conversation);
    return session;
}

LinkStatus send_link_message(LinkSession& session, std::uint8_t kind, std::span<const std::uint8_t> payload)
{
    if (payload.size() > max_link_payload)
        return link_protocol_error("message too large");
    Bytes plaintext;
    plaintext.reserve(payload.size() + 1);
    plaintext.push_back(kind);
    plaintext.insert(plaintext.end(), payload.begin(), payload.end());
    Bytes ciphertext;
    ciphertext.reserve(max_frame_body);
    const bool encrypted = session.transport.send.encrypt_with_ad({}, plaintext, ciphertext);
    sodium_memzero(plaintext.data(), plaintext.size());
    if (!encrypted)
        return secure_connection_failed();
    return write_frame(session.socket, ciphertext);
}

LinkResult<LinkMessage> receive_link_message(LinkSession& session)
{
    auto frame = read_frame(session.socket);
    if (!frame.ok())
        return frame.error();
    Bytes plaintext;
    plaintext.reserve(max_frame_body);
    if (!session.transport.receive.decrypt_with_ad({}, frame.value(), plaintext))
        return secure_connection_failed();
    if (plaintext.empty())
        return link_protocol_error("empty message");
    LinkMessage message;
    message.kind = plaintext.front();
    message.payload.assign(plaintext.begin() + 1, plaintext.end());
    return message;
}

LinkStatus send_chunks(LinkSession& session, std::span<const std::uint8_t> payload)
{
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(link_chunk_size, payload.size() - at);
        const bool last = at + length == payload.size();
        const auto kind = static_cast<std::uint8_t>(last ? MessageKind::LastChunk : MessageKind::Chunk);
        if (auto sent = send_link_message(session, kind, payload.subspan(at, length)); !sent.ok())
            return sent;
        at += length;
    } while (at < payload.size());
    return LinkDone{};
}

LinkResult<Bytes> receive_chunks(LinkSession& session, std::size_t limit)
{
    Bytes result;
    // One allocation for the whole stream: regrowing would copy the slices again into fresh pages each time.
    result.reserve(std::min(limit, config_limit));
    for (;;) {
        auto message = receive_link_message(session);
        if (!message.ok())
            return message.error();
        const auto kind = message.value().kind;
        if (kind != static_cast<std::uint8_t>(MessageKind::Chunk)
            && kind != static_cast<std::uint8_t>(MessageKind::LastChunk))
            return link_protocol_error("unexpected message");
        const Bytes& payload = message.value().payload;
        if (result.size() + payload.size() > limit)
            return link_protocol_error("message is too large");
        result.insert(result.end(), payload.begin(), payload.end());
        if (kind == static_cast<std::uint8_t>(MessageKind::LastChunk))
            return result;
    }
}

LinkResult<Identity> new_link_keypair()
{
    const auto pair = noise::generate_keypair();
    if (!pair)
        return secure_connection_failed();
    Identity identity;
    identity.private_key = pair->private_key;
    identity.public_key = pair->public_key;
    return identity;
}

std::string link_key_short(const Identity& identity)
{
    return hex_lower(identity.public_key).substr(0, 8);
}

} // namespace core
