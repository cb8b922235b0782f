#include "core/checks/firewall.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace
{

using core::FirewallCheckState;
using core::FirewallKind;

test::StandinAnswer firewall_said(std::string out, int exit_code = 0)
{
    test::StandinAnswer answer;
    answer.out = std::move(out);
    answer.exit_code = exit_code;
    return answer;
}

class EmptyPath
{
public:
    EmptyPath()
    {
        const char* old = std::getenv("PATH");
        m_old = old ? old : "";
        ::setenv("PATH", "/nonexistent-zorvik", 1);
    }
    ~EmptyPath()
    {
        ::setenv("PATH", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

TEST(FirewallCommands, RuleCommandsByKind)
{
    EXPECT_EQ(core::firewall_rule_commands(FirewallKind::Ufw),
        (std::vector<std::string>{
            "ufw allow from 10.0.0.0/8 to any port 47321 proto tcp comment 'Zorvik Network Manager'",
            "ufw allow from 172.16.0.0/12 to any port 47321 proto tcp comment 'Zorvik Network Manager'",
            "ufw allow from 192.168.0.0/16 to any port 47321 proto tcp comment 'Zorvik Network Manager'"}));
    EXPECT_EQ(core::firewall_rule_commands(FirewallKind::Firewalld),
        (std::vector<std::string>{"firewall-cmd --permanent --add-rich-rule='rule family=\"ipv4\" source "
                                  "address=\"10.0.0.0/8\" port port=\"47321\" protocol=\"tcp\" accept'",
            "firewall-cmd --permanent --add-rich-rule='rule family=\"ipv4\" source address=\"172.16.0.0/12\" port "
            "port=\"47321\" protocol=\"tcp\" accept'",
            "firewall-cmd --permanent --add-rich-rule='rule family=\"ipv4\" source address=\"192.168.0.0/16\" port "
            "port=\"47321\" protocol=\"tcp\" accept'",
            "firewall-cmd --reload"}));
    EXPECT_EQ(core::firewall_rule_commands(FirewallKind::WindowsFirewall),
        (std::vector<std::string>{
            "Remove-NetFirewallRule -DisplayName 'Zorvik Network Manager Link' -ErrorAction SilentlyContinue",
            "New-NetFirewallRule -DisplayName 'Zorvik Network Manager Link' -Direction Inbound -Action Allow "
            "-Protocol TCP -LocalPort 47321 -RemoteAddress '10.0.0.0/8','172.16.0.0/12','192.168.0.0/16' -Profile "
            "Any | Out-Null"}));
    EXPECT_EQ(core::firewall_switch_on_commands(FirewallKind::Ufw).front(), "ufw --force enable");
    EXPECT_EQ(core::firewall_switch_on_commands(FirewallKind::Firewalld).size(), 5u);
    EXPECT_EQ(core::terminal_instructions_text(FirewallKind::Ufw),
        "In a terminal, run these three lines with sudo in front: "
        "ufw allow from 10.0.0.0/8 to any port 47321 proto tcp comment 'Zorvik Network Manager'   "
        "ufw allow from 172.16.0.0/12 to any port 47321 proto tcp comment 'Zorvik Network Manager'   "
        "ufw allow from 192.168.0.0/16 to any port 47321 proto tcp comment 'Zorvik Network Manager'");
}

TEST(FirewallState, FromProfileOutput)
{
    const core::FirewallAnswer opened_windows{std::string("opened"), std::string("Windows Firewall")};
    const core::FirewallAnswer opened_ufw{std::string("opened"), std::string("ufw")};
    struct Case {
        const char* name;
        const char* output;
        std::optional<core::FirewallAnswer> stored;
        FirewallCheckState state;
    };
    const Case cases[] = {
        {"one profile on, rule false",
            "Domain=False\r\nPrivate=False\r\nPublic=True\r\nrule=False\r\n",
            std::nullopt,
            FirewallCheckState::Blocking},
        {"all off whatever the rule",
            "Domain=False\nPrivate=False\nPublic=False\nrule=True\n",
            std::nullopt,
            FirewallCheckState::Off},
        {"on with the rule",
            "Domain=True\nPrivate=TRUE\nPublic=true\nrule=true\n",
            std::nullopt,
            FirewallCheckState::Open},
        {"unreadable is unknown, not on", "", std::nullopt, FirewallCheckState::Unknown},
        {"unreadable with the port opened here before", "", opened_windows, FirewallCheckState::Open},
        {"unreadable with an answer for another kind", "", opened_ufw, FirewallCheckState::Unknown},
        {"keys and values trimmed, value in any case",
            " Private = TRUE \r\n Domain=false\nrule = True\n",
            std::nullopt,
            FirewallCheckState::Open},
        {"a later rule line wins", "Public=True\nrule=True\nrule=False\n", std::nullopt, FirewallCheckState::Blocking},
        {"profile names are exact",
            "domain=True\nPrivateX=True\nrule=True\n",
            std::nullopt,
            FirewallCheckState::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = core::firewall_state_from_output(c.output, c.stored);
        EXPECT_EQ(check.state, c.state);
        EXPECT_EQ(check.kind, FirewallKind::WindowsFirewall);
    }
}

TEST(FirewallState, LinuxToolOutputs)
{
    EXPECT_EQ(core::ufw_state_from_status("Status: inactive\n"), FirewallCheckState::Off);
    EXPECT_EQ(core::ufw_state_from_status("Status: active\n\nTo  Action  From\n--  ------  ----\n22/tcp  ALLOW  "
                                          "Anywhere\n"),
        FirewallCheckState::Blocking);
    EXPECT_EQ(core::ufw_state_from_status("Status: active\n\n47321/tcp   ALLOW   10.0.0.0/8   # Zorvik Network "
                                          "Manager\n"),
        FirewallCheckState::Open);
    EXPECT_EQ(core::ufw_state_from_status("ERROR: You need to be root to run this script\n"),
        FirewallCheckState::Unknown);
    EXPECT_EQ(core::firewalld_state_from_rules(
                  "rule family=\"ipv4\" source address=\"10.0.0.0/8\" port port=\"47321\" protocol=\"tcp\" accept\n"),
        FirewallCheckState::Open);
    EXPECT_EQ(core::firewalld_state_from_rules(""), FirewallCheckState::Blocking);
}

class FirewallBench : public ::testing::Test
{
protected:
    test::Standins m_bench;
};

TEST_F(FirewallBench, LinuxCheckReadsFirewalldThenUfw)
{
    m_bench.set_answer("firewall-cmd", firewall_said("running\n"));
    m_bench.set_answer_for_call("firewall-cmd",
        2,
        firewall_said("rule family=\"ipv4\" source address=\"10.0.0.0/8\" port "
                      "port=\"47321\" protocol=\"tcp\" accept\n"));
    EXPECT_EQ(core::firewall_check(std::nullopt),
        (core::FirewallCheck{FirewallCheckState::Open, FirewallKind::Firewalld}));
    EXPECT_EQ(m_bench.calls("firewall-cmd")[1].arguments, (std::vector<std::string>{"--list-rich-rules"}));

    m_bench.set_answer_for_call("firewall-cmd", 4, firewall_said("", 1));
    EXPECT_EQ(core::firewall_check(std::nullopt),
        (core::FirewallCheck{FirewallCheckState::Unknown, FirewallKind::Firewalld}))
        << "rules that cannot be read are unknown, not blocking";

    m_bench.set_answer("firewall-cmd", firewall_said("not running\n", 252));
    m_bench.set_answer("ufw", firewall_said("Status: inactive\n"));
    EXPECT_EQ(core::firewall_check(std::nullopt), (core::FirewallCheck{FirewallCheckState::Off, FirewallKind::Ufw}));

    m_bench.set_answer("ufw", firewall_said("ERROR: You need to be root to run this script\n", 1));
    EXPECT_EQ(core::firewall_check(std::nullopt),
        (core::FirewallCheck{FirewallCheckState::Unknown, FirewallKind::Ufw}));
    EXPECT_EQ(core::firewall_check(core::FirewallAnswer{std::string("opened"), std::string("ufw")}),
        (core::FirewallCheck{FirewallCheckState::Open, FirewallKind::Ufw}));
}

TEST(FirewallState, NeitherFirewallProgramIsNotFoundWhateverWasStored)
{
    // A search path without firewall-cmd or ufw.
    const test::ScopedEnv path("PATH", std::string("/nonexistent-zorvik-tools"));
    const std::optional<core::FirewallAnswer> stored_answers[] = {
        std::nullopt,
        core::FirewallAnswer{std::string("opened"), std::string("ufw")},
    };
    for (const auto& stored : stored_answers) {
        SCOPED_TRACE(stored ? "opened for ufw before" : "nothing stored");
        EXPECT_EQ(core::firewall_check(stored), (core::FirewallCheck{FirewallCheckState::NotFound, FirewallKind::Ufw}));
    }
}

TEST_F(FirewallBench, LinuxRunnerPassesOneShellLineToPkexecAndWordsItsEnd)
{
    m_bench.set_answer("pkexec", firewall_said("", 0));
    EXPECT_FALSE(core::elevated_shell(FirewallKind::Ufw));
    const auto calls = m_bench.calls("pkexec");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].arguments.size(), 3u);
    EXPECT_EQ(calls[0].arguments[0], "/bin/sh");
    EXPECT_EQ(calls[0].arguments[1], "-c");
    EXPECT_EQ(calls[0].arguments[2],
        "ufw allow from 10.0.0.0/8 to any port 47321 proto tcp comment 'Zorvik Network Manager' && "
        "ufw allow from 172.16.0.0/12 to any port 47321 proto tcp comment 'Zorvik Network Manager' && "
        "ufw allow from 192.168.0.0/16 to any port 47321 proto tcp comment 'Zorvik Network Manager'");

    for (const int code : {126, 127}) {
        m_bench.set_answer("pkexec", firewall_said("", code));
        EXPECT_EQ(core::elevated_shell(FirewallKind::Firewalld),
            std::optional<std::string>(
                "The password was not accepted, or the window was closed. Nothing was changed."));
        EXPECT_EQ(core::firewall_fix(FirewallKind::Ufw),
            std::optional<std::string>(
                "The password was not accepted, or the window was closed. Nothing was changed."));
    }
    m_bench.set_answer("pkexec", firewall_said("", 1));
    EXPECT_EQ(core::elevated_shell(FirewallKind::Firewalld),
        "The firewall did not accept the change. " + core::terminal_instructions_text(FirewallKind::Firewalld));
    EXPECT_EQ(core::firewall_fix(FirewallKind::Firewalld),
        std::optional<std::string>("The firewall did not switch on. Turn it on yourself with your system's firewall "
                                   "settings."));
    EXPECT_EQ(m_bench.calls("pkexec").back().arguments[2].substr(0, 40), "systemctl enable --now firewalld && fire");

    EmptyPath empty;
    EXPECT_EQ(core::elevated_shell(FirewallKind::Ufw),
        "This computer has no password window (pkexec). " + core::terminal_instructions_text(FirewallKind::Ufw));
    EXPECT_EQ(core::firewall_fix(FirewallKind::Ufw),
        std::optional<std::string>("This computer has no password window (pkexec). Turn the firewall on yourself "
                                   "(for example with your system's firewall settings)."));
}

TEST_F(FirewallBench, WindowsRunnerWordsTheElevatedOutcome)
{
    m_bench.set_answer("powershell.exe", firewall_said("", 0));
    EXPECT_FALSE(core::elevated_shell(FirewallKind::WindowsFirewall));
    const auto calls = m_bench.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].script);
    EXPECT_NE(calls[0].script->find("-Verb RunAs"), std::string::npos);

    m_bench.set_answer("powershell.exe", firewall_said("", 126));
    EXPECT_EQ(core::firewall_fix(FirewallKind::WindowsFirewall),
        std::optional<std::string>("The permission window was closed or refused. Nothing was changed."));
    m_bench.set_answer("powershell.exe", firewall_said("", 1));
    EXPECT_EQ(core::elevated_shell(FirewallKind::WindowsFirewall),
        "Windows did not accept the change. " + core::terminal_instructions_text(FirewallKind::WindowsFirewall));
    EmptyPath empty;
    EXPECT_EQ(core::firewall_fix(FirewallKind::WindowsFirewall),
        "This computer could not ask for permission. Turn the firewall on yourself in Windows Security. "
            + core::terminal_instructions_text(FirewallKind::WindowsFirewall));
}

} // namespace
