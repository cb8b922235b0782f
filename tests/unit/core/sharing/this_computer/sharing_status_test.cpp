#include "core/sharing/this_computer/linux_admin.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_status.h"
#include "core/system/deps.h"
#include "support/bench_skip.h"
#include "support/standins.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace
{

using core::CheckRow;

test::StandinAnswer status_said(std::string out, int exit_code = 0)
{
    test::StandinAnswer answer;
    answer.out = std::move(out);
    answer.exit_code = exit_code;
    return answer;
}

std::vector<std::string> titles(const std::vector<CheckRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.title);
    return out;
}

TEST(SharingWords, CountWords)
{
    const CheckRow ok{"a", "", true, false};
    const CheckRow look{"b", "", false, false};
    const CheckRow fix{"c", "", false, true};
    EXPECT_EQ(core::count_words({ok}), "Everything looks right for sharing.");
    EXPECT_EQ(core::count_words({}), "Everything looks right for sharing.");
    EXPECT_EQ(core::count_words({look, ok, look}), "2 things to look at.");
    EXPECT_EQ(core::count_words({look}), "1 thing to look at.");
    EXPECT_EQ(core::count_words({fix}), "1 problem to fix.");
    EXPECT_EQ(core::count_words({fix, look, fix}), "2 problems to fix, and 1 to look at.");
}

TEST(SharingWords, OtherComputersAnswers)
{
    struct Case {
        core::ComputerAnswer answer;
        const char* title;
        bool ok;
    };
    const Case cases[] = {
        {{"Den", 1, ""}, "Den shares 1 folder", true},
        {{"Den", 3, "anything"}, "Den shares 3 folders", true},
        {{"Den", 0, "Needs a password (x)"}, "Den is sharing, but wants a sign-in", true},
        {{"Den", 0, "Not sharing any folders"}, "Den is not offering file sharing", false},
        {{"Den", 0, "No answer from this computer"}, "Den did not answer", false},
        {{"Den", 0, "Uses an older or newer protocol"}, "Den uses a different sharing version", false},
        {{"Den", 0, "No shared folders"}, "Den has file sharing on, but no folders shared", true},
        {{"Den", 0, ""}, "Den would not list its folders", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto row = core::device_answer_text(c.answer);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.ok, c.ok);
        EXPECT_FALSE(row.problem);
    }
    EXPECT_EQ(core::device_answer_text({"Den", 0, ""}).detail, "Try signing in to it on the Shares page.");
    EXPECT_EQ(core::device_answer_text({"Den", 0, "Odd reply"}).detail, "Odd reply");
}

TEST(SharingWords, ScriptReaders)
{
    const auto flags = core::sharing_state_flags("\xEF\xBB\xBF{\"server\":true,\"public\":true}");
    EXPECT_TRUE(flags.server);
    EXPECT_FALSE(flags.firewall);
    EXPECT_FALSE(flags.not_public);
    EXPECT_TRUE(flags.browsing_tool);
    EXPECT_TRUE(core::sharing_state_flags("{\"server\":\"yes\"}").not_public);
    EXPECT_FALSE(core::sharing_state_flags("{\"server\":\"yes\"}").server);
    EXPECT_EQ(core::powershell_json_count(""), 0u);
    EXPECT_EQ(core::powershell_json_count("{\"name\":\"a\"}"), 1u);
    EXPECT_EQ(core::powershell_json_count("[{},{},{}]"), 3u);
    EXPECT_EQ(core::powershell_json_count("not json"), 0u);
}

core::SharingFacts facts_of(core::FileServerState server,
    bool switched_on,
    std::optional<std::size_t> folders,
    bool tool,
    core::FirewallCheckState firewall)
{
    core::SharingFacts facts;
    facts.server = server;
    facts.switched_on = switched_on;
    facts.shared_folders = folders;
    facts.browsing_tool = tool;
    facts.firewall = {firewall, core::FirewallKind::Ufw};
    return facts;
}

