#include "core/sharing/sharing_status.h"
#include "support/standins.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace
{

using core::CheckRow;

test::StandinAnswer said(std::string out, int exit_code = 0)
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

class SharingBench : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bench.add_program("systemctl");
    }
    test::Standins m_bench;
    core::SharingServices m_services{[] {
                                         return core::SpoolerState{};
                                     },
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
}

TEST_F(SharingBench, UnreadableSharingStateSkipsToToolFirewallAndPrinters)
{
    m_bench.set_answer("powershell.exe", said("", 1));
    m_services.check_other_computers = [](const std::vector<core::OtherComputer>& asked) {
        EXPECT_EQ(asked.size(), 1u);
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(
            std::vector<core::ComputerAnswer>{{asked[0].name, 2, ""}});
    };
    const auto [summary, rows] = core::network_status_summary("127.0.0.2",
        {{"Den", "192.168.1.5", true}, {"Attic", "192.168.1.6", false}},
        m_services);
    EXPECT_EQ(titles(rows),
        (std::vector<std::string>{"This computer is on the network",
            "The file sharing software is not installed",
            "The program for looking at other computers' folders is missing",
            "Your firewall (ufw) could not be read",
            "The printing service is not running",
            "Den shares 2 folders"}));
    EXPECT_EQ(rows[0].detail, "Its address is 127.0.0.2. Other computers reach it there.");
}

TEST_F(SharingBench, RunningServiceWithPortsAnsweringAndAPublicNetwork)
{
    QTcpServer smb;
    QTcpServer ipp;
    if (!smb.listen(QHostAddress(QStringLiteral("127.0.0.2")), 445)
        || !ipp.listen(QHostAddress(QStringLiteral("127.0.0.2")), 631))
        GTEST_SKIP() << "ports 445 and 631 on 127.0.0.2 are needed (root, and not in use)";
    m_bench.set_answer_for_call("powershell.exe", 1, said("{\"server\":true,\"firewall\":true,\"public\":true}"));
    m_bench.set_answer_for_call("powershell.exe", 2, said("{\"name\":\"Music\"}"));
    m_bench.set_answer("systemctl", said("active\n"));
    m_bench.set_answer("firewall-cmd", said("not running\n", 252));
    m_bench.set_answer("ufw", said("Status: active\n"));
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
    EXPECT_EQ(m_bench.calls("systemctl")[0].arguments, (std::vector<std::string>{"is-active", "smbd"}));
}

TEST_F(SharingBench, PrintersMarkedSharedWithSharingOffIsAProblem)
{
    m_bench.set_answer("powershell.exe", said("", 1));
    m_services.spooler_check = [] {
        return core::SpoolerState{true, {{"Laser", true}}, false};
    };
    const auto [summary, rows] = core::network_status_summary("no address", {}, m_services);
    EXPECT_EQ(titles(rows),
        (std::vector<std::string>{"This computer is not connected to a network",
            "Printers are marked as shared, but sharing is switched off"}));
    EXPECT_EQ(summary, "2 problems to fix.");
    m_services.spooler_check = [] {
        return core::SpoolerState{true, {{"Laser", true}}, true};
    };
    EXPECT_EQ(core::network_status_summary("no address", {}, m_services).second.back().title,
        "Printers are shared, but the printing port does not answer");
}

} // namespace
