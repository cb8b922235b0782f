#include "core/crypto/password_hash.h"
#include "core/text/hex_text.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

using core::Bytes;
using core::to_bytes;

std::string derive(const std::string& password, const std::string& salt, std::uint32_t iterations)
{
    core::Digest out;
    core::derive_password_hash(password, to_bytes(salt), iterations, out);
    std::string hex;
    core::append_hex_lower(hex, out.data(), out.size());
    return hex;
}

// Expected values computed once with Python's hashlib.pbkdf2_hmac('sha256', password, salt, iterations).
TEST(DerivePasswordHash, EqualsPythonPbkdf2)
{
    struct Case {
        const char* name;
        std::string password;
        std::string salt;
        std::uint32_t iterations;
        const char* expected;
    };
    const Case cases[] = {
        {"one iteration", "password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"two iterations", "password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"4096 iterations",
            "password",
            "salt",
            4096,
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"long password and salt",
            "passwordPASSWORDpassword",
            "saltSALTsaltSALTsaltSALTsaltSALTsalt",
            4096,
            "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"},
        {"embedded zero bytes",
            std::string("pass\0word", 9),
            std::string("sa\0lt", 5),
            4096,
            "89b69d0516f829893c696226650a86878c029ac13ee276509d5ae58b6466a724"},
        {"empty password",
            "",
            "0123456789abcdef",
            1000,
            "d52a3016f73233c5a658a1399b0d6613a4b35a14eb424235a332df163429bd8e"},
        {"empty salt", "secret", "", 1000, "a7a912fa33e4ac22e09be24c000c0e5e64587f5f06f783ae30e00cf9c9e88973"},
        {"key of 64 bytes used as is",
            std::string(64, 'k'),
            "salt",
            10,
            "3cfb030748ea08dba5803c778b776e766f7c68f5dbde5e5bbd5ea2e44a3061e1"},
        {"key of 65 bytes hashed first",
            std::string(65, 'k'),
            "salt",
            10,
            "7ac1c2a8d51c6097740b613e75f7446efbdda5ce51b5a96239a80a39f29b614d"},
        {"utf-8 password, 200000 iterations",
            "p\xC3\xA4ssw\xC3\xB6rd \xE2\x9C\x93",
            std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16),
            200000,
            "0c1c7ff19aafbfb1eb6fd8a007da8aa4eaaef7e440dcf609725bba5019f634c3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(derive(c.password, c.salt, c.iterations), c.expected);
    }
    EXPECT_EQ(derive("password", "salt", 0), derive("password", "salt", 1));
}

// RFC 4231 test cases 1, 2 and 6 (a 131-byte key), with the message as the label.
TEST(KeyedHash, GivesRfc4231VectorsAndOnlyTheConcatenationCounts)
{
    struct Case {
        const char* name;
        Bytes key;
        std::string message;
        const char* expected;
    };
    const Case cases[] = {
        {"case 1", Bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2",
            to_bytes("Jefe"),
            "what do ya want for nothing?",
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 6: key longer than a block",
            Bytes(131, 0xaa),
            "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::hex_lower(core::keyed_hash(c.key, to_bytes(c.message), {})), c.expected);
        const auto split = c.message.size() / 2;
        EXPECT_EQ(core::hex_lower(
                      core::keyed_hash(c.key, to_bytes(c.message.substr(0, split)), to_bytes(c.message.substr(split)))),
            c.expected);
    }
}

TEST(ConstantTimeEqual, LengthsAndBytes)
{
    EXPECT_TRUE(core::constant_time_equal(Bytes{}, Bytes{}));
    EXPECT_FALSE(core::constant_time_equal(Bytes{1}, Bytes{1, 2}));
    EXPECT_FALSE(core::constant_time_equal(Bytes{1, 2}, Bytes{1, 3}));
    EXPECT_TRUE(core::constant_time_equal(Bytes{1, 2}, Bytes{1, 2}));
}

} // namespace
