#include "core/admin/password_rules.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(CheckNewPassword, FirstBrokenRuleGivesTheSentence)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t minimum;
        const char* label;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"admin 5 characters", "abcde", 6, "admin password", "The admin password needs at least 6 characters."},
        {"link 7 characters", "abcdefg", 8, "link password", "The link password needs at least 8 characters."},
        {"link 8 characters", "abcdefgh", 8, "link password", std::nullopt},
        {"64 characters pass", std::string(63, 'a') + "b", 6, "admin password", std::nullopt},
        {"65 characters",
            std::string(64, 'a') + "b",
            6,
            "admin password",
            "The admin password can be at most 64 characters."},
        {"control test comes before length",
            "a\tb",
            6,
            "admin password",
            "The admin password cannot contain control characters."},
        {"line break", "abcdefgh\n", 6, "admin password", "The admin password cannot contain control characters."},
        {"C1 control", "abcdefg\xC2\x85", 6, "admin password", "The admin password cannot contain control characters."},
        {"weak entry in capitals",
            "QWERTY",
            6,
            "admin password",
            "That admin password is one of the most commonly guessed. Choose something else."},
        {"weak entry with one more character", "qwerty7", 6, "admin password", std::nullopt},
        {"one letter repeated",
            "aaaaaaaa",
            8,
            "link password",
            "That link password is one of the most commonly guessed. Choose something else."},
        {"counts characters, not bytes",
            "\xC3\xA9\xC3\xA9\xC3\xA9",
            6,
            "admin password",
            "The admin password needs at least 6 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::check_new_password(c.text, c.minimum, c.label), c.expected);
    }
}

TEST(PasswordStrengthHint, RatesLengthAndMix)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing typed", "", ""},
        {"too short", "abc", "3 characters. At least 6 are needed."},
        {"eight identical letters", "aaaaaaaa", "Too easy to guess. Choose something else."},
        {"weak list", "Password1", "Too easy to guess. Choose something else."},
        {"12 small letters", "abcdefghijkm", "Good: 12 characters. A few more would make it stronger."},
        {"13 with a digit", "abcdefghijkm5", "Strong: 13 characters."},
        {"10 letters and digits", "abcdefgh12", "Good: 10 characters. A few more would make it stronger."},
        {"9 letters and digits",
            "abcdefg12",
            "OK: 9 characters. Longer is safer: three or four words in a row is easy to remember."},
        {"9 with three classes", "abcDefg12", "Good: 9 characters. A few more would make it stronger."},
        {"16 of one class", "abcdefghijkmnopq", "Strong: 16 characters."},
        {"space counts as another class", "abcdefghij k", "Strong: 12 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::password_strength_hint(c.text, 6), c.expected);
    }
}

} // namespace
