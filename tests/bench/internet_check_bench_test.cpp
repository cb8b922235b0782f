#include "core/checks/internet_check.h"
#include "support/bench_skip.h"
#include "support/local_http_server.h"
#include "support/own_namespace.h"
#include "support/program_run.h"

#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

// The Internet check only ever runs inside a network namespace this test makes: the outer test starts this same
// program again under "unshare -n", and the inner test refuses to run anywhere that has more than loopback.
namespace
{

namespace fs = std::filesystem;

constexpr const char* checks_inside_marker = "ZORVIK_CHECKS_INSIDE_NAMESPACE";

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::string file_with(const fs::path& folder, const std::string& name, const std::string& content)
{
    std::ofstream(folder / name, std::ios::binary) << content;
    return (folder / name).string();
}

TEST(InternetCheckBench, VerdictsInsideOwnNamespace)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "needs root and unshare to make a network namespace";
    const test::InnerRun inner = test::run_self_in_own_namespace(checks_inside_marker, "InternetCheckInside.*");
    ASSERT_TRUE(inner.finished);
    const std::string& output = inner.output;
    EXPECT_EQ(inner.exit_code, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

TEST(InternetCheckInside, NoRouteThenNoNamesThenWorking)
{
    if (!std::getenv(checks_inside_marker))
        GTEST_SKIP() << "runs only inside the namespace that InternetCheckBench makes";
    ASSERT_TRUE(test::only_loopback_here()) << "refusing to check the Internet outside a namespace of our own";
    ASSERT_TRUE(run(QStringLiteral("ip"),
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")}));

    core::Endpoints endpoints;
    endpoints.check_host = "check.zorvik.invalid";
    endpoints.trace_base = "https://localhost";

    // No route anywhere: neither the name nor the direct address answers.
    const auto nothing = core::internet_check_steps(std::nullopt, endpoints);
    EXPECT_EQ(nothing.verdict_kind, core::InternetVerdict::NoInternet);
    EXPECT_EQ(nothing.verdict,
        "This computer cannot reach the Internet. Check that the router and modem are on and that their cables are "
        "in.");
    EXPECT_FALSE(nothing.lookup_ms);
    EXPECT_FALSE(core::internet_check(endpoints));

    // Names do not resolve, but the resolver's address answers on 443 (an address of this namespace's loopback).
    ASSERT_TRUE(run(QStringLiteral("ip"),
        {QStringLiteral("addr"),
            QStringLiteral("add"),
            QStringLiteral("1.1.1.1/32"),
            QStringLiteral("dev"),
            QStringLiteral("lo")}));
    {
        test::LocalHttpServer direct({"--host", "1.1.1.1", "--port", "443"});
        ASSERT_EQ(direct.port(), 443);
        const auto no_names = core::internet_check_steps(std::nullopt, endpoints);
        EXPECT_EQ(no_names.verdict_kind, core::InternetVerdict::NamesNotLookedUp);
        EXPECT_EQ(no_names.verdict,
            "Your Internet works, but website names are not being looked up (a DNS problem). Restart the router, or "
            "set a different DNS server.");
        EXPECT_FALSE(no_names.lookup_ms);
        EXPECT_FALSE(no_names.connect_ms);
    }

    // A trace service of our own on localhost:443.
    const auto certificate = test::TestCertificate::make();
    ASSERT_TRUE(certificate);
    const auto trace = file_with(certificate->folder, "trace.txt", "fl=1\nh=localhost\nip=203.0.113.77\nts=1\n");
    const auto no_ip = file_with(certificate->folder, "no-ip.txt", "fl=1\nh=localhost\nloc=NL\n");
    const auto huge = file_with(certificate->folder, "huge.txt", "ip=203.0.113.77\n" + std::string(9000, 'x'));
    const std::vector<std::string> tls{"--cert", certificate->cert.string(), "--key", certificate->key.string()};
    auto with_tls = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), tls.begin(), tls.end());
        return arguments;
    };
    test::LocalHttpServer trace_server(with_tls({"--port", "443", "--body-file", trace}));
    ASSERT_EQ(trace_server.port(), 443);
    endpoints.check_host = "localhost";
    endpoints.ca_file = certificate->cert;

    const auto working = core::internet_check_steps(std::nullopt, endpoints);
    EXPECT_EQ(working.verdict_kind, core::InternetVerdict::Working);
    EXPECT_EQ(working.verdict, "Your Internet connection is working.");
    EXPECT_TRUE(working.lookup_ms);
    EXPECT_TRUE(working.connect_ms);
    EXPECT_EQ(core::internet_check(endpoints), std::optional<std::string>("203.0.113.77"));

    test::LocalHttpServer small_file({"--size", "40000"});
    const auto unfinished = core::internet_check_steps("http://127.0.0.1:" + std::to_string(small_file.port())
            + "/speedtest/speedtest-100mb.bin",
        endpoints);
    EXPECT_EQ(unfinished.verdict_kind, core::InternetVerdict::Working);
    EXPECT_EQ(unfinished.verdict, "Your Internet connection is working. The speed test did not finish.");
    EXPECT_FALSE(unfinished.download_mbps);

    test::LocalHttpServer without_ip(with_tls({"--body-file", no_ip}));
    test::LocalHttpServer too_long(with_tls({"--body-file", huge}));
    test::LocalHttpServer plain_http({"--body-file", trace});
    for (const auto& [name, base] : std::vector<std::pair<std::string, std::string>>{
             {"no ip line", "https://localhost:" + std::to_string(without_ip.port())},
             {"answer over 8192 bytes", "https://localhost:" + std::to_string(too_long.port())},
             {"certificate not trusted", "https://localhost"},
         }) {
        SCOPED_TRACE(name);
        core::Endpoints bad = endpoints;
        bad.trace_base = base;
        if (name == "certificate not trusted")
            bad.ca_file.reset();
        EXPECT_FALSE(core::internet_check(bad));
    }
    fs::remove_all(certificate->folder);
}

} // namespace
