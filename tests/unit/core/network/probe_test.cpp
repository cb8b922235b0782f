#include "core/network/probe.h"
#include "support/wait_limits.h"

#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

using core::Ipv4Address;
using namespace std::chrono_literals;

const Ipv4Address device{0xC0A80128}; // 192.168.1.40
const Ipv4Address loopback{0x7F000001};

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

std::string dns_header(int id, int flags, int questions, int answers)
{
    return bytes({id >> 8, id & 0xff, flags >> 8, flags & 0xff, 0, questions, 0, answers, 0, 0, 0, 0});
}

std::string label_name(std::initializer_list<std::string> labels)
{
    std::string out;
    for (const auto& l : labels)
        out += static_cast<char>(l.size()) + l;
    return out + '\0';
}

// A PTR answer: the question, then one PTR record whose owner points back at the question's name.
std::string ptr_answer(int id, int rcode, const std::string& target)
{
    std::string m = dns_header(id, 0x8400 | rcode, 1, 1);
    m += label_name({"40", "1", "168", "192", "in-addr", "arpa"}) + bytes({0, 12, 0, 1});
    const std::string data = label_name({target, "local"});
    m += bytes({0xc0, 12, 0, 12, 0, 1, 0, 0, 0, 60, 0, static_cast<int>(data.size())}) + data;
    return m;
}

std::string netbios_entry(const std::string& name, int suffix, int flags)
{
    std::string padded = name;
    padded.resize(15, ' ');
    return padded + bytes({suffix, flags, 0});
}

std::string node_status_answer(int id, const std::vector<std::string>& entries)
{
    std::string m = dns_header(id, 0x8400, 0, 1);
    m += bytes({32}) + std::string("CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") + bytes({0, 0, 0x21, 0, 1, 0, 0, 0, 0});
    std::string body = bytes({static_cast<int>(entries.size())});
    for (const auto& e : entries)
        body += e;
    m += bytes({0, static_cast<int>(body.size())}) + body;
    return m;
}

TEST(KindGuess, PortsAndWords)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> ports;
        const char* text;
        std::optional<std::string> kind;
    };
    const Case cases[] = {
        {"printer port without words", {80, 9100}, "", "printer"},
        {"line printer port", {515}, "", "printer"},
        {"no port and no words", {80}, "", std::nullopt},
        {"switch model beats the printer port", {9100}, "GS108Ev3 ", "switch"},
        {"switch and printer words give printer", {}, "Switch printer", "printer"},
        {"printer word in any case inside a model", {}, "HP LASERJETPro400 ", "printer"},
        {"printer word in the server text", {}, " Virata-EmWeb officejet", "printer"},
        {"jgs inside another word", {}, "Bjgsx ", "switch"},
        {"usw- prefix", {}, "USW-Lite-8 ", "switch"},
        {"unrelated title", {80}, "Kitchen Camera nginx", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::guess_kind_from_name(c.ports, c.text), c.kind);
    }
}

