#include "core/sharing/windows/windows_share_answers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(WindowsShareAnswers, SignInErrorTexts)
{
    const std::string not_accepted = "The user name or password was not accepted. (For a Windows computer that signs "
                                     "in with a Microsoft account, use the account's email address and its password, "
                                     "not the PIN.)";
    struct Case {
        std::optional<std::uint32_t> code;
        std::string sentence;
    };
    const Case cases[] = {
        {std::nullopt, "Windows could not sign in."},
        {5, "That computer did not let this user in."},
        {1331, not_accepted},
        {86, not_accepted},
        {53, "That computer did not answer. It may be asleep or have file sharing switched off. (Windows error 53)"},
        {1219,
            "Windows is already signed in to that computer as someone else. Sign out of it first (or restart this "
            "program), then try again."},
        {1232, "Windows could not sign in (error 1232)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.value_or(0));
        EXPECT_EQ(core::sign_in_error_text(c.code), c.sentence);
    }
}

TEST(WindowsShareAnswers, CodesAndAccountNames)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> result;
    };
    const Case cases[] = {
        {"noise\r\nQZX_RESULT=1326\r\n", 1326},
        {"QZX_RESULT=", std::nullopt},
        {"QZX_RESULT= 5", std::nullopt},
        {"QZX_RESULT=4294967296", std::nullopt},
        {"System error 53 has occurred.", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::read_result_code(c.text), c.result);
    }
    EXPECT_EQ(core::computer_account_name("10.0.0.2", "anna"), "10.0.0.2\\anna");
    EXPECT_EQ(core::computer_account_name("10.0.0.2", "OFFICE\\anna"), std::nullopt);
    EXPECT_EQ(core::computer_account_name("10.0.0.2", "anna@example.com"), std::nullopt);
}

TEST(WindowsShareAnswers, NetViewTables)
{
    const std::string typed = "Shared resources at \\\\192.168.1.20\r\n"
                              "\r\n"
                              "Share name  Type   Used as  Comment\r\n"
                              "\r\n"
                              "-------------------------------------------------------------------------------\r\n"
                              "ADMIN$      Disk            Remote Admin\r\n"
                              "C$          Disk            Default share\r\n"
                              "HP          Print           HP LaserJet\r\n"
                              "IPC$        IPC             Remote IPC\r\n"
                              "Public      Disk            Family files\r\n"
                              "Music       Disk   Z:       Songs\r\n"
                              "\r\n"
                              "The command completed successfully.\r\n";
    EXPECT_EQ(core::parse_net_table(typed),
        (std::vector<std::vector<std::string>>{{"ADMIN$", "Disk", "Remote Admin"},
            {"C$", "Disk", "Default share"},
            {"HP", "Print", "HP LaserJet"},
            {"IPC$", "IPC", "Remote IPC"},
            {"Public", "Disk", "Family files"},
            {"Music", "Disk", "Z:", "Songs"}}))
        << "rows are cut at the header's columns, and empty cells after the first are dropped";

    const std::string untyped = "Share name    Comment\n"
                                "---------------------\n"
                                "\n"
                                "Photos  My pictures\n"
                                "Old files  two words\n"
                                "lonely\n";
    const auto rows = core::parse_net_table(untyped);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Photos", "My pictures"}, {"Old files", "two words"}}))
        << "short lines are cut at runs of two spaces; a blank line before the first row is skipped";
    EXPECT_TRUE(core::parse_net_table("System error 53 has occurred.\n").empty());
}

} // namespace
