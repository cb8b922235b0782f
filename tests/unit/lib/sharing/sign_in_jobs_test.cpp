#include "lib/sharing/sign_in_jobs.h"

#include <map>
#include <optional>
#include <set>
#include <string>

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
    struct Case {
        const char* name;
        SignInState before;
        std::optional<core::SignIn> saved;
        SignInState after;
        std::optional<std::string> user_box;
    };
    const Case cases[] = {
        {"adopts a saved one", {}, anna, {{{"10.0.0.2", anna}}, {}}, std::string("anna")},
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
        EXPECT_EQ(lib::apply_saved_sign_in(state.current, state.saved_computers, "10.0.0.2", c.saved), c.user_box);
        EXPECT_EQ(state.current, c.after.current);
        EXPECT_EQ(state.saved_computers, c.after.saved_computers);
    }
}

TEST(SignInJobs, RememberRefusalsBecomeTheNotice)
{
    EXPECT_EQ(lib::save_or_forget_sign_in("office-pc", {"anna", "pw"}, true),
        "Signed in, but it was not remembered: That address is not valid.");
    EXPECT_EQ(lib::save_or_forget_sign_in("office-pc", {"anna", "pw"}, false), std::nullopt)
        << "forgetting a name that is no address does nothing and says nothing";
    EXPECT_EQ(lib::sign_out_job("office-pc", "Office"), std::nullopt);
}

} // namespace
