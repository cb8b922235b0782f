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
            {{"late.txt"}, {}, {}},
            "Moved 12 items. 1 item added or changed during the move was kept: late.txt."},
        {"two changed",
            1,
            {{"a.txt", "b.txt"}, {}, {}},
            "Moved 1 item. 2 items added or changed during the move were kept: a.txt and b.txt."},
        {"one renamed by the server",
            1,
            {{}, {"aux.txt"}, {}},
            "Moved 1 item. 1 item kept its place because the other computer cannot keep its name: aux.txt."},
        {"three renamed by the server",
            1,
            {{}, {"a:b.txt", "aux.txt", "con"}, {}},
            "Moved 1 item. 3 items kept their place because the other computer cannot keep their names: a:b.txt, "
            "aux.txt and 1 more."},
        {"one not checked",
            2,
            {{}, {}, {"notes.txt"}},
            "Moved 2 items. 1 item kept its place because its copy could not be checked: notes.txt."},
        {"every kind",
            3,
            {{"late.txt"}, {"aux.txt"}, {"a.txt", "b.txt"}},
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
            {{"late.txt"}, {}, {}},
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
                + " 2 more items could not be moved: a;b and c|d."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::TransferOutcome outcome = core::paste_outcome(c.items, c.moved, c.leftovers);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        EXPECT_EQ(outcome.text, c.expected);
        EXPECT_FALSE(outcome.cancelled());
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