TEST(DeviceName, Cleaning)
{
    struct Case {
        const char* name;
        std::string raw;
        std::optional<std::string> clean;
    };
    const Case cases[] = {
        {"mDNS name loses its domain", "printer.local.", "printer"},
        {"blanks around", "  DESKTOP-7Q2 \t", "DESKTOP-7Q2"},
        {"address with dashes inside", "ip-192-168-1-40", std::nullopt},
        {"reversed address", "40-1-168-192", std::nullopt},
        {"generic name", "localhost", std::nullopt},
        {"generic name in other case", "Workgroup", std::nullopt},
        {"dhcp name", "dhcp-12", std::nullopt},
        {"single letter", "x", std::nullopt},
        {"control characters dropped", "Den\x01\x1b[31m", "Den[31m"},
        {"markup characters dropped", "<b>Lab\"`\\</b>", "bLab/b"},
        {"direction marks dropped", "Evil\u202Etxt", "Eviltxt"},
        {"only control characters", "\x01\x02\x03", std::nullopt},
        {"invalid UTF-8 dropped", "Ha\xff\xfell", "Hall"},
        {"sixty characters cut to forty",
            std::string(30, 'a') + " " + std::string(29, 'b'),
            std::string(30, 'a') + " " + std::string(9, 'b')},
        {"cut leaves a trailing blank that goes", std::string(39, 'a') + " bbbb", std::string(39, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::clean_device_name(c.raw, device), c.clean);
    }
}

TEST(DeviceName, SanitizeFoldsWhiteSpace)
{
    EXPECT_EQ(core::sanitize_text("  a\t\n b\u00A0\u3000c  ", 40), "a b c");
    EXPECT_EQ(core::sanitize_text("\u200Bzero\uFEFFwidth", 40), "zerowidth");
    EXPECT_EQ(core::sanitize_text("abcdef", 3), "abc");
}

TEST(Queries, ExactBytes)
{
    const std::string ptr = core::ptr_query(0x4742, device);
    EXPECT_EQ(ptr,
        dns_header(0x4742, 0x0100, 1, 0) + label_name({"40", "1", "168", "192", "in-addr", "arpa"})
            + bytes({0, 12, 0, 1}));
    EXPECT_EQ(core::ptr_query(0, Ipv4Address{0x0A000001}).substr(0, 2), bytes({0, 0}));
    const std::string nb = core::node_status_query(0x4E42);
    ASSERT_EQ(nb.size(), 50u);
    EXPECT_EQ(nb,
        dns_header(0x4E42, 0, 1, 0) + bytes({32}) + "CKAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA" + bytes({0, 0, 0x21, 0, 1}));
    EXPECT_EQ(core::http_request_text(device),
        "GET / HTTP/1.0\r\nHost: 192.168.1.40\r\nUser-Agent: ZorvikNetworkManager\r\nAccept: text/html\r\n"
        "Connection: close\r\n\r\n");
}

TEST(Answers, PtrAnswers)
{
    std::string loop = dns_header(0x4742, 0x8400, 0, 1) + bytes({0xc0, 12});
    std::string long_name = dns_header(0, 0x8400, 0, 1);
    for (int i = 0; i < 5; ++i)
        long_name += static_cast<char>(60) + std::string(60, 'a');
    long_name += bytes({0, 0, 12, 0, 1, 0, 0, 0, 0, 0, 0});
    std::string no_ptr =
        dns_header(0, 0x8400, 0, 1) + label_name({"x"}) + bytes({0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 1, 2, 3, 4});
    struct Case {
        const char* name;
        std::string message;
        bool check_id;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"compressed owner and PTR", ptr_answer(0x4742, 0, "printer"), true, "printer.local"},
        {"wrong id when checked", ptr_answer(0x1234, 0, "printer"), true, std::nullopt},
        {"wrong id not checked", ptr_answer(0x1234, 0, "printer"), false, "printer.local"},
        {"name error", ptr_answer(0x4742, 3, "printer"), true, std::nullopt},
        {"a query, not an answer", core::ptr_query(0x4742, device), true, std::nullopt},
        {"short", bytes({0x47, 0x42, 0x84}), true, std::nullopt},
        {"pointer loop", loop, true, std::nullopt},
        {"name of 256 bytes or more", long_name, false, std::nullopt},
        {"no PTR record", no_ptr, false, std::nullopt},
        {"cut in the middle", ptr_answer(0x4742, 0, "printer").substr(0, 50), true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_ptr_answer(c.message, c.check_id, 0x4742), c.result);
    }
}

