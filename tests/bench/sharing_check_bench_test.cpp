#include "core/sharing/sharing_status.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/samba_bench.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using test::SambaBench;

constexpr const char* inner_marker = "ZORVIK_SHARING_CHECK_INNER";
constexpr const char* inner_filter = "SharingCheckInside.*";

TEST(SharingCheckBench, RealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(inner_marker, inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, inner_filter)) << run.output;
}

// This computer is the bench's 127.0.0.2 with its smbd; the other computers are the bench's too.
TEST(SharingCheckInside, PortRowAndOtherComputersAgainstARealServer)
{
    if (!std::getenv(inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    core::SharingServices services;
    // The service manager does not know the bench's private smbd: the facts say it runs, the port is asked for real.
    services.sharing_facts = [] {
        core::SharingFacts facts;
        facts.server = core::FileServerState::Running;
        facts.switched_on = true;
        facts.shared_folders = 3;
        facts.firewall = {core::FirewallCheckState::Open, core::FirewallKind::Ufw};
        return facts;
    };
    services.spooler_check = [] {
        return core::SpoolerState{true, {}, true};
    };
    services.check_other_computers = [](const std::vector<core::OtherComputer>& asked) {
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(core::ask_other_computers(asked, {}));
    };
    const auto [summary, rows] = core::network_status_summary(SambaBench::address,
        {{"Bench", SambaBench::address, true},
            {"Switched Off", SambaBench::refusing_address, true},
            {"Printer", "127.0.0.9", false}},
        services);
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.push_back(row.title);
    const std::vector<std::string> expected{"This computer is on the network",
        "The file sharing service is running",
        "Other computers can knock on its door",
        "3 folders are shared from this computer",
        "Your firewall (ufw) is on",
        "No printer is shared from this computer",
        "Bench shares 3 folders",
        "Switched Off is not offering file sharing"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(rows[2].detail, "The file sharing port answers on this computer's address.");
    EXPECT_EQ(summary, "2 things to look at.");

    bench.stop();
    const auto after = core::network_status_summary(SambaBench::address, {}, services).second;
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[2].title, "The file sharing port does not answer");
}

} // namespace
