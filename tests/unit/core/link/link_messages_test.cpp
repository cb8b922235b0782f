#include "core/link/link_messages.h"
#include "support/link_test_util.h"

#include <thread>

#include <gtest/gtest.h>

namespace
{

TEST(LinkMessages, WritersUseFixedOrderAndNoWhiteSpace)
{
    core::Hello hello{"join", "Den \"PC\"", 47321, true, "laptop"};
    EXPECT_EQ(core::write_hello(hello),
        R"({"mode":"join","name":"Den \"PC\"","port":47321,"roster":true,"kind":"laptop"})");
    EXPECT_EQ(core::write_welcome(core::Welcome{}),
        R"({"ok":false,"name":"","confirm":false,"reason":"","linked":false,"group":"","joinable":false,)"
        R"("roster":false,"status":"","kind":""})");
    EXPECT_EQ(core::write_pake_msg("41ab").size(), 6u + 4 + 2);
    EXPECT_EQ(core::write_proof("00"), R"({"tag":"00"})");
}

TEST(LinkMessages, RoundTrip)
{
    const core::Hello hello{"link", "\xc3\xa9t\xc3\xa9\n", 0, false, ""};
    EXPECT_EQ(core::read_hello_json(core::write_hello(hello)), hello);
    const core::Welcome welcome{true, "Host", true, "Fine.", true, "Home", true, true, "waiting", "pc"};
    EXPECT_EQ(core::read_welcome_json(core::write_welcome(welcome)), welcome);
}

TEST(LinkMessages, HelloReader)
{
    struct Case {
        const char* name;
        std::string json;
        std::optional<core::Hello> expected;
    };
    const core::Hello probe{"probe", "PC", 0, false, ""};
    const Case cases[] = {
        {"minimal object", R"({"mode":"probe","name":"PC"})", probe},
        {"white space around", " \t\r\n{\"mode\":\"probe\",\"name\":\"PC\"}\n ", probe},
        {"empty name is readable", R"({"mode":"join","name":""})", core::Hello{"join", "", 0, false, ""}},
        {"other mode is readable", R"({"mode":"JOIN","name":"x"})", core::Hello{"JOIN", "x", 0, false, ""}},
        {"name missing", R"({"mode":"probe"})", {}},
        {"port 65535", R"({"mode":"probe","name":"PC","port":65535})", core::Hello{"probe", "PC", 65535, false, ""}},
        {"port 65536", R"({"mode":"probe","name":"PC","port":65536})", {}},
        {"port -1", R"({"mode":"probe","name":"PC","port":-1})", {}},
        {"port 1.5", R"({"mode":"probe","name":"PC","port":1.5})", {}},
        {"port with exponent", R"({"mode":"probe","name":"PC","port":1e3})", {}},
        {"port as text", R"({"mode":"probe","name":"PC","port":"1"})", {}},
        {"roster null", R"({"mode":"probe","name":"PC","roster":null})", {}},
        {"unknown keys of any kind", R"({"x":{"a":[1,{"b":2}]},"mode":"probe","y":[],"name":"PC","z":null})", probe},
        {"key given twice", R"({"mode":"probe","name":"PC","mode":"probe"})", {}},
        {"unknown key given twice", R"({"mode":"probe","name":"PC","x":1,"x":1})", {}},
        {"array of two", R"(["probe","PC"])", probe},
        {"array of five", R"(["join","PC",1,true,"vm"])", core::Hello{"join", "PC", 1, true, "vm"}},
        {"array of six", R"(["join","PC",1,true,"vm",1])", {}},
        {"array of one", R"(["join"])", {}},
        {"two objects", R"({"mode":"probe","name":"PC"}{"mode":"probe","name":"PC"})", {}},
        {"trailing text", R"({"mode":"probe","name":"PC"} x)", {}},
        {"not an object", R"("probe")", {}},
        {"empty text", "", {}},
        {"object as mode", R"({"mode":{},"name":"PC"})", {}},
        {"invalid utf-8", "{\"mode\":\"probe\",\"name\":\"\xff\"}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_hello_json(c.json), c.expected);
    }
}

TEST(LinkMessages, WelcomeReader)
{
    struct Case {
        const char* name;
        std::string json;
        bool readable;
    };
    const Case cases[] = {
        {"only ok", R"({"ok":true})", true},
        {"ok missing", R"({"name":"x"})", false},
        {"ok null", R"({"ok":null})", false},
        {"ok as text", R"({"ok":"true"})", false},
        {"ok twice", R"({"ok":true,"ok":true})", false},
        {"array with ok only", R"([false])", true},
        {"array of eleven", R"([true,"","",false,"",false,"",false,false,"","",1])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_welcome_json(c.json).has_value(), c.readable);
    }
    const auto only_ok = core::read_welcome_json(R"({"ok":true})");
    ASSERT_TRUE(only_ok);
    core::Welcome expected;
    expected.ok = true;
    EXPECT_EQ(*only_ok, expected);
}

TEST(LinkMessages, ControlMessageLimitAndKind)
{
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::string payload;
        std::optional<core::LinkError> error;
    };
    // A readable Welcome padded with blanks to exactly 4096 and to 4097 bytes.
    std::string base = R"({"ok":true})";
    const std::string exact = base + std::string(4096 - base.size(), ' ');
    const Case cases[] = {
        {"4096 bytes are read", 0, exact, {}},
        {"4097 bytes are refused unread", 0, exact + " ", core::link_protocol_error("unexpected message")},
        {"chunk kind", 1, base, core::link_protocol_error("unexpected message")},
        {"last chunk kind", 2, base, core::link_protocol_error("unexpected message")},
        {"not a record", 0, "[[]]", core::link_protocol_error("unreadable message")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = linktest::session_pair();
        ASSERT_TRUE(pair);
        ASSERT_TRUE(core::send_link_message(pair->initiator, c.kind, linktest::bytes_of(c.payload)).ok());
        auto welcome = core::read_welcome(pair->responder);
        if (c.error) {
            ASSERT_FALSE(welcome.ok());
            EXPECT_EQ(welcome.error(), *c.error);
        } else {
            EXPECT_TRUE(welcome.ok());
        }
    }
}

TEST(LinkMessages, HelloAndWelcomeOverASession)
{
    auto pair = linktest::session_pair();
    ASSERT_TRUE(pair);
    const core::Hello hello{"join", "Study", 47321, true, "pc"};
    ASSERT_TRUE(core::send_hello(pair->initiator, hello).ok());
    auto read = core::read_hello(pair->responder);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), hello);
    core::Welcome welcome;
    welcome.ok = true;
    welcome.confirm = true;
    ASSERT_TRUE(core::send_welcome(pair->responder, welcome).ok());
    auto answer = core::read_welcome(pair->initiator);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value(), welcome);
}

} // namespace