TEST(Answers, DnsNames)
{
    const std::string m = bytes({0, 0}) + label_name({"ab", "cd"}) + bytes({0xc0, 2});
    EXPECT_EQ(core::read_dns_name(m, 2), (std::pair<std::string, std::size_t>{"ab.cd", 9}));
    EXPECT_EQ(core::read_dns_name(m, 9), (std::pair<std::string, std::size_t>{"ab.cd", 11}));
    EXPECT_FALSE(core::read_dns_name(bytes({3, 'a', 'b', 'c'}), 0)) << "runs off the end";
    EXPECT_FALSE(core::read_dns_name(bytes({0x40, 0}), 0)) << "reserved label type";
    EXPECT_FALSE(core::read_dns_name(bytes({0xc0, 9}), 0)) << "pointer outside";
    std::string chain;
    for (int i = 0; i < 11; ++i)
        chain += bytes({0xc0, 2 * (i + 1)});
    chain += bytes({0});
    EXPECT_FALSE(core::read_dns_name(chain, 0)) << "eleven pointers";
    EXPECT_TRUE(core::read_dns_name(chain, 2)) << "ten pointers";
}

TEST(Answers, NodeStatus)
{
    struct Case {
        const char* name;
        std::string message;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"group first, then the workstation",
            node_status_answer(0x4E42, {netbios_entry("WORKGROUP", 0, 0x84), netbios_entry("STUDY-PC", 0, 0x04)}),
            "STUDY-PC"},
        {"server suffix is passed over",
            node_status_answer(0x4E42, {netbios_entry("NAS", 0x20, 0x04), netbios_entry("NAS", 0, 0x04)}),
            "NAS"},
        {"wrong id", node_status_answer(0x1111, {netbios_entry("PC", 0, 0)}), std::nullopt},
        {"no names", node_status_answer(0x4E42, {}), std::nullopt},
        {"count larger than the message",
            node_status_answer(0x4E42, {netbios_entry("PC", 0, 0)}).substr(0, 70) + std::string(1, '\0'),
            std::nullopt},
        {"only groups", node_status_answer(0x4E42, {netbios_entry("WORKGROUP", 0, 0x80)}), std::nullopt},
        {"eleven bytes", std::string(11, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_node_status(c.message, 0x4E42), c.result);
    }
}

