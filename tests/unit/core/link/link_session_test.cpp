#include "core/link/link_session.h"
#include "core/store/json_record.h"
#include "support/link_test_util.h"

#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using core::Bytes;
using core::LinkError;

TEST(LinkFrames, BodySizeLimit)
{
    struct Case {
        const char* name;
        std::size_t size;
        bool accepted;
    };
    const Case cases[] = {{"empty body", 0, true}, {"largest body", 65535, true}, {"one byte too many", 65536, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [a, b] = linktest::socket_pair();
        ASSERT_EQ(b.set_read_timeout(std::chrono::milliseconds(200)), std::error_code());
        std::future<core::LinkResult<Bytes>> reader = std::async(std::launch::async, [&b] {
            return core::read_frame(b);
        });
        const auto written = core::write_frame(a, Bytes(c.size, 0x5a));
        EXPECT_EQ(written.ok(), c.accepted);
        auto read = reader.get();
        if (c.accepted) {
            ASSERT_TRUE(read.ok());
            EXPECT_EQ(read.value().size(), c.size);
        } else {
            EXPECT_EQ(written.error(), LinkError::protocol("message too large"));
            EXPECT_EQ(read.error(), LinkError::timeout()) << "nothing may be written";
        }
    }
}

TEST(LinkFrames, LengthIsBigEndian)
{
    auto [a, b] = linktest::socket_pair();
    std::thread writer([&a] {
        (void)core::write_frame(a, Bytes(65535, 1));
    });
    std::uint8_t header[2] = {};
    ASSERT_EQ(b.read_exact(header, 2), std::error_code());
    EXPECT_EQ(header[0], 0xff);
    EXPECT_EQ(header[1], 0xff);
    Bytes rest(65535);
    ASSERT_EQ(b.read_exact(rest.data(), rest.size()), std::error_code());
    writer.join();
}

TEST(LinkFrames, SilenceAndHangUpAreToldApart)
{
    {
        auto [a, b] = linktest::socket_pair();
        const std::uint8_t partial[] = {0, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_EQ(a.write_all(partial, sizeof partial), std::error_code());
        a.close();
        auto read = core::read_frame(b);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), LinkError::protocol("connection closed"));
    }
    {
        auto [a, b] = linktest::socket_pair();
        ASSERT_EQ(b.set_read_timeout(std::chrono::milliseconds(100)), std::error_code());
        auto read = core::read_frame(b);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), LinkError::timeout());
    }
}

TEST(LinkSession, HandshakeGivesBothSidesTheSameHashAndEachOthersKey)
{
    auto [a, b] = linktest::socket_pair();
    const auto i_identity = linktest::make_identity();
    const auto r_identity = linktest::make_identity();
    auto responder = std::async(std::launch::async, [socket = std::move(b), r_identity]() mutable {
        return core::noise_handshake(std::move(socket), r_identity.private_key, false);
    });
    auto initiator = core::noise_handshake(std::move(a), i_identity.private_key, true);
    auto responded = responder.get();
    ASSERT_TRUE(initiator.ok() && responded.ok());
    EXPECT_EQ(initiator.value().peer_key, r_identity.public_key);
    EXPECT_EQ(responded.value().peer_key, i_identity.public_key);
    EXPECT_EQ(initiator.value().handshake_hash, responded.value().handshake_hash);
}

TEST(LinkSession, PayloadSizeLimit)
{
    auto pair = linktest::session_pair();
    ASSERT_TRUE(pair);
    const auto too_long = core::send_link_message(pair->initiator, 0, Bytes(65519, 'a'));
    ASSERT_FALSE(too_long.ok());
    EXPECT_EQ(too_long.error(), LinkError::protocol("message too large"));

    std::future<core::LinkResult<Bytes>> frame = std::async(std::launch::async, [&] {
        return core::read_frame(pair->responder.socket);
    });
    ASSERT_TRUE(core::send_link_message(pair->initiator, 0, Bytes(65518, 'a')).ok());
    auto body = frame.get();
    ASSERT_TRUE(body.ok()) << "the refused message must have sent nothing before this one";
    EXPECT_EQ(body.value().size(), 65535u);
}

TEST(LinkSession, EmptyPlaintextIsRefused)
{
    auto pair = linktest::session_pair();
    ASSERT_TRUE(pair);
    Bytes ciphertext;
    ASSERT_TRUE(pair->initiator.transport.send.encrypt_with_ad({}, {}, ciphertext));
    ASSERT_EQ(ciphertext.size(), 16u);
    ASSERT_TRUE(core::write_frame(pair->initiator.socket, ciphertext).ok());
    auto message = core::receive_link_message(pair->responder);
    ASSERT_FALSE(message.ok());
    EXPECT_EQ(message.error(), LinkError::protocol("empty message"));
}

