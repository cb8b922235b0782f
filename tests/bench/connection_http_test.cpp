#include "core/checks/address_owner.h"
#include "core/checks/internet_check.h"
#include "core/checks/speed_test.h"
#include "core/system/http_fetch.h"
#include "support/local_http_server.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Every server here listens on 127.0.0.1 only.
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string url(int port, const std::string& scheme = "http", const std::string& path = "/speedtest/file.bin")
{
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}

class HttpTempFolder
{
public:
    HttpTempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvik-checks-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~HttpTempFolder()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    [[nodiscard]] fs::path file(const std::string& name, const std::string& content) const
    {
        std::ofstream(m_path / name, std::ios::binary) << content;
        return m_path / name;
    }
    [[nodiscard]] const fs::path& path() const
    {
        return m_path;
    }

private:
    fs::path m_path;
};

std::string read_all(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SpeedTest, SchemeInCapitalsIsRefusedWithoutTraffic)
{
    EXPECT_EQ(core::speed_test("HTTPS://127.0.0.1:9/x", 1000, 1s).error,
        "the speed-test address must start with http:// or https://");
    EXPECT_EQ(core::speed_test("ftp://127.0.0.1/x", 1000, 1s).error,
        "the speed-test address must start with http:// or https://");
}

TEST(SpeedTest, SmallFileIsTooLittleToMeasure)
{
    test::LocalHttpServer server({"--size", "40000"});
    ASSERT_NE(server.port(), 0);
    const auto measured = core::speed_test(url(server.port()), 105000000, 8s);
    EXPECT_EQ(measured.error, "the speed-test server sent too little data to measure");
}

TEST(SpeedTest, RateLimitedServerMeasuresNearItsRateAndReadsAsSlow)
{
    test::LocalHttpServer server({"--mode", "rate", "--rate", "250000", "--size", "100000000"});
    ASSERT_NE(server.port(), 0);
    const auto measured = core::speed_test(url(server.port()), 105000000, 3s);
    ASSERT_TRUE(measured.value) << measured.error;
    EXPECT_NEAR(*measured.value, 2.0F, 0.04F);
    EXPECT_EQ(core::internet_verdict_text(core::InternetVerdict::Slow, true, *measured.value),
        "Your Internet works but is slow (2.0 Mbps). Try restarting the router, or move closer to it if you use "
        "Wi-Fi.");
}

TEST(SpeedTest, StopsAtTheByteLimit)
{
    test::LocalHttpServer server({"--size", "3000000"});
    ASSERT_NE(server.port(), 0);
    const auto measured = core::speed_test(url(server.port()), 200000, 8s);
    ASSERT_TRUE(measured.value) << measured.error;
    EXPECT_GT(*measured.value, 0.0F);
}

TEST(SpeedTest, ErrorStatusAndRefusedConnectionCannotReachTheServer)
{
    test::LocalHttpServer server({"--status", "404", "--size", "100"});
    ASSERT_NE(server.port(), 0);
    const auto missing = core::speed_test(url(server.port()), 105000000, 1s);
    EXPECT_TRUE(missing.error.starts_with("could not reach the speed-test server (")) << missing.error;
    EXPECT_TRUE(missing.error.ends_with(")"));
}