TEST(WebAnswer, ServerAndTitle)
{
    struct Case {
        const char* name;
        std::string answer;
        std::string server;
        std::string title;
    };
    const Case cases[] = {
        {"plain page",
            "HTTP/1.0 200 OK\r\nServer: lighttpd/1.4\r\n\r\n<html><title>GS108Ev3</title>",
            "lighttpd/1.4",
            "GS108Ev3"},
        {"entities",
            "HTTP/1.0 200\r\n\r\n<TITLE a=1>A &amp; B&#39;s&nbsp;&quot;x&quot; &lt;y&gt; &copy;</TITLE>",
            "",
            "A & B's x y &copy;"},
        {"no empty line gives no title", "HTTP/1.0 200\r\nServer: box\r\n<title>Hidden page</title>", "box", ""},
        {"header names ignore case and blanks",
            "HTTP/1.0 200\r\n  SERVER  :  Printer\x01 web \r\n\r\n",
            "Printer web",
            ""},
        {"first server line wins", "HTTP/1.1 200\r\nServer: one\r\nServer: two\r\n\r\nx", "one", ""},
        {"fewer than seven bytes after the tag", "H\r\n\r\n<title>ab</t", "", ""},
        {"no closing tag", "H\r\n\r\n<title>A long title without end", "", ""},
        {"garbage", std::string("\x00\xff\xfe garbage", 11), "", ""},
        {"title cut to forty characters",
            "H\r\n\r\n<title>" + std::string(500, 'z') + "</title>",
            "",
            std::string(40, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [server, title] = core::parse_http_answer(c.answer);
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(title, c.title);
    }
}

TEST(WebAnswer, UsefulTitles)
{
    struct Case {
        const char* title;
        bool useful;
    };
    const Case cases[] = {{"GS108Ev3", true},
        {"Log In", false},
        {"404 Not Found", false},
        {"Model X4040-404", false},
        {"Redirecting", false},
        {"abc", false},
        {"Kitchen Camera", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(core::title_is_useful_name(c.title), c.useful);
    }
}

// A loopback TCP server on a port the system chose; `serve` runs for each accepted connection in turn.
class TcpServer
{
public:
    explicit TcpServer(std::function<void(int)> serve)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 8);
        socklen_t length = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this, serve = std::move(serve)] {
            for (;;) {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0 || m_stop)
                    break;
                serve(c);
                ::close(c);
            }
        });
    }
    ~TcpServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void send_text(int fd, const std::string& text)
{
    (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

std::string read_request(int fd)
{
    std::string got;
    char buffer[512];
    while (got.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(WebFetch, HostileServersEndInTime)
{
    std::string seen;
    struct Case {
        const char* name;
        std::function<void(int)> serve;
        std::optional<std::pair<std::string, std::string>> result;
        std::chrono::milliseconds at_most;
    };
    // The fetch gives up after 2.5 s in all, and after 0.8 s of silence; a busy machine may take a few seconds more,
    // never the 12 s of the whole drip or the 30 s a silent server waits.
    constexpr auto in_time = 8000ms;
    const Case cases[] = {
        {"ordinary page",
            [&](int fd) {
                seen = read_request(fd);
                send_text(fd, "HTTP/1.0 200 OK\r\nServer: tiny\r\n\r\n<title>Office GS308 switch</title>");
            },
            std::pair<std::string, std::string>{"tiny", "Office GS308 switch"},
            in_time},
        {"garbage then close",
            [](int fd) {
                send_text(fd, std::string("\x16\x03\x01\x00\xff garbage\x00", 14));
            },
            std::pair<std::string, std::string>{"", ""},
            in_time},
        {"endless headers",
            [](int fd) {
                send_text(fd, "HTTP/1.0 200 OK\r\n");
                for (int i = 0; i < 200000; ++i)
                    if (::send(fd, "X-Pad: aaaaaaaaaaaaaaaaaaaa\r\n", 29, MSG_NOSIGNAL) < 0)
                        break;
            },
            std::pair<std::string, std::string>{"", ""},
            in_time},
        {"ten megabyte page",
            [](int fd) {
                send_text(fd, "HTTP/1.0 200 OK\r\nServer: big\r\n\r\n<title>Big page</title>");
                const std::string chunk(65536, 'x');
                for (int i = 0; i < 160; ++i)
                    if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0)
                        break;
            },
            std::pair<std::string, std::string>{"big", "Big page"},
            in_time},
        {"slow drip",
            [](int fd) {
                const std::string text = "HTTP/1.0 200 OK\r\nServer: drip\r\n\r\n<title>Never finished</title>";
                for (std::size_t i = 0; i < text.size(); ++i) {
                    if (::send(fd, &text[i], 1, MSG_NOSIGNAL) < 0)
                        break;
                    std::this_thread::sleep_for(200ms);
                }
            },
            std::nullopt,
            in_time},
        {"silent after accept",
            [](int fd) {
                // Reads until the fetch goes, half a minute at most, and never answers.
                const timeval patience{30, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
                char buffer[512];
                while (::recv(fd, buffer, sizeof buffer, 0) > 0) { }
            },
            std::nullopt,
            in_time},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpServer server(c.serve);
        const auto start = std::chrono::steady_clock::now();
        const auto got = core::http_fetch(loopback, server.port());
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, c.at_most);
        if (std::string(c.name) == "slow drip") {
            // Only a piece arrives before the deadline: the server text, but never the whole title.
            ASSERT_TRUE(got);
            EXPECT_EQ(got->second, "");
        } else {
            EXPECT_EQ(got, c.result);
        }
    }
    EXPECT_EQ(seen,
        "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: ZorvikNetworkManager\r\nAccept: text/html\r\n"
        "Connection: close\r\n\r\n");
}

// A loopback UDP server that answers each datagram with what `answer` makes of it.
class UdpServer
{
public:
    explicit UdpServer(std::function<std::optional<std::string>(const std::string&)> answer)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length);
        m_port = ntohs(a.sin_port);
        timeval tv{0, 100000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        m_thread = std::thread([this, answer = std::move(answer)] {
            char buffer[2048];
            while (!m_stop) {
                sockaddr_in from{};
                socklen_t fl = sizeof from;
                const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fl);
                if (n < 0)
                    continue;
                const std::string query(buffer, static_cast<std::size_t>(n));
                m_last = query;
                ++m_queries;
                if (const auto reply = answer(query)) {
                    m_replied = std::chrono::steady_clock::now().time_since_epoch().count();
                    ::sendto(m_fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fl);
                }
            }
        });
    }
    ~UdpServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }
    [[nodiscard]] std::string last() const
    {
        return m_last;
    }
    [[nodiscard]] int queries() const
    {
        return m_queries.load();
    }
    /// When the last answer went out, if one did.
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> replied() const
    {
        const auto at = m_replied.load();
        if (at == 0)
            return std::nullopt;
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(at));
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_queries{0};
    std::atomic<std::chrono::steady_clock::rep> m_replied{0};
    std::string m_last;
    std::thread m_thread;
};