TEST(LinkSession, Chunks)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint8_t, std::string>> messages;
        std::size_t limit;
        std::optional<std::string> joined;
        std::optional<LinkError> error;
    };
    const std::string half(32768, 'h');
    const Case cases[] = {
        {"three slices joined in order", {{1, "ab"}, {1, "cd"}, {2, "ef"}}, 65536, "abcdef", {}},
        {"single empty last chunk", {{2, ""}}, 65536, "", {}},
        {"exactly the limit", {{1, half}, {2, half}}, 65536, half + half, {}},
        {"one byte over the limit",
            {{1, half}, {2, half + "x"}},
            65536,
            {},
            LinkError::protocol("message is too large")},
        {"control message in the middle", {{1, "ab"}, {0, "{}"}}, 65536, {}, LinkError::protocol("unexpected message")},
        {"unknown kind", {{3, "ab"}}, 65536, {}, LinkError::protocol("unexpected message")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = linktest::session_pair();
        ASSERT_TRUE(pair);
        std::thread sender([&] {
            for (const auto& [kind, text] : c.messages)
                (void)core::send_link_message(pair->initiator, kind, linktest::bytes_of(text));
        });
        auto joined = core::receive_chunks(pair->responder, c.limit);
        sender.join();
        if (c.joined) {
            ASSERT_TRUE(joined.ok()) << core::link_error_debug(joined.error());
            EXPECT_EQ(std::string(joined.value().begin(), joined.value().end()), *c.joined);
        } else {
            ASSERT_FALSE(joined.ok());
            EXPECT_EQ(joined.error(), *c.error);
        }
    }
}

TEST(LinkSession, SendChunksCutsSixtyThousandByteSlices)
{
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t messages;
    };
    const Case cases[] = {{"empty", 0, 1},
        {"one slice", 60000, 1},
        {"one byte more", 60001, 2},
        {"one MiB", 1048576, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = linktest::session_pair();
        ASSERT_TRUE(pair);
        Bytes payload(c.size);
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<std::uint8_t>(i * 7);
        std::thread sender([&] {
            ASSERT_TRUE(core::send_chunks(pair->initiator, payload).ok());
        });
        auto joined = core::receive_chunks(pair->responder, core::config_limit);
        sender.join();
        ASSERT_TRUE(joined.ok());
        EXPECT_EQ(joined.value(), payload);
        EXPECT_EQ(pair->initiator.transport.send.nonce(), c.messages);
    }
}

TEST(LinkSession, HandshakeFailures)
{
    {
        SCOPED_TRACE("responder gets a 31-byte first message");
        auto [a, b] = linktest::socket_pair();
        ASSERT_TRUE(core::write_frame(a, Bytes(31, 9)).ok());
        auto session = core::noise_handshake(std::move(b), linktest::make_identity().private_key, false);
        ASSERT_FALSE(session.ok());
        EXPECT_EQ(session.error(), core::secure_connection_failed());
    }
    {
        SCOPED_TRACE("peer closes after the first message");
        auto [a, b] = linktest::socket_pair();
        std::thread peer([socket = std::move(b)]() mutable {
            (void)core::read_frame(socket);
        });
        auto session = core::noise_handshake(std::move(a), linktest::make_identity().private_key, true);
        peer.join();
        ASSERT_FALSE(session.ok());
        EXPECT_EQ(session.error(), LinkError::protocol("connection closed"));
    }
}

// A man in the middle that forwards frames and spoils one of them.
enum class Spoil { FlipFirstBit, FlipLastBit, Replay, Reorder, Truncate };

struct Tamper {
    bool from_initiator;
    int frame;
    Spoil spoil;
};

void relay(core::LinkSocket& from, core::LinkSocket& to, std::optional<Tamper> tamper, bool from_initiator)
{
    std::optional<Bytes> held;
    for (int index = 0;; ++index) {
        auto frame = core::read_frame(from);
        if (!frame.ok())
            break;
        Bytes body = std::move(frame.value());
        const bool hit = tamper && tamper->from_initiator == from_initiator && tamper->frame == index;
        if (hit) {
            switch (tamper->spoil) {
            case Spoil::FlipFirstBit:
                body.front() ^= 0x01;
                break;
            case Spoil::FlipLastBit:
                body.back() ^= 0x80;
                break;
            case Spoil::Replay:
                (void)core::write_frame(to, body);
                break;
            case Spoil::Reorder:
                held = body;
                continue;
            case Spoil::Truncate: {
                const std::uint8_t header[2] = {static_cast<std::uint8_t>(body.size() >> 8),
                    static_cast<std::uint8_t>(body.size() & 0xff)};
                (void)to.write_all(header, 2);
                (void)to.write_all(body.data(), body.size() / 2);
                ::shutdown(to.descriptor(), SHUT_WR);
                return;
            }
            }
        }
        (void)core::write_frame(to, body);
        if (held && !hit) {
            (void)core::write_frame(to, *held);
            held.reset();
        }
    }
    ::shutdown(to.descriptor(), SHUT_WR);
}

