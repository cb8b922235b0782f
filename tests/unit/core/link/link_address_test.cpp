#include "core/link/link_address.h"
#include "core/link/link_error.h"
#include "core/link/link_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(LinkAddress, Parse)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"bare private IPv4 takes the Link port", "192.168.1.20", "192.168.1.20:47321"},
        {"blanks around, own port", "  10.0.0.5:5000\t\r\n", "10.0.0.5:5000"},
        {"unicode blanks around",
            "\xc2\xa0"
            "10.0.0.5:5000\xe3\x80\x80",
            "10.0.0.5:5000"},
        {"port 0", "127.0.0.1:0", "127.0.0.1:0"},
        {"top of 172.16/12", "172.31.255.255", "172.31.255.255:47321"},
        {"above 172.16/12", "172.32.0.1", {}},
        {"below 172.16/12", "172.15.0.1", {}},
        {"link-local IPv4", "169.254.10.1", "169.254.10.1:47321"},
        {"next to link-local", "169.255.0.1", {}},
        {"public", "8.8.8.8", {}},
        {"unspecified", "0.0.0.0", {}},
        {"broadcast", "255.255.255.255", {}},
        {"multicast", "224.0.0.1", {}},
        {"IPv6 link-local", "[fe80::1]:47321", "[fe80::1]:47321"},
        {"IPv6 unique local", "[fd12:3456::1]:47321", "[fd12:3456::1]:47321"},
        {"IPv6 loopback", "[::1]:47321", "[::1]:47321"},
        {"bare IPv6", "fe80::1", {}},
        {"IPv6 ::2", "[::2]:47321", {}},
        {"IPv6 documentation", "[2001:db8::1]:47321", {}},
        {"IPv4-mapped", "[::ffff:192.168.1.5]:47321", {}},
        {"port too large", "192.168.1.5:70000", {}},
        {"colon and nothing", "192.168.1.5:", {}},
        {"signed port", "192.168.1.5:+80", {}},
        {"host name", "localhost", {}},
        {"host name with port", "router.lan:47321", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto address = core::parse_link_address(c.text);
        ASSERT_EQ(address.has_value(), c.expected.has_value());
        if (address) {
            EXPECT_EQ(address->to_string(), *c.expected);
        }
    }
}

TEST(LinkAddress, StripParenthesisedSuffix)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"DESKTOP-7 (key 1a2b3c4d)", "DESKTOP-7"},
        {"My PC (key 1a2b3c4d)", "My PC (key 1a2b3c4d)"},
        {"PC (a (b))", "PC (a (b))"},
        {"PC (x) y", "PC (x) y"},
        {"PC ()", "PC"},
        {"(key 1a2b3c4d)", "(key 1a2b3c4d)"},
        {" (key 1a2b3c4d)", " (key 1a2b3c4d)"},
        {"PC", "PC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::strip_parenthesised_suffix(c.text), c.expected);
    }
}

TEST(LinkError, SentencesAndDebugForm)
{
    struct Case {
        core::LinkError error;
        const char* sentence;
        const char* debug;
    };
    const Case cases[] = {
        {core::LinkError::network("Connection refused"),
            "Could not connect (Connection refused).",
            "Network(\"Connection refused\")"},
        {core::LinkError::timeout(), "The other computer did not answer in time.", "Timeout"},
        {core::secure_connection_failed(),
            "The other computer sent something unexpected (secure connection failed).",
            "Protocol(\"secure connection failed\")"},
        {core::LinkError::rejected("Joining is closed."), "Joining is closed.", "Rejected(\"Joining is closed.\")"},
        {core::LinkError::wrong_password(),
            "The link password was not right. Check it and try again.",
            "WrongPassword"},
        {core::LinkError::not_approved(), "That computer has not been approved yet.", "NotApproved"},
        {core::LinkError::wrong_computer(), "A different computer answered at that address.", "WrongComputer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug);
        EXPECT_EQ(core::display_link_error(c.error), c.sentence);
        EXPECT_EQ(core::link_error_debug(c.error), c.debug);
    }
    EXPECT_EQ(core::link_error_debug(core::LinkError::protocol("a\"b")), "Protocol(\"a\\\"b\")");
}

TEST(LinkConnect, RefusedIsANetworkError)
{
    // A port that was just free on loopback: nobody listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    ::close(probe);
    auto address = core::parse_link_address("127.0.0.1:" + std::to_string(ntohs(bound.sin_port)));
    ASSERT_TRUE(address);
    auto socket = core::connect_link(*address);
    ASSERT_FALSE(socket.ok());
    EXPECT_EQ(socket.error().kind, core::LinkError::Kind::Network);
    EXPECT_FALSE(socket.error().text.empty());
}

TEST(LinkConnect, ListenerConnects)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    auto address = core::parse_link_address("127.0.0.1:" + std::to_string(ntohs(bound.sin_port)));
    ASSERT_TRUE(address);
    auto socket = core::connect_link(*address, core::link_probe_connect_timeout);
    EXPECT_TRUE(socket.ok());
    ::close(listener);
}

TEST(LinkConnect, UnansweredConnectTimesOut)
{
    // A loopback listener whose queue is full drops further connection requests, like a silent computer.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    auto address = core::parse_link_address("127.0.0.1:" + std::to_string(ntohs(bound.sin_port)));
    ASSERT_TRUE(address);
    std::vector<core::LinkSocket> fillers;
    for (int i = 0; i < 4; ++i) {
        auto filler = core::connect_link(*address, std::chrono::milliseconds(200));
        if (filler.ok())
            fillers.push_back(std::move(filler.value()));
    }
    const auto start = std::chrono::steady_clock::now();
    auto socket = core::connect_link(*address);
    const auto waited = std::chrono::steady_clock::now() - start;
    ::close(listener);
    if (socket.ok())
        GTEST_SKIP() << "this kernel accepted past a full queue";
    EXPECT_EQ(socket.error(), core::LinkError::timeout());
    EXPECT_GE(waited, std::chrono::milliseconds(850));
    // A busy machine may end the try a little late; never as late as the system's own minutes.
    EXPECT_LT(waited, std::chrono::milliseconds(10000));
}

} // namespace
