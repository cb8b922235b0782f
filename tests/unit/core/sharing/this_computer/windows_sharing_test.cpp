#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/printers/local_printers.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/sharing/this_computer/windows_shares.h"
#include "support/standins.h"

#include <gtest/gtest.h>

namespace
{

const std::string permission = "Windows did not get your permission, or its window was closed. Nothing was changed.";

// The elevated runner is the first powershell.exe call; its exit code is the script's.
TEST(WindowsSharing, ShareOutcomesThroughTheStandIns)
{
    struct Case {
        const char* name;
        int elevated_code;
        std::string listing;
        std::vector<std::string> notes;
        std::string error;
    };
    const std::string access = "People sign in as \"";
    const Case cases[] = {
        {"listed afterwards", 0, R"([{"name":"my docs","path":"C:\\Docs"}])", {"listed"}, ""},
        {"not listed yet", 0, "[]", {"warning", "listed"}, ""},
        {"name taken", 3, "", {}, "A share with that name already exists. Choose another name."},
        {"permission refused", 126, "", {}, permission},
        {"other failure",
            1,
            "",
            {},
            "The share could not be made. Check that sharing is set up (press \"Set up sharing\" on this page), then "
            "try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer_for_call("powershell.exe", 1, {"", "", c.elevated_code});
        standins.set_answer_for_call("powershell.exe", 2, {c.listing, "", 0});
        const auto result = core::windows_share_folder("My Docs", "C:\\Docs", false, false, "homeuser");
        if (c.error.empty()) {
            ASSERT_TRUE(result.ok()) << result.error;
            ASSERT_EQ(result.value->size(), c.notes.size());
            EXPECT_TRUE(result.value->back().starts_with(access)) << result.value->back();
            EXPECT_NE(result.value->back().find("\\homeuser\""), std::string::npos);
        } else {
            EXPECT_EQ(result.error, c.error);
        }
        const auto calls = standins.calls("powershell.exe");
        ASSERT_FALSE(calls.empty());
        ASSERT_TRUE(calls[0].script.has_value());
        // The share script travels inside the elevated runner; its quoted name is there.
        EXPECT_NE(calls[0].script->find("-Verb RunAs"), std::string::npos);
    }
}

// The sharing-state script's answer: a field counts only as a JSON boolean, and an unreadable answer is still an
// answer, with nothing switched on.
TEST(WindowsSharing, SharingStateAnswerAsFacts)
{
    struct Case {
        const char* name;
        std::string text;
        core::FileServerState server;
        bool rules_on;
        bool network_public;
    };
    const Case cases[] = {
        {"all set", R"({"server":true,"firewall":true,"public":false})", core::FileServerState::Running, true, false},
        {"public network",
            R"({"server":true,"firewall":true,"public":true})",
            core::FileServerState::Running,
            true,
            true},
        {"public as a string", R"({"public":"true"})", core::FileServerState::Missing, false, false},
        {"server as a number", R"({"server":1,"firewall":true})", core::FileServerState::Missing, true, false},
        {"byte-order mark", "\xEF\xBB\xBF{\"server\":true}", core::FileServerState::Running, false, false},
        {"unreadable", "not json", core::FileServerState::Missing, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::SharingFacts facts = core::windows_sharing_state_of(c.text);
        EXPECT_TRUE(facts.answered);
        EXPECT_EQ(facts.server, c.server);
        EXPECT_EQ(facts.sharing_rules_on, c.rules_on);
        EXPECT_EQ(facts.network_public, c.network_public);
        EXPECT_FALSE(facts.usershares_readable) << "a Linux fact is never read from Windows' answer";
        EXPECT_EQ(core::sharing_ready(facts, true),
            c.server == core::FileServerState::Running && c.rules_on && !c.network_public);
    }
}

// On Windows the one query reads the state script, the folder list and the firewall; without PowerShell nothing was
// answered and the card says so.
TEST(WindowsSharing, FactsQueryReadsTheStateAndTheFolders)
{
    test::Standins standins;
    standins.set_answer_for_call("powershell.exe", 1, {R"({"server":true,"firewall":true,"public":false})", "", 0});
    standins.set_answer_for_call("powershell.exe",
        2,
        {R"([{"name":"Music","path":"D:\\Music"},{"name":"C$","path":"C:\\"}])", "", 0});
    const core::SharingFacts facts = core::windows_sharing_facts();
    EXPECT_TRUE(facts.answered);
    EXPECT_EQ(facts.server, core::FileServerState::Running);
    EXPECT_TRUE(core::sharing_ready(facts, true));
    EXPECT_EQ(facts.shared_folders, (std::vector<core::LocalShare>{{"Music", "D:\\Music", false, true, true}}));
    const auto calls = standins.calls("powershell.exe");
    ASSERT_GE(calls.size(), 2U);
    ASSERT_TRUE(calls[0].script.has_value());
    EXPECT_EQ(*calls[0].script, core::windows_sharing_state_script());
    ASSERT_TRUE(calls[1].script.has_value());
    EXPECT_EQ(*calls[1].script, core::windows_share_list_script());
}

TEST(WindowsSharing, ShareScriptPieces)
{
    const std::string everyone = core::windows_share_script("It's", "C:\\A", true, true, "PC\\me");
    EXPECT_NE(everyone.find("if (Get-SmbShare -Name 'It''s' -ErrorAction SilentlyContinue) { exit 3 }; "),
        std::string::npos);
    EXPECT_NE(
        everyone.find("-ChangeAccess $ev | Out-Null; & icacls.exe 'C:\\A' /grant '*S-1-1-0:(OI)(CI)M' | Out-Null; "),
        std::string::npos);
    EXPECT_NE(everyone.find("Grant-SmbShareAccess -Name 'It''s' -AccountName 'zorvikshare' -AccessRight Change"),
        std::string::npos);
    const std::string mine = core::windows_share_script("A", "C:\\A", false, false, "PC\\me");
    EXPECT_NE(mine.find("-ReadAccess 'PC\\me' | Out-Null; if (Get-LocalUser"), std::string::npos);
    EXPECT_EQ(mine.find("icacls.exe 'C:\\A' /grant '*S-1-1-0"), std::string::npos);
    EXPECT_TRUE(mine.ends_with("exit 0"));
}

TEST(WindowsSharing, AccountPasswordOnlyOnStandardInput)
{
    struct Case {
        const char* name;
        int code;
        std::string out;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"made", 0, "", std::nullopt},
        {"password did not arrive", 3, "", "The password did not get through. Try again."},
        {"permission refused", 126, "", permission},
        {"Windows said why",
            1,
            "The password does not meet the policy.",
            "The account could not be made. Windows said: The password does not meet the policy."},
        {"nothing said",
            1,
            "",
            "The account could not be made. Windows may not accept that password: try a longer one, or one that does "
            "not contain the account name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins standins;
        standins.set_answer("powershell.exe", {c.out, "", c.code});
        const std::string password = "s3cret 'pass' $x";
        EXPECT_EQ(core::windows_create_sharing_account(password), c.answer);
        const auto calls = standins.calls("powershell.exe");
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].input, password + "\n");
        EXPECT_TRUE(calls[0].qzx_env.empty());
        for (const auto& argument : calls[0].arguments)
            EXPECT_EQ(argument.find("s3cret"), std::string::npos);
        ASSERT_TRUE(calls[0].script.has_value());
        EXPECT_EQ(calls[0].script->find("s3cret"), std::string::npos);
    }
}

TEST(WindowsPrinters, ActionsThroughTheStandIns)
{
    test::Standins standins;
    standins.set_answer("powershell.exe", {"", "", 126});
    EXPECT_EQ(core::windows_remove_printer("Office"), permission);
    standins.set_answer("powershell.exe", {"", "", 0});
    EXPECT_EQ(core::windows_print_test_page("Office \"x"), "That printer name cannot be used here.");
    EXPECT_EQ(core::windows_print_test_page("Office Laser"), std::nullopt);
    const auto calls = standins.calls("powershell.exe");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].qzx_env.at("QZX_PRINTER"), "Office Laser");
    ASSERT_TRUE(calls[1].script.has_value());
    EXPECT_EQ(calls[1].script->find("Office Laser"), std::string::npos);
}

} // namespace