TEST(SharingFacts, FileServerStateAndVisibleShares)
{
    struct Case {
        const char* name;
        bool installed;
        std::vector<std::string_view> units;
        core::FileServerState expected;
    };
    const Case cases[] = {
        {"not installed, no unit", false, {"", ""}, core::FileServerState::Missing},
        {"installed, both inactive", true, {"inactive", "inactive"}, core::FileServerState::Stopped},
        {"installed, smbd active", true, {"active", "inactive"}, core::FileServerState::Running},
        {"installed, smb active", true, {"unknown", "active"}, core::FileServerState::Running},
        {"program elsewhere, unit active", false, {"active", ""}, core::FileServerState::Running},
        {"failed unit", true, {"failed", "activating"}, core::FileServerState::Stopped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::file_server_state(c.installed, c.units), c.expected);
    }
    EXPECT_EQ(core::visible_share_count({{"Music", "/m"}, {"print$", "/p"}, {"IPC$", "/i"}, {"Photos", "/p2"}}), 2u);
    EXPECT_EQ(core::visible_share_count({}), 0u);
}

TEST(SharingFacts, PrinterStateFromTheCupsAnswer)
{
    core::PrintersAnswer answer;
    answer.spooler_running = true;
    answer.printers = {{"Laser", "idle", true, core::PrinterSharing::Shared},
        {"Ink", "idle", false, core::PrinterSharing::Unknown}};
    answer.sharing = core::PrinterSharingState::On;
    const core::SharingFacts facts;
    const auto state = core::spooler_state_of(answer, facts);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.printers, (std::vector<std::pair<std::string, bool>>{{"Laser", true}, {"Ink", false}}));
    EXPECT_TRUE(state.sharing_on);
    answer.sharing = core::PrinterSharingState::Undetermined;
    EXPECT_FALSE(core::spooler_state_of(answer, facts).sharing_on);
}

class SharingBench : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bench.add_program("systemctl");
        m_bench.add_program("net");
    }
    test::Standins m_bench;
    core::SharingServices m_services{[] {
                                         return core::SpoolerState{};
                                     },
        nullptr,
        nullptr};
};

TEST_F(SharingBench, UnreadableAddressGivesOnlyTheAddressAndPrinterRows)
{
    bool asked = false;
    m_services.check_other_computers = [&](const std::vector<core::OtherComputer>&) {
        asked = true;
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(std::string("x"));
    };
    const auto [summary, rows] = core::network_status_summary("192.168.1", {{"Den", "192.168.1.5", true}}, m_services);
    EXPECT_EQ(titles(rows),
        (std::vector<std::string>{"This computer is not connected to a network",
            "The printing service is not running"}));
    EXPECT_EQ(summary, "1 problem to fix, and 1 to look at.");
    EXPECT_FALSE(asked);
    EXPECT_TRUE(m_bench.calls("powershell.exe").empty());
    EXPECT_TRUE(m_bench.calls("systemctl").empty());
}

TEST_F(SharingBench, FileSharingRowsFollowTheFacts)
{
    using core::FileServerState;
    using core::FirewallCheckState;
    struct Case {
        const char* name;
        core::SharingFacts facts;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"nothing installed",
            facts_of(FileServerState::Missing, false, std::nullopt, false, FirewallCheckState::Unknown),
            {"The file sharing software is not installed",
                "The program for looking at other computers' folders is missing",
                "Your firewall (ufw) is on"}},
        {"installed but stopped, firewall off",
            facts_of(FileServerState::Stopped, true, 2, true, FirewallCheckState::Off),
            {"The file sharing service is not running",
                "2 folders are shared from this computer",
                "Your firewall (ufw) is switched off"}},
        {"running, nothing answers on the port, user shares not allowed, list unreadable",
            facts_of(FileServerState::Running, false, std::nullopt, true, FirewallCheckState::Blocking),
            {"The file sharing service is running",
                "The file sharing port does not answer",
                "Sharing from this program is not switched on yet",
                "No folder is shared from this computer",
                "Your firewall (ufw) is on"}},
        {"running with one folder",
            facts_of(FileServerState::Running, true, 1, true, FirewallCheckState::Open),
            {"The file sharing service is running",
                "The file sharing port does not answer",
                "1 folder is shared from this computer",
                "Your firewall (ufw) is on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_services.sharing_facts = [&c] {
            return c.facts;
        };
        const auto rows = core::network_status_summary("127.0.0.2", {}, m_services).second;
        std::vector<std::string> expected{"This computer is on the network"};
        expected.insert(expected.end(), c.titles.begin(), c.titles.end());
        expected.emplace_back("The printing service is not running");
        EXPECT_EQ(titles(rows), expected);
    }
    EXPECT_TRUE(m_bench.calls("powershell.exe").empty());
}

