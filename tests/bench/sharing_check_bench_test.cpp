#include "core/sharing/local_shares.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/sharing_status.h"
#include "core/sharing/usershares.h"
#include "core/system/process_run.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/samba_bench.h"

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using test::SambaBench;

constexpr const char* sharing_check_inner_marker = "ZORVIK_SHARING_CHECK_INNER";
constexpr const char* sharing_check_inner_filter = "SharingCheckInside.*";
constexpr const char* without_systemd_filter = "SharingCheckWithoutSystemdInside.*";

TEST(SharingCheckBench, RealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run =
        test::run_self_in_samba_namespace(sharing_check_inner_marker, sharing_check_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, sharing_check_inner_filter)) << run.output;
}

// A namespace of its own: one Samba bench is made per namespace.
TEST(SharingCheckBench, RealServerWithoutSystemd)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(sharing_check_inner_marker, without_systemd_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, without_systemd_filter)) << run.output;
}

// This computer is the bench's 127.0.0.2 with its smbd; the other computers are the bench's too.
TEST(SharingCheckInside, PortRowAndOtherComputersAgainstARealServer)
{
    if (!std::getenv(sharing_check_inner_marker))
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

/// Makes this mount namespace a system that systemd does not run and that has no systemctl: each systemctl on the
/// path is covered by a file that cannot be run, and /run/systemd by an empty folder. Undone when it ends.
class NoServiceManager
{
public:
    NoServiceManager()
    {
        for (QString found = QStandardPaths::findExecutable(QStringLiteral("systemctl")); !found.isEmpty();
             found = QStandardPaths::findExecutable(QStringLiteral("systemctl"))) {
            const std::string path = std::filesystem::canonical(found.toStdString()).string();
            if (::mount("/dev/null", path.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return;
            m_covered.push_back(path);
        }
        if (std::filesystem::exists("/run/systemd")) {
            if (::mount("tmpfs", "/run/systemd", "tmpfs", 0, nullptr) != 0)
                return;
            m_covered.emplace_back("/run/systemd");
        }
        m_ready = true;
    }
    ~NoServiceManager()
    {
        for (auto path = m_covered.rbegin(); path != m_covered.rend(); ++path)
            (void)::umount2(path->c_str(), MNT_DETACH);
    }
    NoServiceManager(const NoServiceManager&) = delete;
    NoServiceManager& operator=(const NoServiceManager&) = delete;

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }

private:
    std::vector<std::string> m_covered;
    bool m_ready = false;
};

// Without systemd nobody answers for Samba's units: the Share a Folder card and the Shares Troubleshooting row then
// ask smbd itself, so a running smbd counts as running and a stopped one as stopped.
TEST(SharingCheckWithoutSystemdInside, SambaCountsAsRunningWhileSmbdServes)
{
    if (!std::getenv(sharing_check_inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    const NoServiceManager no_systemd;
    ASSERT_TRUE(no_systemd.ready());
    ASSERT_FALSE(
        core::run_process(core::tool_request("systemctl", {"is-active", "smbd"}, std::chrono::seconds(5))).started)
        << "systemctl is missing";
    ASSERT_FALSE(std::filesystem::exists("/run/systemd/system"));

    const auto row = [](const core::SharingFacts& facts) {
        core::SharingServices services;
        services.sharing_facts = [facts] {
            return facts;
        };
        services.spooler_check = [] {
            return core::SpoolerState{true, {}, true};
        };
        services.check_other_computers = [](const std::vector<core::OtherComputer>&) {
            return std::variant<std::string, std::vector<core::ComputerAnswer>>(std::vector<core::ComputerAnswer>{});
        };
        const auto rows = core::network_status_summary(SambaBench::address, {}, services).second;
        return rows.size() > 1 ? rows[1].title : std::string("<no row>");
    };

    EXPECT_TRUE(core::usershares_ready());
    const core::SharingFacts running = core::linux_sharing_facts();
    EXPECT_EQ(running.server, core::FileServerState::Running);
    EXPECT_TRUE(running.switched_on);
    EXPECT_EQ(row(running), "The file sharing service is running");
    const std::string card = core::sharing_status_text(core::query_sharing_state(), false);
    EXPECT_TRUE(card.starts_with("Ready. ")) << card;

    bench.stop();
    EXPECT_FALSE(core::usershares_ready());
    const core::SharingFacts stopped = core::linux_sharing_facts();
    EXPECT_EQ(stopped.server, core::FileServerState::Stopped);
    EXPECT_EQ(row(stopped), "The file sharing service is not running");
    const std::string after = core::sharing_status_text(core::query_sharing_state(), false);
    EXPECT_TRUE(after.starts_with("Sharing is not fully switched on.")) << after;
}

} // namespace
