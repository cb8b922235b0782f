#include "core/sharing/name_checks.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/paste_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(PasteTexts, ResultSentenceCountsWhatWasPastedOrMoved)
{
    struct Case {
        const char* name;
        std::size_t count;
        bool moved;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing", 0, false, "Nothing was pasted."},
        {"nothing moved", 0, true, "Nothing was pasted."},
        {"one copied", 1, false, "Pasted 1 item."},
        {"one moved", 1, true, "Moved 1 item."},
        {"several moved", 3, true, "Moved 3 items."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::paste_result_text(c.count, c.moved), c.expected);
    }
}

// Another program's files past those a paste takes are counted, never dropped without a word.
TEST(PasteTexts, FilesLeftOnTheClipboardAreCounted)
{
    EXPECT_EQ(core::left_out_text(0), "");
    EXPECT_EQ(core::left_out_text(1),
        " 1 more on the clipboard was not pasted: a paste takes at most 500 from another program.");
    EXPECT_EQ(core::left_out_text(9500),
        " 9500 more on the clipboard were not pasted: a paste takes at most 500 from another program.");
}

TEST(PasteTexts, AMoveNamesWhatKeptItsPlaceAndWhy)
{
    struct Case {
        const char* name;
        std::size_t count;
        core::MoveLeftovers leftovers;
        const char* expected;
    };
    const Case cases[] = {
        {"all moved", 12, {}, "Moved 12 items."},
        {"one added",
            12,
            {{"late.txt"}, {}, {}, {}},
            "Moved 12 items. 1 item added or changed during the move was kept: late.txt."},
        {"two changed",
            1,
            {{"a.txt", "b.txt"}, {}, {}, {}},
            "Moved 1 item. 2 items added or changed during the move were kept: a.txt and b.txt."},
        {"one renamed by the server",
            1,
            {{}, {"aux.txt"}, {}, {}},
            "Moved 1 item. 1 item kept its place because the other computer cannot keep its name: aux.txt."},
        {"three renamed by the server",
            1,
            {{}, {"a:b.txt", "aux.txt", "con"}, {}, {}},
            "Moved 1 item. 3 items kept their place because the other computer cannot keep their names: a:b.txt, "
            "aux.txt and 1 more."},
        {"one not checked",
            2,
            {{}, {}, {"notes.txt"}, {}},
            "Moved 2 items. 1 item kept its place because its copy could not be checked: notes.txt."},
        {"one shown only in a short form",
            1,
            {{}, {}, {}, {"TZHRWN~X"}},
            "Moved 1 item. 1 item kept its place because the other computer shows only a short form of its name, "
            "which its copy carries: TZHRWN~X."},
        {"two shown only in a short form",
            1,
            {{}, {}, {}, {"ABL8HB~K", "TZHRWN~X"}},
            "Moved 1 item. 2 items kept their place because the other computer shows only a short form of their "
            "names, which their copies carry: ABL8HB~K and TZHRWN~X."},
        {"every kind",
            3,
            {{"late.txt"}, {"aux.txt"}, {"a.txt", "b.txt"}, {}},
            "Moved 3 items. 1 item added or changed during the move was kept: late.txt. 1 item kept its place because "
            "the other computer cannot keep its name: aux.txt. 2 items kept their place because their copies could "
            "not be checked: a.txt and b.txt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::move_result_text(c.count, c.leftovers), c.expected);
    }
}

// Picked items refused on their own are named in the outcome, after what went; a paste that refused every item it
// did not skip is not done, and says nothing went.
TEST(PasteTexts, RefusedItemsAreNamedAfterWhatWent)
{
    const core::RefusedItem trail{"trail ", "\"trail \" could not be copied: that name cannot be used here."};
    const core::RefusedItem docs{"Docs", "\"Docs/b.txt\" could not be read: that computer does not let you open it."};
    const core::RefusedItem gone{"gone.txt", "\"gone.txt\" is no longer there."};
    struct Case {
        const char* name;
        core::CopiedItems items;
        bool moved;
        core::MoveLeftovers leftovers;
        bool succeeded;
        std::string expected;
    };
    const Case cases[] = {
        {"all pasted", {12, {}}, false, {}, true, "Pasted 12 items."},
        {"one refused", {11, {trail}}, false, {}, true, "Pasted 11 items. " + trail.sentence},
        {"every one refused in a move", {0, {docs}}, true, {}, false, docs.sentence + " Nothing was moved."},
        {"every one refused in a copy",
            {0, {docs, trail}},
            false,
            {},
            false,
            docs.sentence + " " + trail.sentence + " Nothing was pasted."},
        {"a move that kept one and refused one",
            {2, {gone}},
            true,
            {{"late.txt"}, {}, {}, {}},
            true,
            "Moved 2 items. 1 item added or changed during the move was kept: late.txt. " + gone.sentence},
        {"more than three refused",
            {1,
                {docs,
                    trail,
                    gone,
                    {"a;b", "\"a;b\" could not be copied: ..."},
                    {"c|d", "\"c|d\" could not be copied: ..."}}},
            true,
            {},
            true,
            "Moved 1 item. " + docs.sentence + " " + trail.sentence + " " + gone.sentence
                + " \"a;b\" could not be copied: ... 1 more item could not be moved: c|d."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::TransferOutcome outcome = core::paste_outcome(c.items, c.moved, c.leftovers);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        EXPECT_EQ(outcome.text, c.expected);
        EXPECT_FALSE(outcome.cancelled());
    }
}

// Several items refused for one reason take one sentence with their count and the first names, short enough for
// the status line; each reason has its own, in the order the reasons came. The sentences are the copy steps' own.
TEST(PasteTexts, SeveralRefusedItemsTakeOneSentenceForEachReason)
{
    const auto unreadable = [](const std::string& picked, const std::string& shown) {
        return core::RefusedItem{picked,
            core::source_failed(shown, core::failed<core::Done>("", core::Failure::denied)).error};
    };
    const auto gone = [](const std::string& name) {
        return core::RefusedItem{name,
            core::source_failed(name, core::failed<core::Done>("", core::Failure::vanished)).error};
    };
    const auto unreadable_here = [](const std::string& picked, const std::string& shown) {
        return core::RefusedItem{picked, core::local_source_refused(shown, core::LocalRead::Refused).error};
    };
    const auto unusable = [](const std::string& name) {
        return core::RefusedItem{name, core::name_refused(name, name).error};
    };
    const auto unsafe = [](const std::string& name) {
        return core::RefusedItem{name, core::name_refused(name, name).error};
    };
    struct Case {
        const char* name;
        std::vector<core::RefusedItem> refused;
        std::string expected;
    };
    const Case cases[] = {
        {"one keeps its own sentence",
            {unreadable("Alpha", "Alpha/secret.txt")},
            "Pasted 1 item. \"Alpha/secret.txt\" could not be read: that computer does not let you open it."},
        {"three that could not be read",
            {unreadable("Alpha", "Alpha/secret.txt"),
                unreadable("Beta", "Beta/secret.txt"),
                unreadable("Gamma", "Gamma/secret.txt")},
            "Pasted 1 item. 3 items could not be read (that computer does not let you open them): Alpha/secret.txt, "
            "Beta/secret.txt and 1 more."},
        {"two gone", {gone("a.txt"), gone("b.txt")}, "Pasted 1 item. 2 items are no longer there: a.txt and b.txt."},
        {"two files this computer could not read",
            {unreadable_here("LDocs", "LDocs/b.txt"), unreadable_here("secret.txt", "secret.txt")},
            "Pasted 1 item. 2 items could not be read: LDocs/b.txt and secret.txt."},
        {"two names that cannot be used",
            {unusable("."), unusable("..")},
            "Pasted 1 item. 2 items could not be copied (their names cannot be used here): . and ..."},
        {"two names that cannot reach another computer",
            {unsafe("a;b"), unsafe("c;d"), unsafe("e;f")},
            "Pasted 1 item. 3 items could not be copied (their names hold characters that cannot go to or from another "
            "computer from here): a;b, c;d and 1 more."},
        {"mixed reasons, each once, in the order they came",
            {unreadable("Alpha", "Alpha/secret.txt"),
                gone("c.txt"),
                unreadable("Beta", "Beta/secret.txt"),
                unreadable("Gamma", "Gamma/secret.txt")},
            "Pasted 1 item. 3 items could not be read (that computer does not let you open them): Alpha/secret.txt, "
            "Beta/secret.txt and 1 more. \"c.txt\" is no longer there."},
        {"a name with quote marks is no boundary",
            {gone("say \"hi\""), gone("x\" is")},
            "Pasted 1 item. 2 items are no longer there: say \"hi\" and x\" is."},
        {"words of no known reason: the first said, the rest counted",
            {{"a", "\"a\" was refused by the sky."}, {"b", "Something about b."}, {"c", "Something about c."}},
            "Pasted 1 item. \"a\" was refused by the sky. 2 more items could not be pasted: b and c."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::TransferOutcome outcome = core::paste_outcome({1, c.refused}, false);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.text, c.expected);
    }
}

TEST(PasteTexts, NameSummaryShortensLongLists)
{
    struct Case {
        const char* name;
        std::vector<std::string> names;
        const char* expected;
    };
    const Case cases[] = {
        {"none", {}, "nothing"},
        {"one", {"a.txt"}, "a.txt"},
        {"two", {"a.txt", "b"}, "a.txt and b"},
        {"three", {"a", "b", "c"}, "a, b and 1 more"},
        {"four", {"a", "b", "c", "d"}, "a, b and 2 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::summarize_names(c.names), c.expected);
    }
}

TEST(PasteTexts, PlaceShortNameIsTheInnermostFolder)
{
    struct Case {
        const char* name;
        std::string share;
        std::vector<std::string> folders;
        const char* expected;
    };
    const Case cases[] = {
        {"top of a share", "Movies", {}, "Movies"},
        {"a folder inside", "Movies", {"2024", "Summer"}, "Summer"},
        {"no share", "", {}, "this computer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::BrowsePlace place;
        place.share = c.share;
        place.folders = c.folders;
        place.level = 2;
        EXPECT_EQ(core::place_short_name(place), c.expected);
    }
}

} // namespace
