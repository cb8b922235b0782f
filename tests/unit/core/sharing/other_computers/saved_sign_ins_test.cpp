#include "core/sharing/other_computers/saved_sign_ins.h"
#include "support/standins.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(SavedSignIns, KeyringSearchAnswers)
{
    struct Case {
        const char* name;
        std::string text;
        core::SavedSignIns expected;
    };
    const Case cases[] = {
        {"two items",
            "[/1]\nlabel = a\nsecret = anna\npass word\ncreated = x\nattribute.ip = 192.168.1.20\n"
            "[/2]\nsecret = bob\nb%w\nattribute.ip = fe80::1\n",
            {{"192.168.1.20", {"anna", "pass word"}}, {"fe80::1", {"bob", "b%w"}}}},
        {"later item of the same address wins",
            "[/1]\nsecret = old\np1\nattribute.ip = 10.0.0.2\n[/2]\nsecret = new\np2\nattribute.ip = 10.0.0.2\n",
            {{"10.0.0.2", {"new", "p2"}}}},
        {"host name skipped", "[/1]\nsecret = anna\npw\nattribute.ip = office-pc\n", {}},
        {"no password line", "[/1]\nsecret = anna\ncreated = x\nattribute.ip = 10.0.0.2\n", {}},
        {"secret at the end", "[/1]\nattribute.ip = 10.0.0.2\nsecret = anna\n", {}},
        {"no address", "[/1]\nsecret = anna\npw\n", {}},
        {"user with percent", "[/1]\nsecret = an%na\npw\nattribute.ip = 10.0.0.2\n", {}},
        {"empty user", "[/1]\nsecret = \npw\nattribute.ip = 10.0.0.2\n", {}},
        {"lines before the first item", "secret = x\ny\nattribute.ip = 10.0.0.3\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_keyring_sign_ins(c.text), c.expected);
    }
}

TEST(SavedSignIns, KeyringStreamsPairOneAddressPerItem)
{
    const std::string out = "[/1]\nlabel = Zorvik Network Manager sign-in for 10.0.0.2\nsecret = anna\npw\n"
                            "[/2]\nlabel = Zorvik Network Manager sign-in for 10.0.0.3\nsecret = bob\npw2\n";
    const std::string err = "attribute.application = zorvik-network-manager\nattribute.ip = 10.0.0.2\n"
                            "attribute.ip = 10.0.0.3\nattribute.application = zorvik-network-manager\n";
    const core::SavedSignIns paired = core::read_keyring_sign_ins(core::join_keyring_search_streams(out, err));
    EXPECT_EQ(paired, (core::SavedSignIns{{"10.0.0.2", {"anna", "pw"}}, {"10.0.0.3", {"bob", "pw2"}}}));

    struct Case {
        const char* name;
        std::string output;
        std::string errors;
        core::SavedSignIns expected;
    };
    const std::string foreign = "[/3]\nlabel = Another program's entry\nsecret = carol\npw3\n";
    const std::string no_address = "[/4]\nlabel = Zorvik Network Manager sign-in for 10.0.0.9\nsecret = dan\npw4\n";
    const Case cases[] = {
        {"one address missing keeps the item whose label names the other",
            out,
            "attribute.ip = 10.0.0.2\n",
            {{"10.0.0.2", {"anna", "pw"}}}},
        {"addresses swapped against the labels", out, "attribute.ip = 10.0.0.3\nattribute.ip = 10.0.0.2\n", {}},
        {"an item with another label is skipped, the rest kept",
            out + foreign,
            err + "attribute.application = zorvik-network-manager\nattribute.ip = 10.0.0.4\n",
            {{"10.0.0.2", {"anna", "pw"}}, {"10.0.0.3", {"bob", "pw2"}}}},
        {"an item without an address is skipped, the rest kept",
            no_address + out,
            "attribute.application = zorvik-network-manager\n" + err,
            {{"10.0.0.2", {"anna", "pw"}}, {"10.0.0.3", {"bob", "pw2"}}}},
        {"an address listed twice is not taken without the order",
            out,
            "attribute.ip = 10.0.0.2\nattribute.ip = 10.0.0.2\nattribute.ip = 10.0.0.3\n",
            {{"10.0.0.3", {"bob", "pw2"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_keyring_sign_ins(core::join_keyring_search_streams(c.output, c.errors)), c.expected);
    }
}

TEST(SavedSignIns, ReadingScriptAnswers)
{
    struct Case {
        const char* name;
        std::string text;
        core::SavedSignIns expected;
    };
    const Case cases[] = {
        {"array",
            R"([{"ip":"10.0.0.2","user":"anna","pass":"pw"},{"ip":"10.0.0.3","user":"bob","pass":"x"}])",
            {{"10.0.0.2", {"anna", "pw"}}, {"10.0.0.3", {"bob", "x"}}}},
        {"bare object after byte-order marks",
            "\xEF\xBB\xBF\xEF\xBB\xBF{\"ip\":\"10.0.0.2\",\"user\":\"a\",\"pass\":\"p\"}",
            {{"10.0.0.2", {"a", "p"}}}},
        {"host name and control character left out",
            R"([{"ip":"office","user":"a","pass":"p"},{"ip":"10.0.0.4","user":"a\tb","pass":"p"}])",
            {}},
        {"password not a string", R"([{"ip":"10.0.0.2","user":"a","pass":5}])", {}},
        {"not json", "oops", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::read_sign_ins_answer(c.text), c.expected);
    }
}

TEST(SavedSignIns, CheckedSaveRefusesBeforeSaving)
{
    EXPECT_EQ(core::save_sign_in_checked("office-pc", {"anna", "pw"}), "That address is not valid.");
    EXPECT_EQ(core::save_sign_in_checked("10.0.0.2", {"an%na", "pw"}),
        "The user name or password has a character that cannot be used here.");
    EXPECT_EQ(core::save_sign_in_checked("office-pc", {"", "pw"}), "Type both the user name and the password.");
}

#ifndef _WIN32
// A folder opened right after a "Remember" finds the sign-in without the keyring being read again (it may ask to be
// unlocked); what the program saves, saves again or forgets is what the next look-up answers.
TEST(SavedSignIns, LookUpsFollowWhatTheProgramSavesWithoutReadingTheKeyringAgain)
{
    test::Standins standins;
    standins.add_program("secret-tool");
    const auto calls = [&standins](const std::string& command) {
        const auto all = standins.calls("secret-tool");
        return std::count_if(all.begin(), all.end(), [&command](const test::StandinCall& call) {
            return !call.arguments.empty() && call.arguments[0] == command;
        });
    };
    // An address no other case looks up, so nothing is known of it yet in this process.
    const std::string address = "10.201.77.5";
    EXPECT_EQ(core::saved_sign_in_for(address, core::JobControl{}), std::nullopt);
    ASSERT_EQ(calls("search"), 1) << "the first look-up reads the keyring";

    struct Step {
        const char* name;
        std::optional<core::SignIn> saved;
        std::optional<core::SignIn> found;
    };
    const Step steps[] = {
        {"a save is found", core::SignIn{"anna", "pw one"}, core::SignIn{"anna", "pw one"}},
        {"a second save replaces it", core::SignIn{"anna", "pw two"}, core::SignIn{"anna", "pw two"}},
        {"a forget leaves none", std::nullopt, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.saved)
            ASSERT_EQ(core::save_sign_in(address, *step.saved), std::nullopt);
        else
            core::forget_saved_sign_in(address);
        EXPECT_EQ(core::saved_sign_in_for(address, core::JobControl{}), step.found);
        EXPECT_EQ(calls("search"), 1) << "the keyring was not read again";
    }
    EXPECT_EQ(calls("store"), 2);
    const auto stored = standins.calls("secret-tool");
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[1].input, std::optional<std::string>("anna\npw one")) << "the secret goes on standard input";
}
#endif

} // namespace
