#include "core/crypto/noise.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

using core::noise::Bytes;
using core::noise::Key;

Bytes from_hex(const std::string& text)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

Key key_from_hex(const std::string& text)
{
    Key key{};
    const Bytes bytes = from_hex(text);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The cacophony vector for Noise_XX_25519_ChaChaPoly_BLAKE2s (prologue "John Galt", fixed ephemerals).
struct Vector {
    std::string prologue = "4a6f686e2047616c74";
    std::string init_static = "e61ef9919cde45dd5f82166404bd08e38bceb5dfdfded0a34c8df7ed542214d1";
    std::string init_ephemeral = "893e28b9dc6ca8d611ab664754b8ceb7bac5117349a4439a6b0569da977c464a";
    std::string resp_static = "4a3acbfdb163dec651dfa3194dece676d437029c62a408b4c5ea9114246e4893";
    std::string resp_ephemeral = "bbdb4cdbd309f1a1f2e1456967fe288cadd6f712d65dc7b7793d5e63da6b375b";
    std::string handshake_hash = "6c4c56cf71612f72d05ceb96c0155e6f4ea54a26b504c93de632a2db4a49d200";
    std::vector<std::pair<std::string, std::string>> messages = {
        {"4c756477696720766f6e204d69736573",
            "ca35def5ae56cec33dc2036731ab14896bc4c75dbb07a61f879f8e3afa4c79444c756477696720766f6e204d69736573"},
        {"4d757272617920526f746862617264",
            "95ebc60d2b1fa672c1f46a8aa265ef51bfe38e7ccb39ec5be34069f1448088437c365eb362a1c991b0557fe8a7fb187d99346765d9"
            "3"
            "ec63db6c1b01504ebeec55a2298d2dbff80eff034d20595153f63a196a6cead1e11b2bb13e336fa13616dd3e8b0a070c882ed3f1a7"
            "8c"
            "7c06c93"},
        {"462e20412e20486179656b",
            "46c3307de83b014258717d97781c1f50936d8b7d50c0722a1739654d10392d415b670c114f79b9a4f80541570f77ce88802efa4220"
            "cf"
            "f733e7b5668ba38059ec904b4b8eef9448085faf51"},
        {"4361726c204d656e676572", "d5e83adfaac5dc324a68f1862df54549e56d209fba707205f328b2"},
        {"4a65616e2d426170746973746520536179", "d102c9029b1f55c788f561ba7737afbccef9c9f1bf2f238167fd40ba9c1c134867"},
        {"457567656e2042f6686d20766f6e2042617765726b",
            "cb1ce80960382c6d5d5e740ffb724d1432f0310b200fb6f8424120f506092744baa415e155"},
    };
};

TEST(Noise, CacophonyVectorXX25519ChaChaPolyBlake2s)
{
    const Vector v;
    const Bytes prologue = from_hex(v.prologue);
    const auto init_static = core::noise::keypair_from_private(key_from_hex(v.init_static));
    const auto resp_static = core::noise::keypair_from_private(key_from_hex(v.resp_static));
    ASSERT_TRUE(init_static && resp_static);
    core::noise::HandshakeState initiator(true, *init_static, prologue, key_from_hex(v.init_ephemeral));
    core::noise::HandshakeState responder(false, *resp_static, prologue, key_from_hex(v.resp_ephemeral));

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("handshake message " + std::to_string(i));
        auto& writer = i % 2 == 0 ? initiator : responder;
        auto& reader = i % 2 == 0 ? responder : initiator;
        Bytes message;
        ASSERT_TRUE(writer.write_message(from_hex(v.messages[i].first), message));
        EXPECT_EQ(message, from_hex(v.messages[i].second));
        Bytes payload;
        ASSERT_TRUE(reader.read_message(message, payload));
        EXPECT_EQ(payload, from_hex(v.messages[i].first));
    }
    ASSERT_TRUE(initiator.is_finished() && responder.is_finished());
    EXPECT_EQ(Bytes(initiator.handshake_hash().begin(), initiator.handshake_hash().end()), from_hex(v.handshake_hash));
    EXPECT_EQ(initiator.handshake_hash(), responder.handshake_hash());
    ASSERT_TRUE(initiator.remote_static() && responder.remote_static());
    EXPECT_EQ(*initiator.remote_static(), resp_static->public_key);
    EXPECT_EQ(*responder.remote_static(), init_static->public_key);

    auto i_transport = initiator.into_transport();
    auto r_transport = responder.into_transport();
    ASSERT_TRUE(i_transport && r_transport);
    for (std::size_t i = 3; i < v.messages.size(); ++i) {
        SCOPED_TRACE("transport message " + std::to_string(i));
        // The vector's messages keep alternating after the handshake: the responder sends the fourth.
        auto& send = i % 2 == 1 ? r_transport->send : i_transport->send;
        auto& receive = i % 2 == 1 ? i_transport->receive : r_transport->receive;
        Bytes ciphertext;
        ASSERT_TRUE(send.encrypt_with_ad({}, from_hex(v.messages[i].first), ciphertext));
        EXPECT_EQ(ciphertext, from_hex(v.messages[i].second));
        Bytes plaintext;
        ASSERT_TRUE(receive.decrypt_with_ad({}, ciphertext, plaintext));
        EXPECT_EQ(plaintext, from_hex(v.messages[i].first));
    }
}

} // namespace