TEST(SpeedTest, StalledDownloadIsInterrupted)
{
    struct Case {
        const char* name;
        std::vector<std::string> server;
    };
    const Case cases[] = {
        {"stalls after 70000 bytes", {"--mode", "stall", "--size", "70000"}},
        {"stalls right after its headers", {"--mode", "stall", "--size", "0", "--announce", "100000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalHttpServer server(c.server);
        ASSERT_NE(server.port(), 0);
        const auto start = std::chrono::steady_clock::now();
        const auto stalled = core::speed_test(url(server.port()), 105000000, 1s);
        EXPECT_TRUE(stalled.error.starts_with("the download was interrupted (")) << stalled.error;
        EXPECT_TRUE(stalled.error.ends_with(")"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 12s) << "the request limit is the measuring time plus 6 s";
    }
}

TEST(SpeedTest, HttpsVerifiesTheCertificate)
{
    const auto certificate = test::TestCertificate::make();
    ASSERT_TRUE(certificate);
    test::LocalHttpServer server(
        {"--size", "300000", "--cert", certificate->cert.string(), "--key", certificate->key.string()});
    ASSERT_NE(server.port(), 0);
    EXPECT_TRUE(core::speed_test(url(server.port(), "https"), 105000000, 8s, certificate->cert).value);
    const auto untrusted = core::speed_test(url(server.port(), "https"), 105000000, 8s);
    EXPECT_TRUE(untrusted.error.starts_with("could not reach the speed-test server (")) << untrusted.error;
    fs::remove_all(certificate->folder);
}

TEST(HttpFetch, BodyOverTheLimitIsRefused)
{
    test::LocalHttpServer server({"--size", "8193"});
    ASSERT_NE(server.port(), 0);
    core::HttpRequest request;
    request.url = url(server.port(), "http", "/cdn-cgi/trace");
    EXPECT_FALSE(core::http_get_text(request, 8192).value);
    EXPECT_TRUE(core::http_get_text(request, 8193).value);
}

TEST(TraceAnswer, FirstIpLineDecides)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"typical", "fl=1\nh=x\nip=203.0.113.7\nts=1\n", "203.0.113.7"},
        {"carriage returns and spaces", "ip=  203.0.113.7 \r\n", "203.0.113.7"},
        {"IPv6 in standard form", "ip=2001:DB8:0:0:0:0:0:1\n", "2001:db8::1"},
        {"no ip line", "fl=1\nh=x\n", std::nullopt},
        {"first ip line not an address", "ip=nonsense\nip=203.0.113.7\n", std::nullopt},
        {"key must start the line", " ip=203.0.113.7\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::public_address_from_trace(c.text), c.expected);
    }
}

TEST(PublicDns, Descriptions)
{
    struct Case {
        const char* address;
        std::optional<std::string> router;
        const char* expected;
    };
    const Case cases[] = {
        {"1.1.1.1", std::nullopt, "Cloudflare public DNS (fast, privacy-minded)"},
        {"2606:4700:4700::1111", std::nullopt, "Cloudflare public DNS (IPv6)"},
        {"1.1.1.1 ", std::nullopt, "A DNS server run by your Internet provider or another company"},
        {"192.168.1.1", "192.168.1.1", "Your router, which passes names on to your Internet provider's servers"},
        {"192.168.1.2", "192.168.1.1", "A server on your home network (your router or a filter such as Pi-hole)"},
        {"172.31.0.1", std::nullopt, "A server on your home network (your router or a filter such as Pi-hole)"},
        {"172.32.0.1", std::nullopt, "A DNS server run by your Internet provider or another company"},
        {"127.0.0.53", std::nullopt, "This computer itself (a local name cache)"},
        {"::1", std::nullopt, "This computer itself (a local name cache)"},
        {"not an address", std::nullopt, "A DNS server run by your Internet provider or another company"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(core::public_dns_list(c.address, c.router), c.expected);
    }
}

TEST(InternetVerdict, Sentences)
{
    EXPECT_EQ(core::internet_verdict_text(core::InternetVerdict::Working, true, 87.6F),
        "Your Internet connection is working well (88 Mbps download).");
    EXPECT_EQ(core::internet_verdict_text(core::InternetVerdict::Working, false, 0.0F),
        "Your Internet connection is working. The speed test did not finish.");
    EXPECT_EQ(core::internet_verdict_text(core::InternetVerdict::Slow, true, 4.99F),
        "Your Internet works but is slow (5.0 Mbps). Try restarting the router, or move closer to it if you use "
        "Wi-Fi.");
    EXPECT_EQ(core::internet_verdict_text(core::InternetVerdict::Slow, false, 3.0F),
        "Your Internet works but is slow (0.0 Mbps). Try restarting the router, or move closer to it if you use "
        "Wi-Fi.");
}

TEST(AddressOwner, ReadsTheAnswer)
{
    const std::string long_name = std::string(79, 'a') + "bc";
    struct Case {
        const char* name;
        std::string json;
        std::optional<core::AddressOwner> expected;
    };
    const Case cases[] = {
        {"blank first vCard, named second",
            R"({"name":"NET-1","country":"GB","entities":[{"vcardArray":["vcard",[["fn",{},"text","   "]]]},)"
            R"({"vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Example Ltd"]]]}]})",
            core::AddressOwner{"Example Ltd", "NET-1", "GB"}},
        {"no entities", R"({"name":"NET-2","country":"DE"})", core::AddressOwner{"", "NET-2", "DE"}},
        {"name cut to 80 before trimming",
            R"({"name":")" + long_name + R"("})",
            core::AddressOwner{"", std::string(79, 'a') + "b", ""}},
        {"country as a number", R"({"name":"N","country":49})", core::AddressOwner{"", "N", ""}},
        {"control characters removed", "{\"name\":\"A\\nB\\tC\\u0085D\"}", core::AddressOwner{"", "ABCD", ""}},
        {"entity without a usable vCard is skipped",
            R"({"entities":[{"vcardArray":"x"},{"vcardArray":["vcard",[["fn",{},"text"]]]},)"
            R"({"vcardArray":["vcard",[["fn",{},"text","Org"]]]}]})",
            core::AddressOwner{"Org", "", ""}},
        {"neither organisation nor name", R"({"country":"FR"})", std::nullopt},
        {"not JSON", "<html>busy</html>", std::nullopt},
        {"not an object", "[1,2]", std::nullopt},
        {"deeply nested", std::string(200000, '[') + std::string(200000, ']'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_address_owner(c.json), c.expected);
    }
}

TEST(AddressOwner, AsksTheRdapServiceWithItsHeaderAndBoundsTheAnswer)
{
    const auto certificate = test::TestCertificate::make();
    ASSERT_TRUE(certificate);
    HttpTempFolder folder;
    const auto answer = folder.file("answer.json", R"({"name":"NET-EXAMPLE","country":"NL"})");
    const auto log = folder.path() / "requests.log";
    test::LocalHttpServer server({"--body-file",
        answer.string(),
        "--cert",
        certificate->cert.string(),
        "--key",
        certificate->key.string(),
        "--log",
        log.string()});
    ASSERT_NE(server.port(), 0);
    core::Endpoints endpoints;
    endpoints.rdap_base = "https://127.0.0.1:" + std::to_string(server.port());
    endpoints.ca_file = certificate->cert;

    EXPECT_EQ(core::address_owner_lookup("203.0.113.9", endpoints), (core::AddressOwner{"", "NET-EXAMPLE", "NL"}));
    EXPECT_EQ(read_all(log), "/ip/203.0.113.9\tapplication/rdap+json\n");

    EXPECT_FALSE(core::address_owner_lookup("203.0.113.256", endpoints));
    EXPECT_FALSE(core::address_owner_lookup("example.com/../x", endpoints));
    EXPECT_EQ(read_all(log), "/ip/203.0.113.9\tapplication/rdap+json\n") << "bad addresses make no request";

    const auto huge = folder.file("huge.json", R"({"name":")" + std::string(400000, 'x') + R"("})");
    test::LocalHttpServer huge_server(
        {"--body-file", huge.string(), "--cert", certificate->cert.string(), "--key", certificate->key.string()});
    endpoints.rdap_base = "https://127.0.0.1:" + std::to_string(huge_server.port());
    EXPECT_FALSE(core::address_owner_lookup("203.0.113.9", endpoints));
    fs::remove_all(certificate->folder);
}

} // namespace