TEST(LinkSession, TamperedFramesEndTheSession)
{
    struct Case {
        const char* name;
        Tamper tamper;
        bool initiator_fails; // else the responder
        LinkError error;
    };
    const LinkError broken = core::secure_connection_failed();
    const LinkError closed = LinkError::protocol("connection closed");
    // Frames from the initiator: 0 handshake 1, 1 handshake 3, 2 and 3 transport. From the responder: 0 handshake 2.
    const Case cases[] = {
        {"bit flipped in handshake message 1", {true, 0, Spoil::FlipFirstBit}, true, broken},
        {"bit flipped in handshake message 2 key", {false, 0, Spoil::FlipFirstBit}, true, broken},
        {"bit flipped in handshake message 2 tag", {false, 0, Spoil::FlipLastBit}, true, broken},
        {"bit flipped in handshake message 3 key", {true, 1, Spoil::FlipFirstBit}, false, broken},
        {"bit flipped in handshake message 3 tag", {true, 1, Spoil::FlipLastBit}, false, broken},
        {"handshake message 3 truncated", {true, 1, Spoil::Truncate}, false, closed},
        {"bit flipped in a transport message", {true, 2, Spoil::FlipFirstBit}, false, broken},
        {"last byte of a transport message changed", {true, 2, Spoil::FlipLastBit}, false, broken},
        {"transport message replayed", {true, 2, Spoil::Replay}, false, broken},
        {"transport messages reordered", {true, 2, Spoil::Reorder}, false, broken},
        {"transport message truncated", {true, 2, Spoil::Truncate}, false, closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [i_end, i_relay] = linktest::socket_pair();
        auto [r_end, r_relay] = linktest::socket_pair();
        std::thread forward([&, t = c.tamper] {
            relay(i_relay, r_relay, t, true);
        });
        std::thread backward([&, t = c.tamper] {
            relay(r_relay, i_relay, t, false);
        });

        auto responder = std::async(std::launch::async, [socket = std::move(r_end)]() mutable -> LinkError {
            auto session = core::noise_handshake(std::move(socket), linktest::make_identity().private_key, false);
            if (!session.ok())
                return session.error();
            for (int i = 0; i < 2; ++i) {
                auto message = core::receive_link_message(session.value());
                if (!message.ok())
                    return message.error();
                if (message.value().payload != Bytes{'h', 'i', static_cast<std::uint8_t>('0' + i)})
                    return LinkError::protocol("wrong content");
            }
            return LinkError::network("no error");
        });
        const LinkError initiator_result = [&]() -> LinkError {
            auto session = core::noise_handshake(std::move(i_end), linktest::make_identity().private_key, true);
            if (!session.ok())
                return session.error();
            for (int i = 0; i < 2; ++i) {
                const Bytes payload{'h', 'i', static_cast<std::uint8_t>('0' + i)};
                if (auto sent = core::send_link_message(session.value(), 0, payload); !sent.ok())
                    return sent.error();
            }
            return LinkError::network("no error");
        }();
        const LinkError responder_result = responder.get();
        forward.join();
        backward.join();
        EXPECT_EQ(c.initiator_fails ? initiator_result : responder_result, c.error)
            << core::link_error_debug(initiator_result) << " / " << core::link_error_debug(responder_result);
    }
}

TEST(LinkSession, KeyTextHelpers)
{
    core::Identity identity;
    identity.public_key = {0x0a, 0x1b, 0x2c, 0x3d, 0xff};
    EXPECT_EQ(core::link_key_short(identity), "0a1b2c3d");

    std::string out;
    core::append_json_string(out,
        "a\tb\"c\\d\x01"
        "e\xc3\xa9/\x7f\x1f\x08\x0c\n\r");
    EXPECT_EQ(out, "\"a\\tb\\\"c\\\\d\\u0001e\xc3\xa9/\x7f\\u001f\\b\\f\\n\\r\"");
}

} // namespace
