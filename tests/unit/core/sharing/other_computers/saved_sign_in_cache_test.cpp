#include "core/sharing/other_computers/saved_sign_in_cache.h"

#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>

#include <gtest/gtest.h>

namespace
{

using core::SignIn;
using Store = std::map<std::string, SignIn>;

// Opening folders of a computer reads the store once for that computer; what the program saves or forgets is kept
// at once, and a failed save makes the next look-up read the store again.
TEST(SavedSignInCache, ReadsTheStoreOncePerComputerAndKeepsWhatIsSavedOrForgotten)
{
    Store store{{"10.0.0.7", {"anna", "pw-1"}}, {"10.0.0.9", {"ben", "pw-2"}}};
    int reads = 0;
    core::SavedSignInCache cache([&](const core::JobControl&) -> std::optional<Store> {
        ++reads;
        return store;
    });
    enum class Step { Find, Saved, Forgotten, Unsure, ChangeStore };
    struct Case {
        const char* name;
        Step step;
        std::string address;
        std::optional<SignIn> sign_in;
        int reads_after;
    };
    const Case cases[] = {
        {"the first look-up reads the store", Step::Find, "10.0.0.7", SignIn{"anna", "pw-1"}, 1},
        {"the same computer again reads nothing", Step::Find, "10.0.0.7", SignIn{"anna", "pw-1"}, 1},
        {"another computer of that read reads nothing", Step::Find, "10.0.0.9", SignIn{"ben", "pw-2"}, 1},
        {"a computer with none reads once", Step::Find, "10.0.0.8", std::nullopt, 2},
        {"and then not again", Step::Find, "10.0.0.8", std::nullopt, 2},
        {"the store changes behind the program", Step::ChangeStore, "10.0.0.8", SignIn{"cleo", "pw-3"}, 2},
        {"what was read is kept", Step::Find, "10.0.0.8", std::nullopt, 2},
        {"a save is kept at once", Step::Saved, "10.0.0.8", SignIn{"dan", "pw-4"}, 2},
        {"and found without a read", Step::Find, "10.0.0.8", SignIn{"dan", "pw-4"}, 2},
        {"a forget is kept at once", Step::Forgotten, "10.0.0.7", std::nullopt, 2},
        {"and nothing offered without a read", Step::Find, "10.0.0.7", std::nullopt, 2},
        {"a failed save leaves the computer unsure", Step::Unsure, "10.0.0.9", std::nullopt, 2},
        {"so the next look-up reads the store", Step::Find, "10.0.0.9", SignIn{"ben", "pw-2"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.step) {
        case Step::Find:
            EXPECT_EQ(cache.find(c.address, core::JobControl{}), c.sign_in);
            break;
        case Step::Saved:
            cache.saved(c.address, *c.sign_in);
            break;
        case Step::Forgotten:
            cache.forgotten(c.address);
            break;
        case Step::Unsure:
            cache.unsure(c.address);
            break;
        case Step::ChangeStore:
            store[c.address] = *c.sign_in;
            break;
        }
        EXPECT_EQ(reads, c.reads_after);
    }
}

// A read of the store that began before the program saved or forgot a sign-in never brings the old one back.
TEST(SavedSignInCache, AReadBegunBeforeASaveOrForgetNeverUndoesIt)
{
    struct Case {
        const char* name;
        /// What happens while the store is read, which the read does not see.
        std::function<void(core::SavedSignInCache&)> meanwhile;
        std::optional<SignIn> kept;
    };
    const Case cases[] = {
        {"a save",
            [](core::SavedSignInCache& cache) {
                cache.saved("10.0.0.7", {"new", "pw-new"});
            },
            SignIn{"new", "pw-new"}},
        {"a forget",
            [](core::SavedSignInCache& cache) {
                cache.forgotten("10.0.0.7");
            },
            std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::SavedSignInCache* self = nullptr;
        bool first = true;
        core::SavedSignInCache cache([&](const core::JobControl&) -> std::optional<Store> {
            if (first)
                c.meanwhile(*self);
            first = false;
            return Store{{"10.0.0.7", {"old", "pw-old"}}};
        });
        self = &cache;
        EXPECT_EQ(cache.find("10.0.0.7", core::JobControl{}), c.kept)
            << "a full read begun before a change is not taken";
        EXPECT_EQ(cache.find("10.0.0.7", core::JobControl{}), c.kept);
    }
}

// A look-up that the job's stop ended before the store answered (a window closed while the keyring waited to be
// unlocked) finds none and keeps nothing: the next look-up reads the store and finds the saved sign-in.
TEST(SavedSignInCache, ALookUpEndedByAStopKeepsNothing)
{
    int reads = 0;
    core::SavedSignInCache cache([&](const core::JobControl& control) -> std::optional<Store> {
        ++reads;
        if (control.stop_requested())
            return std::nullopt;
        return Store{{"10.0.0.7", {"anna", "pw-1"}}};
    });
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(cache.find("10.0.0.7", core::JobControl(stop.get_token())), std::nullopt);
    EXPECT_EQ(cache.find("10.0.0.7", core::JobControl{}), (SignIn{"anna", "pw-1"}))
        << "the stopped look-up was not taken for \"none saved\"";
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(cache.find("10.0.0.7", core::JobControl{}), (SignIn{"anna", "pw-1"}));
    EXPECT_EQ(reads, 2) << "a whole read is kept";
}

} // namespace
