#include "core/sharing/this_computer/linux_admin.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_status.h"
#include "core/system/deps.h"
#include "support/bench_skip.h"
#include "support/standins.h"

#include <QHostAddress>
#include <QTcpServer>

#include <filesystem>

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

std::vector<core::LocalShare> folders_of(std::size_t count)
{
    std::vector<core::LocalShare> folders;
    for (std::size_t i = 0; i < count; ++i)
        folders.push_back({"Folder " + std::to_string(i), "/home/me/f" + std::to_string(i)});
    // A hidden share is never counted among the folders other computers see.
    folders.push_back({"print$", "/var/lib/samba/printers"});
    return folders;
}

// Linux facts, as the check's rows on this system read them.
core::SharingFacts facts_of(core::FileServerState server,
    bool usershares_readable,
    std::size_t folders,
    bool tool,
    core::FirewallCheckState firewall)
{
    core::SharingFacts facts;
    facts.answered = true;
    facts.server = server;
    facts.usershares_readable = usershares_readable;
    facts.shared_folders = folders_of(folders);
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
            facts_of(FileServerState::Missing, false, 0, false, FirewallCheckState::Unknown),
            {"The file sharing software is not installed",
                "The program for looking at other computers' folders is missing",
                "Your firewall (ufw) is on"}},
        {"installed but stopped, firewall off",
            facts_of(FileServerState::Stopped, true, 2, true, FirewallCheckState::Off),
            {"The file sharing service is not running",
                "2 folders are shared from this computer",
                "Your firewall (ufw) is switched off"}},
        {"running, nothing answers on the port, user shares not allowed, no folder",
            facts_of(FileServerState::Running, false, 0, true, FirewallCheckState::Blocking),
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
        bool usershares_readable;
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
        EXPECT_EQ(facts.usershares_readable, c.usershares_readable);
        EXPECT_EQ(facts.firewall.state, c.firewall);
        EXPECT_EQ(facts.firewall.kind, core::FirewallKind::Ufw);
        // The set-up starts smbd only through systemd's units, so the facts say whether systemd runs this system.
        EXPECT_EQ(facts.server_startable, std::filesystem::is_directory("/run/systemd/system"));
        EXPECT_TRUE(facts.answered);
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

// The Share a Folder card from the facts, on Linux with and without systemd and on Windows. The card reads only what
// says whether sharing is ready: the firewall's state, smbclient and the folders are the check's, and the other
// system's facts never count.
TEST(SharingCard, StateFromTheFacts)
{
    using core::FileServerState;
    using core::FirewallCheckState;
    const std::string linux_ready =
        "Ready. Other computers sign in with the sharing account (user name zorvikshare) and its password, or open the "
        "folders shared with everyone. If another computer cannot reach your folders, press \"Set up sharing\" to "
        "check again.";
    const std::string linux_set_up =
        "Sharing is not fully switched on. Press \"Set up sharing\": it installs Samba if it is missing, starts it and "
        "lets it through the firewall for home networks. The system will ask for the administrator's password once.";
    const std::string start_it_yourself =
        "Sharing is prepared, but Samba's file server is not running. This computer does not use systemd, so this "
        "program cannot start Samba's file server (smbd). Start it with your system's own service tool as the "
        "administrator, for example \"service smbd start\" or \"rc-service samba start\".";
    const std::string let_samba_share =
        "Sharing is not fully switched on. Press \"Set up sharing\": it lets Samba share your folders and lets it "
        "through the firewall for home networks. The system will ask for the administrator's password once.";
    const std::string set_up_then_start =
        "Sharing is not fully switched on. Press \"Set up sharing\": it installs Samba if it is missing and lets it "
        "through the firewall for home networks. This computer does not use systemd, so this program cannot start "
        "Samba's file server (smbd): start it afterwards with your system's own service tool as the administrator, for "
        "example \"service smbd start\".";
    const std::string windows_ready =
        "Ready. Other computers sign in with this computer's Windows user name and password. If another computer "
        "cannot reach your folders, press \"Set up sharing\" to check again.";
    const std::string windows_public =
        "Sharing is switched on, but Windows treats this network as Public, which blocks sharing. Press \"Set up "
        "sharing\" to set it to Private. Windows will ask you to confirm once.";
    const std::string windows_set_up =
        "Sharing is not fully switched on. Press \"Set up sharing\": it starts Windows file sharing, lets it through "
        "the firewall on private networks and sets this network to Private. Windows will ask you to confirm once.";
    const core::FirewallCheck ufw_on{FirewallCheckState::Blocking, core::FirewallKind::Ufw};
    const core::FirewallCheck ufw_off{FirewallCheckState::Off, core::FirewallKind::Ufw};
    const core::FirewallCheck unreadable{FirewallCheckState::Unknown, core::FirewallKind::Firewalld};
    const core::FirewallCheck none{FirewallCheckState::NotFound, core::FirewallKind::Ufw};
    const core::FirewallCheck windows_on{FirewallCheckState::Blocking, core::FirewallKind::WindowsFirewall};
    const core::FirewallCheck windows_off{FirewallCheckState::Off, core::FirewallKind::WindowsFirewall};
    constexpr bool systemd = true;
    constexpr bool no_systemd = false;
    constexpr bool readable = true;
    constexpr bool refused = false;
    constexpr bool rules_on = true;
    constexpr bool rules_off = false;
    constexpr bool public_network = true;
    constexpr bool private_network = false;
    const auto samba = [](FileServerState server, bool startable, bool usershares, core::FirewallCheck firewall) {
        core::SharingFacts facts;
        facts.answered = true;
        facts.server = server;
        facts.server_startable = startable;
        facts.usershares_readable = usershares;
        facts.shared_folders = folders_of(1);
        facts.firewall = firewall;
        return facts;
    };
    const auto windows = [](FileServerState server, bool rules, bool is_public, core::FirewallCheck firewall) {
        core::SharingFacts facts;
        facts.answered = true;
        facts.server = server;
        facts.sharing_rules_on = rules;
        facts.network_public = is_public;
        facts.shared_folders = folders_of(1);
        facts.firewall = firewall;
        return facts;
    };
    // What only the check reads: no smbclient and no folder.
    const auto bare = [](core::SharingFacts facts) {
        facts.browsing_tool = false;
        facts.shared_folders.clear();
        return facts;
    };
    // The other system's facts on as well.
    const auto with_windows_rules = [](core::SharingFacts facts) {
        facts.sharing_rules_on = true;
        return facts;
    };
    const auto with_user_shares = [](core::SharingFacts facts) {
        facts.usershares_readable = true;
        return facts;
    };
    struct Case {
        const char* name;
        bool on_windows;
        core::SharingFacts facts;
        bool ready;
        const std::string& text;
    };
    const Case cases[] = {
        {"systemd, smbd running, user shares readable",
            false,
            samba(FileServerState::Running, systemd, readable, ufw_on),
            true,
            linux_ready},
        {"systemd, ready, firewall off",
            false,
            samba(FileServerState::Running, systemd, readable, ufw_off),
            true,
            linux_ready},
        {"systemd, ready, firewall unreadable",
            false,
            samba(FileServerState::Running, systemd, readable, unreadable),
            true,
            linux_ready},
        {"systemd, ready, no firewall, no smbclient, no folder",
            false,
            bare(samba(FileServerState::Running, systemd, readable, none)),
            true,
            linux_ready},
        {"systemd, smbd running, user shares refused",
            false,
            samba(FileServerState::Running, systemd, refused, ufw_on),
            false,
            linux_set_up},
        {"systemd, smbd stopped, user shares readable",
            false,
            samba(FileServerState::Stopped, systemd, readable, ufw_on),
            false,
            linux_set_up},
        {"systemd, smbd stopped, user shares refused",
            false,
            samba(FileServerState::Stopped, systemd, refused, ufw_off),
            false,
            linux_set_up},
        {"systemd, Samba missing", false, samba(FileServerState::Missing, systemd, refused, none), false, linux_set_up},
        {"systemd, smbd running, only Windows' facts on",
            false,
            with_windows_rules(samba(FileServerState::Running, systemd, refused, ufw_on)),
            false,
            linux_set_up},
        {"no systemd, smbd running, user shares readable",
            false,
            samba(FileServerState::Running, no_systemd, readable, ufw_on),
            true,
            linux_ready},
        {"no systemd, smbd stopped, user shares readable",
            false,
            samba(FileServerState::Stopped, no_systemd, readable, ufw_on),
            false,
            start_it_yourself},
        {"no systemd, smbd stopped, user shares readable, firewall off",
            false,
            samba(FileServerState::Stopped, no_systemd, readable, ufw_off),
            false,
            start_it_yourself},
        {"no systemd, smbd running, user shares refused",
            false,
            samba(FileServerState::Running, no_systemd, refused, ufw_on),
            false,
            let_samba_share},
        {"no systemd, smbd stopped, user shares refused",
            false,
            samba(FileServerState::Stopped, no_systemd, refused, unreadable),
            false,
            set_up_then_start},
        {"no systemd, Samba missing",
            false,
            samba(FileServerState::Missing, no_systemd, refused, none),
            false,
            set_up_then_start},
        {"Windows, all on",
            true,
            windows(FileServerState::Running, rules_on, private_network, windows_on),
            true,
            windows_ready},
        {"Windows, all on, firewall off",
            true,
            windows(FileServerState::Running, rules_on, private_network, windows_off),
            true,
            windows_ready},
        {"Windows, public network",
            true,
            windows(FileServerState::Running, rules_on, public_network, windows_on),
            false,
            windows_public},
        {"Windows, sharing rules off",
            true,
            windows(FileServerState::Running, rules_off, private_network, windows_on),
            false,
            windows_set_up},
        {"Windows, sharing rules off, public network",
            true,
            windows(FileServerState::Running, rules_off, public_network, windows_on),
            false,
            windows_set_up},
        {"Windows, Server service not running",
            true,
            windows(FileServerState::Missing, rules_on, private_network, windows_on),
            false,
            windows_set_up},
        {"Windows, only Linux's facts on",
            true,
            with_user_shares(windows(FileServerState::Running, rules_off, private_network, windows_on)),
            false,
            windows_set_up},
        {"Windows, no answer", true, core::SharingFacts{}, false, windows_set_up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::SharingCardState card = core::sharing_card_state(c.facts, c.on_windows);
        EXPECT_EQ(card.text, c.text);
        EXPECT_EQ(card.ready, c.ready);
        EXPECT_EQ(card.checked, c.facts.answered);
        EXPECT_EQ(core::sharing_ready(c.facts, c.on_windows), c.ready);
        // A card that is not ready says how to get there: a press of "Set up sharing", unless the set-up has done all
        // it can (no systemd, smbd stopped).
        const bool asks_to_press = card.text.find("Press \"Set up sharing\"") != std::string::npos;
        EXPECT_EQ(asks_to_press, !c.ready && &c.text != &start_it_yourself) << card.text;
        // Linux shares through Samba and asks through the system's password window: Windows is never named.
        EXPECT_EQ(card.text.find("Windows") == std::string::npos, !c.on_windows) << card.text;
        // Only where systemd runs does the set-up start smbd; elsewhere the sentence says who starts it.
        if (!c.on_windows && !c.facts.server_startable && c.facts.server != FileServerState::Running) {
            EXPECT_NE(card.text.find("service tool"), std::string::npos) << card.text;
        }
        if (!c.on_windows && !c.facts.server_startable) {
            EXPECT_EQ(card.text.find("starts it"), std::string::npos) << card.text;
        }
    }
    // The card and the set-up's own message say the same once the set-up has done all it can.
    EXPECT_EQ(start_it_yourself, std::string(core::smbd_stopped_text) + std::string(core::start_smbd_yourself_text));
}

} // namespace