// A stopped server's row sends the user to "Set up sharing" only where that can start it; without systemd it says
// to start smbd with the system's own service tool.
TEST_F(SharingBench, StoppedServerRowSaysWhoCanStartIt)
{
    struct Case {
        const char* name;
        bool startable;
        std::string detail;
    };
    const Case cases[] = {
        {"a service manager starts it",
            true,
            "Press \"Set up sharing\" on the Share a Folder page. It starts the service and keeps it starting with the "
            "computer."},
        {"no systemd",
            false,
            "This computer does not use systemd, so this program cannot start Samba's file server (smbd). Start it "
            "with your system's own service tool as the administrator, for example \"service smbd start\" or "
            "\"rc-service samba start\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharingFacts facts =
            facts_of(core::FileServerState::Stopped, true, 1, true, core::FirewallCheckState::Open);
        facts.server_startable = c.startable;
        m_services.sharing_facts = [facts] {
            return facts;
        };
        const auto rows = core::network_status_summary("127.0.0.2", {}, m_services).second;
        ASSERT_GE(rows.size(), 2U);
        EXPECT_EQ(rows[1].title, "The file sharing service is not running");
        EXPECT_EQ(rows[1].detail, c.detail);
        EXPECT_TRUE(rows[1].problem);
    }
}

TEST_F(SharingBench, LinuxFactsReadSambaUserSharesAndTheFirewall)
{
    if (!core::program_installed("smbd"))
        SKIP_OR_FAIL_BENCH() << "Samba's smbd is needed to tell a stopped server from a missing one";
    struct Case {
        const char* name;
        const char* smbd_state;
        int usershare_exit;
        const char* ufw_status;
        core::FileServerState server;
        bool switched_on;
        core::FirewallCheckState firewall;
    };
    const Case cases[] = {
        {"running, user shares allowed, ufw on",
            "active\n",
            0,
            "Status: active\n",
            core::FileServerState::Running,
            true,
            core::FirewallCheckState::Blocking},
        {"stopped, user shares refused, ufw off",
            "inactive\n",
            255,
            "Status: inactive\n",
            core::FileServerState::Stopped,
            false,
            core::FirewallCheckState::Off},
        {"ufw unreadable",
            "active\n",
            0,
            "ERROR: You need to be root to run this script\n",
            core::FileServerState::Running,
            true,
            core::FirewallCheckState::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bench.set_answer("systemctl", status_said(c.smbd_state, 3));
        m_bench.set_answer("net", status_said("", c.usershare_exit));
        m_bench.set_answer("firewall-cmd", status_said("not running\n", 252));
        m_bench.set_answer("ufw", status_said(c.ufw_status, c.firewall == core::FirewallCheckState::Unknown ? 1 : 0));
        const core::SharingFacts facts = core::linux_sharing_facts();
        EXPECT_EQ(facts.server, c.server);
        EXPECT_EQ(facts.switched_on, c.switched_on);
        EXPECT_EQ(facts.firewall.state, c.firewall);
        EXPECT_EQ(facts.firewall.kind, core::FirewallKind::Ufw);
    }
    EXPECT_EQ(m_bench.calls("systemctl")[0].arguments, (std::vector<std::string>{"is-active", "smbd"}));
    EXPECT_EQ(m_bench.calls("net")[0].arguments, (std::vector<std::string>{"usershare", "info"}));
    EXPECT_TRUE(m_bench.calls("powershell.exe").empty());
}

TEST_F(SharingBench, PortsAnsweringGiveTheKnockAndPrintingRows)
{
    QTcpServer smb;
    QTcpServer ipp;
    if (!smb.listen(QHostAddress(QStringLiteral("127.0.0.2")), 445)
        || !ipp.listen(QHostAddress(QStringLiteral("127.0.0.2")), 631))
        SKIP_OR_FAIL_BENCH() << "ports 445 and 631 on 127.0.0.2 are needed (root, and not in use)";
    m_services.sharing_facts = [] {
        return facts_of(core::FileServerState::Running, false, 1, true, core::FirewallCheckState::Open);
    };
    m_services.spooler_check = [] {
        return core::SpoolerState{true, {{"Laser", true}, {"Ink", false}}, true};
    };
    m_services.check_other_computers = [](const std::vector<core::OtherComputer>&) {
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(std::string("No sign-ins could be read."));
    };
    const auto [summary, rows] = core::network_status_summary("127.0.0.2", {{"Den", "192.168.1.5", true}}, m_services);
    EXPECT_EQ(titles(rows),
        (std::vector<std::string>{"This computer is on the network",
            "The file sharing service is running",
            "Other computers can knock on its door",
            "Sharing from this program is not switched on yet",
            "1 folder is shared from this computer",
            "Your firewall (ufw) is on",
            "1 printer is shared and answering",
            "Other computers could not be checked"}));
    EXPECT_EQ(rows.back().detail, "No sign-ins could be read.");
    EXPECT_EQ(summary, "2 things to look at.");
}

TEST_F(SharingBench, PrinterRows)
{
    struct Case {
        const char* name;
        core::SpoolerState spooler;
        const char* title;
        bool problem;
    };
    const Case cases[] = {
        {"spooler stopped", {false, {{"Laser", true}}, true}, "The printing service is not running", false},
        {"no printer at all", {true, {}, true}, "No printer is shared from this computer", false},
        {"none shared", {true, {{"Laser", false}}, true}, "No printer is shared from this computer", false},
        {"shared, sharing off",
            {true, {{"Laser", true}}, false},
            "Printers are marked as shared, but sharing is switched off",
            true},
        {"shared, no address",
            {true, {{"Laser", true}}, true},
            "Printers are shared, but the printing port does not answer",
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_services.spooler_check = [&c] {
            return c.spooler;
        };
        const auto rows = core::network_status_summary("no address", {}, m_services).second;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].title, c.title);
        EXPECT_EQ(rows[1].problem, c.problem);
        EXPECT_FALSE(rows[1].ok);
    }
    EXPECT_EQ(m_bench.calls("powershell.exe").size(), 0u);
}

TEST(SharingStatus, SentenceByTheFlags)
{
    struct Case {
        const char* name;
        core::SharingReadiness flags;
        bool on_windows;
        const char* begins;
        // Whether pressing "Set up sharing" would change anything, so the sentence asks for it.
        bool asks_to_press;
    };
    // Without systemd: server running, answered, firewall open (on Linux: the set-up has run), private, not startable.
    const Case cases[] = {
        {"all on",
            {true, true, true, true},
            true,
            "Ready. Other computers sign in with this computer's Windows",
            false},
        {"public network", {true, true, true, false}, true, "Sharing is switched on, but Windows treats", true},
        {"firewall closed", {true, true, false, true}, true, "Sharing is not fully switched on.", true},
        {"server off", {false, true, true, true}, true, "Sharing is not fully switched on.", true},
        {"no answer", {}, true, "Sharing is not fully switched on.", true},
        {"Samba ready",
            {true, true, true, true},
            false,
            "Ready. Other computers sign in with the sharing account",
            false},
        {"Samba not set up", {false, true, false, true}, false, "Sharing is not fully switched on.", true},
        {"Samba set up, smbd stopped", {false, true, true, true}, false, "Sharing is not fully switched on.", true},
        {"Samba running, not set up", {true, true, false, true}, false, "Sharing is not fully switched on.", true},
        {"no systemd, ready", {true, true, true, true, false}, false, "Ready. Other computers sign in", false},
        {"no systemd, set up, smbd stopped",
            {false, true, true, true, false},
            false,
            "Sharing is prepared, but Samba's file server is not running. This computer does not use systemd",
            false},
        {"no systemd, nothing set up",
            {false, true, false, true, false},
            false,
            "Sharing is not fully switched on. Press \"Set up sharing\": it installs Samba if it is missing and",
            true},
        {"no systemd, smbd running, not set up",
            {true, true, false, true, false},
            false,
            "Sharing is not fully switched on. Press \"Set up sharing\": it lets Samba share your folders",
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = core::sharing_status_text(c.flags, c.on_windows);
        EXPECT_TRUE(text.starts_with(c.begins)) << text;
        EXPECT_EQ(text.find("Press \"Set up sharing\"") != std::string::npos, c.asks_to_press) << text;
        // Linux shares through Samba and asks through the system's password window: Windows is never named.
        EXPECT_EQ(text.find("Windows") == std::string::npos, !c.on_windows) << text;
        // Only where systemd runs does the set-up start smbd; elsewhere the sentence says who starts it.
        if (!c.on_windows && !c.flags.server_startable && !c.flags.server_running) {
            EXPECT_NE(text.find("service tool"), std::string::npos) << text;
        }
        if (!c.on_windows && !c.flags.server_startable) {
            EXPECT_EQ(text.find("starts it"), std::string::npos) << text;
        }
    }
    // The card and the set-up's own message say the same once the set-up has done all it can.
    EXPECT_EQ(core::sharing_status_text({false, true, true, true, false}, false),
        std::string(core::smbd_stopped_text) + std::string(core::start_smbd_yourself_text));
}

} // namespace
