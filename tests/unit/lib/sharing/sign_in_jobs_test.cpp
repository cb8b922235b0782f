#include "core/sharing/browsing/network_share_search.h"
#include "lib/sharing/sign_in_jobs.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(SignInJobs, SavedSignInsMergeUnderThisRunsOnes)
{
    const std::map<std::string, core::SignIn> current{{"10.0.0.2", {"typed", "t"}}};
    const core::SavedSignIns saved{{"10.0.0.2", {"saved", "s"}}, {"10.0.0.3", {"other", "o"}}};
    const lib::MergedSignIns merged = lib::merge_saved_sign_ins(current, saved);
    EXPECT_EQ(merged.merged, (core::SavedSignIns{{"10.0.0.2", {"typed", "t"}}, {"10.0.0.3", {"other", "o"}}}))
        << "a sign-in typed in this run wins";
    EXPECT_EQ(merged.added, (core::SavedSignIns{{"10.0.0.3", {"other", "o"}}}));
}

TEST(SignInJobs, ShownComputersSavedSignIn)
{
    const core::SignIn anna{"anna", "pw"};
    struct SignInState {
        std::map<std::string, core::SignIn> current;
        std::set<std::string> saved_computers;
    };
    const core::SignIn bob{"bob", "typed"};
    struct Case {
        const char* name;
        SignInState before;
        std::optional<core::SignIn> saved;
        SignInState after;
        std::optional<std::string> user_box;
        bool saved_refused = false;
    };
    const Case cases[] = {
        {"adopts a saved one", {}, anna, {{{"10.0.0.2", anna}}, {}}, std::string("anna")},
        {"adopts no saved one the computer refused", {}, anna, {}, std::nullopt, true},
        {"a typed one that is not the saved one is not marked",
            {{{"10.0.0.2", bob}}, {}},
            anna,
            {{{"10.0.0.2", bob}}, {}},
            std::nullopt},
        {"a look-up begun before another sign-in was typed unmarks it and keeps it",
            {{{"10.0.0.2", bob}}, {"10.0.0.2"}},
            anna,
            {{{"10.0.0.2", bob}}, {}},
            std::nullopt},
        {"marks a current one that is saved",
            {{{"10.0.0.2", anna}}, {}},
            anna,
            {{{"10.0.0.2", anna}}, {"10.0.0.2"}},
            std::nullopt},
        {"drops a marked one forgotten elsewhere",
            {{{"10.0.0.2", anna}}, {"10.0.0.2"}},
            std::nullopt,
            {},
            std::string()},
        {"keeps an unmarked one that was never saved",
            {{{"10.0.0.2", anna}}, {}},
            std::nullopt,
            {{{"10.0.0.2", anna}}, {}},
            std::nullopt},
        {"nothing on either side", {}, std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignInState state = c.before;
        EXPECT_EQ(lib::apply_saved_sign_in(state.current, state.saved_computers, "10.0.0.2", c.saved, c.saved_refused),
            c.user_box);
        EXPECT_EQ(state.current, c.after.current);
        EXPECT_EQ(state.saved_computers, c.after.saved_computers);
    }
}

// A saved sign-in taken by a refresh tick's look-up, then another typed with "Remember" off (which forgets the saved
// one), then the next ticks: the typed one stays, whenever the ticks' look-ups come back.
TEST(SignInJobs, ASignInTypedWithoutRememberOutlivesTheTicks)
{
    const std::string address = "10.0.0.2";
    const core::SignIn saved{"anna", "saved"};
    const core::SignIn typed{"bob", "typed"};
    struct Case {
        const char* name;
        /// What the look-ups after the sign-in find, in the order their answers arrive.
        std::vector<std::optional<core::SignIn>> later_look_ups;
    };
    const Case cases[] = {
        {"the next tick finds it forgotten", {std::nullopt}},
        {"a look-up begun before the sign-in arrives after it", {saved, std::nullopt}},
        {"several ticks", {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharesUiState browser;
        browser.computer_list = {core::ComputerEntry{address, "Den", address, {{"Public", "", ""}}, false, "pc", ""}};
        std::set<std::string> saved_computers;
        // The search took the saved one; the tick's look-up finds it saved.
        browser.remembered_sign_ins[address] = saved;
        EXPECT_EQ(lib::apply_saved_sign_in(browser.remembered_sign_ins, saved_computers, address, saved), std::nullopt);
        ASSERT_TRUE(saved_computers.contains(address));

        lib::take_given_sign_in(browser, saved_computers, address, typed);
        for (const auto& found : c.later_look_ups) {
            EXPECT_EQ(lib::apply_saved_sign_in(browser.remembered_sign_ins, saved_computers, address, found),
                std::nullopt)
                << "the sign-in box keeps its user";
        }
        EXPECT_EQ(browser.remembered_sign_ins, (std::map<std::string, core::SignIn>{{address, typed}}));
    }
}

TEST(SignInJobs, ARefusedSavedSignInEndsWithTheUsersOwn)
{
    const std::string address = "10.0.0.2";
    const auto refused_computer = [&address] {
        core::ComputerEntry computer{address, "Den", address, {{"Public", "", ""}}, false, "pc", ""};
        computer.saved_sign_in_refused = true;
        computer.note = core::share_computer_note(true, true);
        return computer;
    };
    struct Case {
        const char* name;
        std::function<void(core::SharesUiState&, std::set<std::string>&)> act;
    };
    const Case cases[] = {
        {"a sign-in the user typed",
            [&address](core::SharesUiState& browser, std::set<std::string>& saved) {
                lib::take_given_sign_in(browser, saved, address, {"bob", "right"});
            }},
        {"a sign-out",
            [&address](core::SharesUiState& browser, std::set<std::string>&) {
                lib::drop_saved_sign_in_refusal(browser, address);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::SharesUiState browser;
        browser.computer_list = {refused_computer(),
            core::ComputerEntry{"10.0.0.3", "Attic", "10.0.0.3", {}, false, "pc", ""}};
        browser.computer_list[1].saved_sign_in_refused = true;
        std::set<std::string> saved;
        ASSERT_TRUE(lib::saved_sign_in_refused(browser, address));
        c.act(browser, saved);
        EXPECT_FALSE(lib::saved_sign_in_refused(browser, address));
        EXPECT_EQ(browser.computer_list[0].note, "");
        EXPECT_TRUE(lib::saved_sign_in_refused(browser, "10.0.0.3")) << "another computer keeps its mark";
    }
}

TEST(SignInJobs, RememberRefusalsBecomeTheNotice)
{
    EXPECT_EQ(lib::save_or_forget_sign_in("office-pc", {"anna", "pw"}, true),
        "Signed in, but it was not remembered: That address is not valid.");
    EXPECT_EQ(lib::save_or_forget_sign_in("office-pc", {"anna", "pw"}, false), std::nullopt)
        << "forgetting a name that is no address does nothing and says nothing";
    EXPECT_EQ(lib::sign_out_job("office-pc", "Office", core::JobControl{}), std::nullopt);
}

} // namespace
