#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(NameChecks, FileUsableAndSmbclientNames)
{
    struct Case {
        const char* name;
        std::string text;
        bool valid_file;
        bool usable;
        bool smbclient_safe;
        bool new_folder;
    };
    const Case cases[] = {
        {"empty", "", false, false, false, false},
        {"dot", ".", false, false, false, false},
        {"dot dot", "..", false, false, false, false},
        {"ends with a dot", "name.", false, false, false, false},
        {"ends with a space", "name ", false, false, false, false},
        {"256 letters", std::string(256, 'a'), false, false, false, false},
        {"255 letters", std::string(255, 'a'), true, true, true, true},
        {"tab", "a\tb", false, false, false, false},
        {"U+0085",
            "a\xC2\x85"
            "b",
            false,
            false,
            false,
            false},
        {"DEL", "a\x7F", false, false, false, false},
        {"dot file", ".profile", true, true, true, true},
        {"accented letter", "\xC3\xA9", true, true, true, true},
        {"semicolon", "a;b", true, true, false, false},
        {"bar", "a|b", false, false, false, false},
        {"double quote", "a\"b", false, false, false, false},
        {"star", "a*", false, false, false, false},
        {"slash", "a/b", false, false, false, false},
        {"backslash", "a\\b", false, false, false, false},
        {"begins with a space", " Photos", true, true, true, false},
        {"spaces inside", "My  Files", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::is_valid_file_name(c.text), c.valid_file);
        EXPECT_EQ(core::is_usable_name(c.text), c.usable);
        EXPECT_EQ(core::is_smbclient_safe_name(c.text), c.smbclient_safe);
        EXPECT_EQ(core::is_valid_new_folder_name(c.text), c.new_folder);
    }
}

TEST(NameChecks, OwnTemporaryNames)
{
    struct Case {
        const char* text;
        bool own;
    };
    const Case cases[] = {
        {".zorvik-0123456789abcdef.part", true},
        {".zorvik-part-a1B2c3", true},
        {".zorvik-0123456789abcdeg.part", false},
        {".zorvik-0123456789abcde.part", false},
        {".zorvik-0123456789abcdef.parts", false},
        {"zorvik-0123456789abcdef.part", false},
        {".zorvik-part-a1B2c", false},
        {".zorvik-part-a1B2c3d", false},
        {".zorvik-part-a1-2c3", false},
        {".zorvik-held-0123456789abcdef", false},
        {"holiday.part", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::is_own_temporary_name(c.text), c.own);
    }
}

TEST(NameChecks, SignInTexts)
{
    const std::string both = "Type both the user name and the password.";
    const std::string bad = "The user name or password has a character that cannot be used here.";
    struct Case {
        const char* name;
        std::string user;
        std::string password;
        std::optional<std::string> sentence;
    };
    const Case cases[] = {
        {"plain", "anna", "secret", std::nullopt},
        {"64-character user", std::string(64, 'u'), "pw", std::nullopt},
        {"65-character user gives the character sentence", std::string(65, 'u'), "pw", bad},
        {"percent in the user", "an%na", "pw", bad},
        {"percent in the password", "anna", "50%off", std::nullopt},
        {"control character in the password", "anna", "a\nb", bad},
        {"control character in the user", "an\tna", "pw", bad},
        {"user of white space only", " \t ", "pw", both},
        {"empty password", "anna", "", both},
        {"domain user", "OFFICE\\anna", "pw", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::check_sign_in_text(c.user, c.password), c.sentence);
    }
}

} // namespace
