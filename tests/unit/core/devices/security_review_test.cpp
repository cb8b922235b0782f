#include "core/devices/security_review.h"

#include <gtest/gtest.h>

namespace
{

core::WifiNetwork network(const char* name,
    const char* security,
    const char* authentication = "",
    int signal = 80,
    bool connected = false)
{
    core::WifiNetwork n;
    n.name = name;
    n.label = security;
    n.kind = authentication;
    n.signal = static_cast<std::uint8_t>(signal);
    n.connected = connected;
    return n;
}

TEST(WifiAdvice, SecurityTextsToLevels)
{
    struct Case {
        const char* text;
        int level;
    };
    const Case cases[] = {{"WPA2-Personal", 3},
        {"WPA3-Personal", 5},
        {"WPA2-Enterprise", 3},
        {"WPA2 WPA3", 4},
        {"Open", 0},
        {"open", 0},
        {" Open", 3},
        {"CCMP", 3},
        {"WEP", 1},
        {"--", 0},
        {"  ", 0},
        {"", 0},
        {"WPA-EAP", 6},
        {"802.1x", 6},
        {"SAE", 5},
        {"WPA1", 2},
        {"wpa2 psk", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::wifi_security_advice(c.text), c.level);
    }
}

TEST(SecurityReview, Rows)
{
    const auto home = network("Home", "WPA2-Personal", "WPA2-Personal", 80, true);
    struct Case {
        const char* name;
        core::SecurityReviewInput input;
        std::vector<std::pair<std::string, int>> expected; // title, level: 1 good, 0 warning, 2 serious
    };
    const Case cases[] = {
        {"no card",
            {false, std::nullopt, "", {}, 0, 0},
            {{"Wi-Fi on this computer", 1}, {"Every device is approved", 1}}},
        {"card, not joined",
            {true, std::nullopt, "", {}, 1, 2},
            {{"Wi-Fi on this computer", 1}, {"1 intruder online", 2}, {"2 devices not approved yet", 0}}},
        {"joined WPA2 with a weaker and a stronger look-alike",
            {true, home, "", {home, network("Home", "WPA3-Personal"), network("Home", "Open")}, 2, 1},
            {{"\"Home\" uses WPA2", 1},
                {"Another network has the same name", 0},
                {"2 intruders online", 2},
                {"1 device not approved yet", 0}}},
        {"stronger look-alike only",
            {true, home, "", {home, network("Home", "WPA3-Personal")}, 0, 0},
            {{"\"Home\" uses WPA2", 1}, {"Another network has the same name", 1}, {"Every device is approved", 1}}},
        {"same level is no look-alike; other names ignored",
            {true, home, "", {network("Home", "WPA2-Enterprise"), network("Cafe", "Open")}, 0, 0},
            {{"\"Home\" uses WPA2", 1}, {"No look-alike networks", 1}, {"Every device is approved", 1}}},
        {"signal 29 warns",
            {true, network("Home", "WPA3", "", 29, true), "", {}, 0, 0},
            {{"\"Home\" uses WPA3", 1},
                {"No look-alike networks", 1},
                {"Weak signal here", 0},
                {"Every device is approved", 1}}},
        {"signal 30 does not",
            {true, network("Home", "WPA3", "", 30, true), "", {}, 0, 0},
            {{"\"Home\" uses WPA3", 1}, {"No look-alike networks", 1}, {"Every device is approved", 1}}},
        {"empty security, Open authentication: the interface's text",
            {true, network("Home", "", "Open", 80, true), "WEP", {}, 0, 0},
            {{"\"Home\" uses WEP", 2}, {"No look-alike networks", 1}, {"Every device is approved", 1}}},
        {"all Open: no password",
            {true, network("Home", "", "Open", 80, true), "Open", {}, 0, 0},
            {{"\"Home\" has no password", 2}, {"No look-alike networks", 1}, {"Every device is approved", 1}}},
        {"old WPA",
            {true, network("Home", "WPA-Personal", "", 80, true), "", {}, 0, 0},
            {{"\"Home\" uses the old WPA", 0}, {"No look-alike networks", 1}, {"Every device is approved", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto items = core::security_review(c.input);
        ASSERT_EQ(items.size(), c.expected.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].title);
            EXPECT_EQ(items[i].title, c.expected[i].first);
            EXPECT_EQ(items[i].ok, c.expected[i].second == 1);
            EXPECT_EQ(items[i].serious, c.expected[i].second == 2);
        }
    }
}

TEST(SecurityReview, TextsAndSummary)
{
    const auto items = core::security_review({true, network("Home", "WPA2", "", 12, true), "", {}, 0, 0});
    EXPECT_EQ(items[0].detail,
        "WPA2 is a good, widely supported kind of protection. WPA3 is newer if your router and devices support it.");
    EXPECT_EQ(items[2].detail,
        "Your signal is only 12%. A weak signal drops out and makes devices work harder. Move closer, or add a "
        "booster.");
    EXPECT_EQ(core::issue_severity_word(items), "Your Wi-Fi could be safer.");
    EXPECT_EQ(core::issue_severity_word({}), "Your Wi-Fi looks well protected.");
    EXPECT_EQ(core::issue_severity_word({{"a", "", true, false}, {"b", "", false, true}}),
        "Your Wi-Fi has a serious weakness.");
}

TEST(WifiPassword, Strength)
{
    struct Case {
        const char* name;
        std::string password;
        bool acceptable;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", false, "Weak: only 0 characters. Wi-Fi passwords should be at least 12, and longer is better."},
        {"seven",
            "abcdefg",
            false,
            "Weak: only 7 characters. Wi-Fi passwords should be at least 12, and longer is better."},
        {"eight identical",
            "zzzzzzzz",
            false,
            "Very weak: this is one of the most commonly guessed passwords. Change it now."},
        {"common in capitals",
            "QWERTYUIOP",
            false,
            "Very weak: this is one of the most commonly guessed passwords. Change it now."},
        {"eleven",
            "abcdefghijk",
            false,
            "Fair: 11 characters. Use at least 12. Three or four unrelated words in a row make a long password that "
            "is easy to remember."},
        {"twelve lower-case",
            "abcdefghijkl",
            true,
            "Good: 12 characters. Mixing capitals, numbers and symbols, or going longer, would make it stronger."},
        {"twelve mixed", "abcdEFGH1234", true, "Strong: 12 characters."},
        {"sixteen lower-case", "abcdefghijklmnop", true, "Strong: 16 characters."},
        {"eight two-byte letters count eight",
            "\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00f4\u00fb",
            false,
            "Fair: 8 characters. Use at least 12. Three or four unrelated words in a row make a long password that "
            "is easy to remember."},
        {"symbols and non-Latin capitals", "\u00c9\u00c9abcdef!!!!", true, "Strong: 12 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::wifi_password_strength(c.password), (std::pair{c.acceptable, c.message}));
    }
}

} // namespace
