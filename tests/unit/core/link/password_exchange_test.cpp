#include "core/crypto/spake2.h"
#include "core/link/link_messages.h"
#include "core/link/password_exchange.h"
#include "core/text/hex_text.h"
#include "support/link_test_util.h"

#include <future>
#include <sodium.h>

#include <gtest/gtest.h>

namespace
{

using core::LinkError;
using core::PasswordRole;

struct Outcome {
    core::LinkStatus joiner = core::LinkDone{};
    core::LinkStatus host = core::LinkDone{};
};

Outcome run_exchange(std::string_view joiner_password,
    std::string_view host_password,
    PasswordRole joiner_role = PasswordRole::Joiner,
    PasswordRole host_role = PasswordRole::Host)
{
    auto pair = linktest::session_pair();
    if (!pair)
        return {LinkError::network("no session"), LinkError::network("no session")};
    auto host = std::async(std::launch::async, [&] {
        return core::password_exchange(pair->responder,
            host_role,
            linktest::bytes_of(host_password),
            pair->responder.handshake_hash);
    });
    auto joiner = core::password_exchange(pair->initiator,
        joiner_role,
        linktest::bytes_of(joiner_password),
        pair->initiator.handshake_hash);
    return {joiner, host.get()};
}

TEST(PasswordExchange, Outcomes)
{
    struct Case {
        const char* name;
        std::string joiner;
        std::string host;
        PasswordRole joiner_role;
        std::optional<LinkError> error; // on both sides
    };
    const Case cases[] = {
        {"same password", "blue-whale-7", "blue-whale-7", PasswordRole::Joiner, {}},
        {"different passwords", "blue-whale-7", "blue-whale-8", PasswordRole::Joiner, LinkError::wrong_password()},
        {"case differs", "Secret", "secret", PasswordRole::Joiner, LinkError::wrong_password()},
        {"both joiners", "same", "same", PasswordRole::Joiner, core::link_protocol_error("bad password exchange")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool both_joiners = std::string_view(c.name) == "both joiners";
        const auto outcome =
            run_exchange(c.joiner, c.host, c.joiner_role, both_joiners ? PasswordRole::Joiner : PasswordRole::Host);
        if (!c.error) {
            EXPECT_TRUE(outcome.joiner.ok());
            EXPECT_TRUE(outcome.host.ok());
        } else {
            ASSERT_FALSE(outcome.joiner.ok());
            ASSERT_FALSE(outcome.host.ok());
            EXPECT_EQ(outcome.joiner.error(), *c.error);
            EXPECT_EQ(outcome.host.error(), *c.error);
        }
    }
}

TEST(PasswordExchange, MessagesOnTheWire)
{
    // The host side is played by hand so the joiner's messages can be read.
    auto pair = linktest::session_pair();
    ASSERT_TRUE(pair);
    auto joiner = std::async(std::launch::async, [&] {
        return core::password_exchange(pair->initiator,
            PasswordRole::Joiner,
            linktest::bytes_of("pw"),
            pair->initiator.handshake_hash);
    });
    auto pake = core::receive_control_message(pair->responder);
    ASSERT_TRUE(pake.ok());
    EXPECT_EQ(pake.value().size(), 74u);
    const auto m = core::read_pake_msg_json(pake.value());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size(), 66u);
    EXPECT_EQ(m->substr(0, 2), "41");
    pair->responder.socket.close();
    EXPECT_FALSE(joiner.get().ok());
}

// The host side answers with hand-made messages.
LinkError joiner_against(const std::string& pake_json, const std::optional<std::string>& proof_json)
{
    auto pair = linktest::session_pair();
    if (!pair)
        return LinkError::network("no session");
    auto joiner = std::async(std::launch::async, [&] {
        return core::password_exchange(pair->initiator,
            PasswordRole::Joiner,
            linktest::bytes_of("pw"),
            pair->initiator.handshake_hash);
    });
    (void)core::receive_control_message(pair->responder);
    (void)core::send_link_message(pair->responder, 0, linktest::bytes_of(pake_json));
    if (proof_json) {
        (void)core::receive_control_message(pair->responder);
        (void)core::send_link_message(pair->responder, 0, linktest::bytes_of(*proof_json));
    }
    auto result = joiner.get();
    return result.ok() ? LinkError::network("succeeded") : result.error();
}

TEST(PasswordExchange, MalformedMessages)
{
    // A real host message, so that the proof step is reached.
    core::spake2::Spake2 host(core::spake2::Side::B,
        linktest::bytes_of("pw"),
        core::spake2_identity_joiner,
        core::spake2_identity_host);
    const auto host_message = host.start();
    ASSERT_TRUE(host_message);
    const std::string valid_m = core::hex_lower(*host_message);
    const std::string valid_pake = core::write_pake_msg(valid_m);
    const std::string padded = R"({"m":")" + valid_m + R"("})" + std::string(5000, ' ');
    std::string joiner_m = valid_m;
    joiner_m[1] = '1'; // "41": a message from side A

    struct Case {
        const char* name;
        std::string pake;
        std::optional<std::string> proof;
        LinkError error;
    };
    const LinkError bad = core::link_protocol_error("bad password exchange");
    const Case cases[] = {
        {"odd number of hex digits", R"({"m":"abc"})", {}, bad},
        {"letter that is not a hex digit", R"({"m":"zz"})", {}, bad},
        {"non-ascii text", "{\"m\":\"\xc3\xa9\xc3\xa9\"}", {}, bad},
        {"message of the same side", core::write_pake_msg(joiner_m), {}, bad},
        {"32 bytes only", core::write_pake_msg(valid_m.substr(0, 64)), {}, bad},
        {"not a group element", core::write_pake_msg("42" + std::string(64, 'f')), {}, bad},
        {"key m missing", R"({"n":"00"})", {}, core::link_protocol_error("unreadable message")},
        {"m not a text", R"({"m":1})", {}, core::link_protocol_error("unreadable message")},
        {"padded to 5000 bytes", padded, {}, core::link_protocol_error("unexpected message")},
        {"proof tag not hex", valid_pake, std::string(R"({"tag":"zz"})"), LinkError::wrong_password()},
        {"proof tag of another session",
            valid_pake,
            core::write_proof(std::string(64, '0')),
            LinkError::wrong_password()},
        {"proof without tag",
            valid_pake,
            std::string(R"({"m":"00"})"),
            core::link_protocol_error("unreadable message")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joiner_against(c.pake, c.proof), c.error);
    }
    // One more key beside "m" is accepted: the exchange reaches the proof and fails only there.
    EXPECT_EQ(joiner_against(R"({"x":[1],"m":")" + valid_m + R"("})", core::write_proof(std::string(64, '0'))),
        LinkError::wrong_password());
}

// The host played by hand with the right password; its proof is bound to `proof_hash`.
LinkError joiner_against_hand_host(bool proof_for_this_session)
{
    auto pair = linktest::session_pair();
    if (!pair)
        return LinkError::network("no session");
    auto joiner = std::async(std::launch::async, [&] {
        return core::password_exchange(pair->initiator,
            PasswordRole::Joiner,
            linktest::bytes_of("pw"),
            pair->initiator.handshake_hash);
    });
    core::spake2::Spake2 host(core::spake2::Side::B,
        linktest::bytes_of("pw"),
        core::spake2_identity_joiner,
        core::spake2_identity_host);
    const auto message = host.start();
    auto joiner_json = core::receive_control_message(pair->responder);
    const auto joiner_m = joiner_json.ok() ? core::read_pake_msg_json(joiner_json.value()) : std::nullopt;
    const auto joiner_bytes = joiner_m ? core::hex_decode(*joiner_m) : std::nullopt;
    const auto key = joiner_bytes ? host.finish(*joiner_bytes) : std::nullopt;
    if (!message || !key)
        return LinkError::network("hand host failed");
    (void)core::send_link_message(pair->responder,
        0,
        linktest::bytes_of(core::write_pake_msg(core::hex_lower(*message))));
    (void)core::receive_control_message(pair->responder);

    // A tag from another connection: same password and key, another handshake hash.
    std::array<std::uint8_t, 32> proof_hash = pair->responder.handshake_hash;
    if (!proof_for_this_session)
        proof_hash[0] ^= 1;
    std::array<std::uint8_t, 32> tag{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, key->data(), key->size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>("host"), 4);
    crypto_auth_hmacsha256_update(&state, proof_hash.data(), proof_hash.size());
    crypto_auth_hmacsha256_final(&state, tag.data());
    (void)core::send_link_message(pair->responder, 0, linktest::bytes_of(core::write_proof(core::hex_lower(tag))));
    auto result = joiner.get();
    return result.ok() ? LinkError::network("succeeded") : result.error();
}

TEST(PasswordExchange, ProofIsBoundToTheSession)
{
    EXPECT_EQ(joiner_against_hand_host(true), LinkError::network("succeeded"));
    EXPECT_EQ(joiner_against_hand_host(false), LinkError::wrong_password());
}

TEST(PasswordLockout, Table)
{
    using namespace std::chrono_literals;
    auto now = std::chrono::steady_clock::time_point{} + 1000s;
    core::PasswordLockout lockout([&now] {
        return now;
    });
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("wrong password " + std::to_string(i));
        EXPECT_FALSE(lockout.note_wrong_password());
        EXPECT_FALSE(lockout.password_locked_out());
    }
    EXPECT_TRUE(lockout.note_wrong_password()) << "the 5th starts the lock-out";
    EXPECT_TRUE(lockout.password_locked_out());
    now += 299s;
    EXPECT_TRUE(lockout.password_locked_out()) << "still locked at 299 s";
    now += 1s;
    EXPECT_FALSE(lockout.password_locked_out()) << "over at 300 s";
    EXPECT_FALSE(lockout.note_wrong_password()) << "the count started again from 0";

    // Renewal: every wrong password past the 4th sets a fresh end time.
    for (int i = 0; i < 4; ++i)
        (void)lockout.note_wrong_password();
    now += 200s;
    EXPECT_TRUE(lockout.note_wrong_password());
    now += 200s;
    EXPECT_TRUE(lockout.password_locked_out()) << "renewed 200 s ago";
}

TEST(PasswordLockout, RecordedJoinClearsTheCount)
{
    core::PasswordLockout lockout;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(lockout.note_wrong_password());
    lockout.clear();
    EXPECT_FALSE(lockout.note_wrong_password());
    EXPECT_FALSE(lockout.note_wrong_password());

    core::PasswordLockout not_cleared;
    for (int i = 0; i < 3; ++i)
        (void)not_cleared.note_wrong_password();
    EXPECT_FALSE(not_cleared.note_wrong_password());
    EXPECT_TRUE(not_cleared.note_wrong_password());
}

} // namespace