TEST(NameQueries, LoopbackAnswers)
{
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(const std::string&)> answer;
        bool unicast;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"device answers its name",
            [](const std::string&) {
                return ptr_answer(0, 0, "study-printer");
            },
            false,
            "study-printer"},
        {"router answers with the checked id",
            [](const std::string& q) {
                return ptr_answer((uint8_t(q[0]) << 8) | uint8_t(q[1]), 0, "nas");
            },
            true,
            "nas"},
        {"name error is not retried",
            [](const std::string&) {
                return ptr_answer(0x4742, 3, "x");
            },
            true,
            std::nullopt},
        {"garbage",
            [](const std::string&) {
                return std::string("\xff\xff\xff\xff junk");
            },
            false,
            std::nullopt},
        {"control characters in the name",
            [](const std::string&) {
                return ptr_answer(0,
                    0,
                    "Lab\x07\x1b"
                    "PC");
            },
            false,
            "LabPC"},
        {"silence",
            [](const std::string&) {
                return std::nullopt;
            },
            false,
            std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UdpServer server(c.answer);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(core::query_ptr_name(loopback, server.port(), loopback, c.unicast), c.result);
        const auto ended = std::chrono::steady_clock::now();
        const auto heard_by = ended + test::hang_limit;
        while (server.queries() == 0 && std::chrono::steady_clock::now() < heard_by)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(server.queries(), 1) << "one question, never asked again";
        if (const auto replied = server.replied()) {
            // An answer ends the question at once, where waiting for the 0.8 s deadline would take until then. A busy
            // machine may be slow to answer, so the time counts from the answer.
            EXPECT_LT(ended - *replied, 400ms);
        } else {
            // Silence ends at the read time-out of 0.7 s; a busy machine may take a few seconds more.
            EXPECT_LT(ended - start, 5s);
        }
    }
}

// A UDP port on loopback that nobody listens on: the kernel answers "port unreachable".
std::uint16_t closed_udp_port()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST(NameQueries, RefusedQueryEndsAtOnce)
{
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(std::uint16_t port)> query;
    };
    const Case cases[] = {
        {"device's multicast-DNS port closed",
            [](std::uint16_t port) {
                return core::query_ptr_name(loopback, port, loopback, false);
            }},
        {"router's DNS port closed",
            [](std::uint16_t port) {
                return core::query_ptr_name(loopback, port, loopback, true);
            }},
        {"NetBIOS port closed",
            [](std::uint16_t port) {
                return core::query_node_status_name(loopback, port);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.query(closed_udp_port()), std::nullopt);
        // A read that ran into its time-out could not end before 700 ms.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 700ms) << "the refusal, not the 700 ms read time-out";
    }
}

TEST(NameQueries, NetbiosOverLoopback)
{
    UdpServer server([](const std::string&) {
        return node_status_answer(0x4E42, {netbios_entry("HOME", 0, 0x80), netbios_entry("DEN-PC", 0, 0x04)});
    });
    EXPECT_EQ(core::query_node_status_name(loopback, server.port()), "DEN-PC");
    EXPECT_EQ(server.last(), core::node_status_query(0x4E42));
}

