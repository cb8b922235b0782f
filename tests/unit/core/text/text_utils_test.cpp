#include "core/checks/firewall.h"
#include "core/system/this_computer.h"
#include "core/text/text_utils.h"
#include "support/store_test_util.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(TextUtils, FirstPublicIpv4SkipsPrivateAndReserved)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"private ranges skipped",
            {"192.168.1.1", "10.0.0.1", "172.20.1.1", "169.254.3.4", "127.0.0.1", "0.0.0.0", "172.32.0.1"},
            "172.32.0.1"},
        {"next to a private range", {"192.169.0.1"}, "192.169.0.1"},
        {"host names and partial addresses skipped",
            {"router.local", "1.2.3", "1.2.3.4.5", "1.2.3.256", "8.8.8.8"},
            "8.8.8.8"},
        {"none", {"10.1.1.1"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::first_public_ipv4(c.texts), c.expected);
    }
}

TEST(TextUtils, SmbStatusCodesAndFirewallRule)
{
    EXPECT_EQ(core::smb_status_split("tree connect failed: NT_STATUS_ACCESS_DENIED, NT_STATUS and NT_STATUS_"),
        (std::vector<std::string>{"NT_STATUS_ACCESS_DENIED", "NT_STATUS_"}));
    EXPECT_EQ(core::firewall_rich_rule_text("192.168.0.0/16"),
        "firewall-cmd --permanent --add-rich-rule='rule family=\"ipv4\" source address=\"192.168.0.0/16\" "
        "port port=\"47321\" protocol=\"tcp\" accept'");
}

TEST(TextUtils, DecimalU32TakesDigitsAfterAnOptionalPlus)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"digits", "42", 42U},
        {"leading zeros", "007", 7U},
        {"plus sign", "+5", 5U},
        {"largest", "4294967295", 4294967295U},
        {"one past the largest", "4294967296", std::nullopt},
        {"empty", "", std::nullopt},
        {"sign alone", "+", std::nullopt},
        {"minus", "-1", std::nullopt},
        {"space inside", "1 2", std::nullopt},
        {"trailing letter", "12a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_decimal_u32(c.text), c.value);
    }
}

TEST(TextUtils, ListSteps)
{
    EXPECT_EQ(core::prefix_keys({"a", "b", "c"}, 0, 3),
        (std::vector<std::string>{"a",
            "a\x1F"
            "b",
            "a\x1F"
            "b\x1F"
            "c"}));
    EXPECT_EQ(core::prefix_keys({"a", "b"}, 1, 5).size(), 1u);
    EXPECT_EQ(core::lossy_texts({"ok", "a\xFF"}), (std::vector<std::string>{"ok", "a\xEF\xBF\xBD"}));
    EXPECT_EQ(core::text_to_owned<std::uint32_t>({std::nullopt, 42u, 7u}), "42");
    EXPECT_FALSE(core::text_to_owned<int>({std::nullopt}));
    std::map<std::string, int> map{{"a", 1}};
    core::insert_all_into_map<std::string, int>({{"a", 2}, {"b", 3}, {"a", 4}}, map);
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 4}, {"b", 3}}));

    store_test::TempFolder folder;
    store_test::write_bytes(folder.path() / "tool", "");
    EXPECT_TRUE(core::exists_in_any_folder("tool", {"/nonexistent", folder.path().string()}));
    EXPECT_FALSE(core::exists_in_any_folder("other", {folder.path().string()}));
}

TEST(ThisComputerName, NeverEmpty)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"unset or empty", "", "this computer"},
        {"only blanks", " \t\xE3\x80\x80", "this computer"},
        {"trimmed", "  Study PC \n", "Study PC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::this_computer_name_from(c.input), c.expected);
    }
    ::setenv("COMPUTERNAME", "  Den ", 1);
    EXPECT_EQ(core::this_computer_name(), "Den");
    ::unsetenv("COMPUTERNAME");
    EXPECT_FALSE(core::this_computer_name().empty());
}

} // namespace

namespace
{

TEST(KeyValueLines, ValueOfTheFirstExactKeyLine)
{
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"quoted value loses its quotes", "ID=debian\nNAME=\"Debian GNU/Linux\"\n", "NAME", "Debian GNU/Linux"},
        {"single quotes", "NAME='Arch Linux'", "NAME", "Arch Linux"},
        {"carriage return before the line feed", "NAME=\"Fedora Linux\"\r\nID=fedora\r\n", "NAME", "Fedora Linux"},
        {"white space around the value is trimmed", "NAME=  \"Alpine\"  \t\n", "NAME", "Alpine"},
        {"white space inside the quotes is kept", "NAME=\" Alpine \"\n", "NAME", " Alpine "},
        {"two double quotes only give none", "NAME=\"\"\n", "NAME", std::nullopt},
        {"an empty value gives none", "NAME=\n", "NAME", std::nullopt},
        {"PRETTY_NAME is not NAME", "PRETTY_NAME=\"Debian 12\"\n", "NAME", std::nullopt},
        {"a space before the key is no match", " NAME=x\n", "NAME", std::nullopt},
        {"a space before = is no match", "NAME =x\n", "NAME", std::nullopt},
        {"a longer key is no match", "NAMES=x\nNAME=y\n", "NAME", "y"},
        {"the first matching line wins", "NAME=one\nNAME=two\n", "NAME", "one"},
        {"the last line without a line feed", "ID=x\nNAME=last", "NAME", "last"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::split_key_value_line(c.text, c.key), c.expected);
    }
}

} // namespace
