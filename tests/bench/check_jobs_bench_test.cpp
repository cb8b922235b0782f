#include "lib/app/app_state.h"
#include "lib/app/check_wiring.h"
#include "lib/checks/check_handlers.h"
#include "support/bench_skip.h"
#include "support/local_http_server.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "ui/main_window_fixture.h"

#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

// The connection check and the Internet test only ever run inside a network namespace this test makes: the outer
// test starts this program again under "unshare -n", and the inner test refuses to run with more than loopback.
namespace
{

namespace fs = std::filesystem;

constexpr const char* check_jobs_inside_marker = "ZORVIK_CHECK_JOBS_INSIDE_NAMESPACE";

TEST(CheckJobsBench, HandlersInsideOwnNamespace)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "needs root and unshare to make a network namespace";
    const test::InnerRun inner = test::run_self_in_own_namespace(check_jobs_inside_marker, "CheckJobsInside.*");
    ASSERT_TRUE(inner.finished);
    const std::string& output = inner.output;
    EXPECT_EQ(inner.exit_code, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

class CheckJobsInside : public ui_test::MainWindowTest
{
};

TEST_F(CheckJobsInside, NoRouteThenLocalTraceServer)
{
    if (!std::getenv(check_jobs_inside_marker))
        GTEST_SKIP() << "runs only inside the namespace that CheckJobsBench makes";
    ASSERT_TRUE(test::only_loopback_here()) << "refusing to check the Internet outside a namespace of our own";
    QProcess::execute(QStringLiteral("ip"),
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")});

    auto app = std::make_shared<lib::AppState>();
    app->start.real_network = true;
    app->checks.network_snapshot = [] {
        return std::optional<core::NetworkSnapshot>();
    };
    app->checks.endpoints.check_host = "check.zorvik.invalid";
    app->checks.endpoints.trace_base = "https://localhost";
    app->checks.endpoints.rdap_base = "https://localhost";
    app->checks.endpoints.resolver_echo_host = "echo.zorvik.invalid";
    lib::wire_check_handlers(*window, app);

    // Nothing answers: the quick check keeps its shortest time and says "Not working".
    const auto start = std::chrono::steady_clock::now();
    window->invoke_status_check_requested();
    EXPECT_TRUE(window->status_check_busy());
    ASSERT_EQ(window->status_check_list()->rows().size(), 3u);
    EXPECT_EQ(window->status_check_list()->rows()[0].finding, QStringLiteral("Checking..."));
    window->invoke_status_check_requested(); // rows again, no second worker
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->status_check_busy();
        },
        30000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
    EXPECT_EQ(window->status_check_list()->rows()[0].finding, QStringLiteral("Not working"));
    EXPECT_EQ(window->status_check_list()->rows()[1].finding, QStringLiteral("No Wi-Fi card"));
    EXPECT_EQ(window->status_check_text(), QStringLiteral("✔ Completed"));

    app->start.speed_url = "http://127.0.0.1:9/speedtest/speedtest-100mb.bin";
    window->invoke_internet_test_requested();
    EXPECT_EQ(window->internet_state(), QStringLiteral("testing"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->internet_check_busy();
        },
        60000));
    EXPECT_EQ(window->internet_state(), QStringLiteral("none"));
    EXPECT_EQ(window->public_address(), QStringLiteral("not found"));
    EXPECT_EQ(window->dns_used(), QStringLiteral("not found"));
    EXPECT_EQ(window->response_time_text(), QStringLiteral("-"));

    // A trace service of our own on localhost:443; its answer is no RDAP document, so no provider.
    const auto certificate = test::TestCertificate::make();
    ASSERT_TRUE(certificate);
    const fs::path trace = certificate->folder / "trace.txt";
    std::ofstream(trace) << "fl=1\nh=localhost\nip=203.0.113.77\nts=1\n";
    test::LocalHttpServer trace_server({"--port",
        "443",
        "--body-file",
        trace.string(),
        "--cert",
        certificate->cert.string(),
        "--key",
        certificate->key.string()});
    ASSERT_EQ(trace_server.port(), 443);
    test::LocalHttpServer small_file({"--size", "40000"});
    app->checks.endpoints.check_host = "localhost";
    app->checks.endpoints.ca_file = certificate->cert;
    app->start.speed_url = "http://127.0.0.1:" + std::to_string(small_file.port()) + "/speedtest/speedtest-100mb.bin";
    app->checks.internet_problem_text = "(none)";
    window->invoke_internet_test_requested();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->internet_check_busy();
        },
        60000));
    EXPECT_EQ(window->internet_state(), QStringLiteral("good"));
    EXPECT_EQ(window->internet_verdict(),
        QStringLiteral("Your Internet connection is working. The speed test did not finish."));
    EXPECT_EQ(window->public_address(), QStringLiteral("203.0.113.77"));
    EXPECT_TRUE(window->internet_provider().isEmpty());
    EXPECT_TRUE(window->response_time_text().endsWith(QStringLiteral(" ms")));
    EXPECT_EQ(window->download_speed_text(), QStringLiteral("-"));
    EXPECT_TRUE(app->checks.internet_problem_text.empty()) << "a working Internet leaves no alert";
}

} // namespace