// The whole probe against loopback servers standing in for the well-known ports.
TEST(ProbeDevice, LoopbackDevice)
{
    TcpServer web([](int fd) {
        read_request(fd);
        send_text(fd, "HTTP/1.0 200 OK\r\nServer: Embedded\r\n\r\n<html><title>Office GS108Ev3</title></html>");
    });
    TcpServer raw([](int) {});
    UdpServer silent([](const std::string&) {
        return std::nullopt;
    });
    core::ProbeNetwork network;
    network.port_for = [&](std::uint16_t port) -> std::optional<std::uint16_t> {
        switch (port) {
        case 8080:
            return web.port();
        case 9100:
            return raw.port();
        case 5353:
        case 137:
            return silent.port();
        default:
            return std::nullopt;
        }
    };
    const auto answer = core::probe_device(loopback, std::nullopt, network);
    EXPECT_EQ(answer.kind, "switch");
    EXPECT_EQ(answer.name, "Office GS108Ev3");
    EXPECT_EQ(answer.web_port, 8080);
    EXPECT_FALSE(answer.https);
}

TEST(ProbeDevice, WebPortChoice)
{
    TcpServer a([](int) {});
    TcpServer b([](int) {});
    struct Case {
        const char* name;
        std::vector<std::uint16_t> open;
        std::uint16_t web_port;
        bool https;
        std::optional<std::string> kind;
    };
    const Case cases[] = {
        {"only 9100", {9100}, 0, false, "printer"},
        {"only 443", {443}, 443, true, std::nullopt},
        {"only 8443", {8443}, 8443, true, std::nullopt},
        {"80 and 443", {80, 443}, 80, false, std::nullopt},
        {"8080 and 631", {631, 8080}, 8080, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::ProbeNetwork network;
        network.port_for = [&](std::uint16_t port) -> std::optional<std::uint16_t> {
            // Open ports that answer no page: the fetch gets nothing and the name stays empty.
            if (c.open.size() > 0 && port == c.open[0])
                return a.port();
            if (c.open.size() > 1 && port == c.open[1])
                return b.port();
            return std::nullopt;
        };
        const auto answer = core::probe_device(loopback, std::nullopt, network);
        EXPECT_EQ(answer.web_port, c.web_port);
        EXPECT_EQ(answer.https, c.https);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.name, "");
    }
}

// A loopback listener whose accept queue is full: further connection attempts get no answer and run into their
// time-out, as on a device that drops them.
class FullListener
{
public:
    FullListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 0);
        socklen_t length = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length);
        m_port = ntohs(a.sin_port);
        // The one connection the queue holds, never accepted.
        m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~FullListener()
    {
        ::close(m_filler);
        ::close(m_fd);
    }
    [[nodiscard]] std::uint16_t port() const
    {
        return m_port;
    }

private:
    int m_fd = -1;
    int m_filler = -1;
    std::uint16_t m_port = 0;
};

// A device that lets every port try time out (7 x 250 ms) still has its name asked at once, not after the tries.
TEST(ProbeDevice, NamesAskedWhileThePortsAreTried)
{
    FullListener dropping;
    const auto start = std::chrono::steady_clock::now();
    std::atomic<long long> asked_after_ms{-1};
    UdpServer mdns([&](const std::string&) {
        asked_after_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        return ptr_answer(0, 0, "hall-camera");
    });
    core::ProbeNetwork network;
    network.port_for = [&](std::uint16_t port) -> std::optional<std::uint16_t> {
        if (port == 5353)
            return mdns.port();
        if (port == 137 || port == 53)
            return std::nullopt;
        return dropping.port();
    };
    const auto answer = core::probe_device(loopback, std::nullopt, network);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.name, "hall-camera");
    EXPECT_EQ(answer.web_port, 0) << "no port answered";
    ASSERT_GE(took, 1700ms) << "every port try ran into its time-out";
    ASSERT_GE(asked_after_ms.load(), 0);
    // Asked after the tries, the name would come no sooner than their 7 x 250 ms.
    EXPECT_LT(asked_after_ms.load(), 1750) << "the name was asked while the ports were tried";
}

} // namespace
