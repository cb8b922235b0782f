#include "core/sharing/name_checks.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/paste_texts.h"

#include <algorithm>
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
            "Moved 12 items. 1 item added or changed during the move was kept: \"late.txt\"."},
        {"two changed",
            1,
            {{"a.txt", "b.txt"}, {}, {}, {}},
            "Moved 1 item. 2 items added or changed during the move were kept: \"a.txt\" and \"b.txt\"."},
        {"one renamed by the server",
            1,
            {{}, {"aux.txt"}, {}, {}},
            "Moved 1 item. 1 item kept its place because the other computer cannot keep its name: \"aux.txt\"."},
        {"three renamed by the server",
            1,
            {{}, {"a:b.txt", "aux.txt", "con"}, {}, {}},
            "Moved 1 item. 3 items kept their place because the other computer cannot keep their names: "
            "\"a:b.txt\", \"aux.txt\" and 1 more."},
        {"one not checked",
            2,
            {{}, {}, {"notes.txt"}, {}},
            "Moved 2 items. 1 item kept its place because its copy could not be checked: \"notes.txt\"."},
        {"one shown only in a short form",
            1,
            {{}, {}, {}, {"TZHRWN~X"}},
            "Moved 1 item. 1 item kept its place because the other computer shows only a short form of its name, "
            "which its copy carries: \"TZHRWN~X\"."},
        {"two shown only in a short form",
            1,
            {{}, {}, {}, {"ABL8HB~K", "TZHRWN~X"}},
            "Moved 1 item. 2 items kept their place because the other computer shows only a short form of their "
            "names, which their copies carry: \"ABL8HB~K\" and \"TZHRWN~X\"."},
        {"every kind",
            3,
            {{"late.txt"}, {"aux.txt"}, {"a.txt", "b.txt"}, {}},
            "Moved 3 items. 1 item added or changed during the move was kept: \"late.txt\". 1 item kept its place "
            "because "
            "the other computer cannot keep its name: \"aux.txt\". 2 items kept their place because their copies could "
            "not be checked: \"a.txt\" and \"b.txt\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::move_result_text(c.count, c.leftovers), c.expected);
    }
}

/// The picked item `picked` as the step that refused it (`step`, naming it or a file inside it) leaves it.
core::RefusedItem refused_by(const std::string& picked, const core::CopyStep& step)
{
    EXPECT_TRUE(core::refuses_item_only(step)) << step.error;
    return core::refused_item(picked, step);
}

// Picked items refused on their own are named in the outcome, after what went; a paste that refused every item it
// did not skip is not done, and says nothing went.
TEST(PasteTexts, RefusedItemsAreNamedAfterWhatWent)
{
    const core::RefusedItem trail = refused_by("trail ", core::name_refused("trail ", "trail "));
    const core::RefusedItem docs =
        refused_by("Docs", core::source_failed("Docs/b.txt", core::failed<core::Done>("", core::Failure::denied)));
    const core::RefusedItem gone =
        refused_by("gone.txt", core::local_source_refused("gone.txt", core::LocalRead::Gone));
    const core::RefusedItem grow = refused_by("grow.bin", core::changed_while_copied("grow.bin"));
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
        {"one refused",
            {11, {trail}},
            false,
            {},
            true,
            "Pasted 11 items. \"trail \" could not be copied: that name cannot be used here."},
        {"every one refused in a move",
            {0, {docs}},
            true,
            {},
            false,
            "\"Docs/b.txt\" could not be read: that computer does not let you open it. Nothing was moved."},
        {"every one refused in a copy",
            {0, {docs, trail}},
            false,
            {},
            false,
            docs.sentence() + " " + trail.sentence() + " Nothing was pasted."},
        {"a move that kept one and refused one",
            {2, {gone}},
            true,
            {{"late.txt"}, {}, {}, {}},
            true,
            "Moved 2 items. 1 item added or changed during the move was kept: \"late.txt\". \"gone.txt\" is no longer "
            "there."},
        {"one that changed while it went up",
            {20, {grow}},
            false,
            {},
            true,
            "Pasted 20 items. \"grow.bin\" changed while it was being copied."},
        {"every reason once, each in its own words",
            {1, {docs, trail, gone, grow}},
            true,
            {},
            true,
            "Moved 1 item. " + docs.sentence() + " " + trail.sentence() + " " + gone.sentence() + " "
                + grow.sentence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::TransferOutcome outcome = core::paste_outcome(c.items, c.moved, c.leftovers);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        EXPECT_EQ(outcome.text, c.expected);
        EXPECT_FALSE(outcome.cancelled());
    }
}

// Several items refused for one reason take one sentence with their count and the first names, each in quote marks
// as one item's sentence names it, short enough for the status line; each reason has its own, in the order the
// reasons came. Items are grouped by the reason their step gave, never by their words.
TEST(PasteTexts, SeveralRefusedItemsTakeOneSentenceForEachReason)
{
    const auto denied = [](const std::string& picked, const std::string& shown) {
        return refused_by(picked, core::source_failed(shown, core::failed<core::Done>("", core::Failure::denied)));
    };
    const auto gone = [](const std::string& name) {
        return refused_by(name, core::source_failed(name, core::failed<core::Done>("", core::Failure::vanished)));
    };
    const auto gone_here = [](const std::string& name) {
        return refused_by(name, core::local_source_refused(name, core::LocalRead::Gone));
    };
    const auto unreadable_here = [](const std::string& picked, const std::string& shown) {
        return refused_by(picked, core::local_source_refused(shown, core::LocalRead::Refused));
    };
    const auto bad_name = [](const std::string& name) {
        return refused_by(name, core::name_refused(name, name));
    };
    const auto changed = [](const std::string& picked, const std::string& shown) {
        return refused_by(picked, core::changed_while_copied(shown));
    };
    struct Case {
        const char* name;
        std::vector<core::RefusedItem> refused;
        std::string expected;
    };
    const Case cases[] = {
        {"one keeps its own sentence",
            {denied("Alpha", "Alpha/secret.txt")},
            "Pasted 1 item. \"Alpha/secret.txt\" could not be read: that computer does not let you open it."},
        {"three that could not be read there",
            {denied("Alpha", "Alpha/secret.txt"),
                denied("Beta", "Beta/secret.txt"),
                denied("Gamma", "Gamma/secret.txt")},
            "Pasted 1 item. 3 items could not be read (that computer does not let you open them): "
            "\"Alpha/secret.txt\", \"Beta/secret.txt\" and 1 more."},
        {"gone there and gone here are one reason",
            {gone("a.txt"), gone_here("b.txt")},
            "Pasted 1 item. 2 items are no longer there: \"a.txt\" and \"b.txt\"."},
        {"two files this computer could not read",
            {unreadable_here("LDocs", "LDocs/b.txt"), unreadable_here("secret.txt", "secret.txt")},
            "Pasted 1 item. 2 items could not be read: \"LDocs/b.txt\" and \"secret.txt\"."},
        {"names that cannot be used, a space at the end and words among them",
            {bad_name("trail "), bad_name("a; del *")},
            "Pasted 1 item. 2 items could not be copied (their names cannot be used here): \"trail \" and "
            "\"a; del *\"."},
        {"names that cannot reach another computer",
            {bad_name("a;b"), bad_name("c;d"), bad_name("e;f")},
            "Pasted 1 item. 3 items could not be copied (their names hold characters that cannot go to or from another "
            "computer from here): \"a;b\", \"c;d\" and 1 more."},
        {"two that changed while they went",
            {changed("grow.bin", "grow.bin"), changed("Docs", "Docs/log.txt")},
            "Pasted 1 item. 2 items changed while they were being copied: \"grow.bin\" and \"Docs/log.txt\"."},
        {"mixed reasons, each once, in the order they came",
            {denied("Alpha", "Alpha/secret.txt"),
                gone("c.txt"),
                denied("Beta", "Beta/secret.txt"),
                changed("grow.bin", "grow.bin"),
                denied("Gamma", "Gamma/secret.txt")},
            "Pasted 1 item. 3 items could not be read (that computer does not let you open them): "
            "\"Alpha/secret.txt\", \"Beta/secret.txt\" and 1 more. \"c.txt\" is no longer there. \"grow.bin\" "
            "changed while it was being copied."},
        {"a name that reads like a sentence's end is still its item's",
            {gone("x\" is no longer there."), unreadable_here("y\" could not be read.", "y\" could not be read.")},
            "Pasted 1 item. \"x\" is no longer there.\" is no longer there. \"y\" could not be read.\" could not be "
            "read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::TransferOutcome outcome = core::paste_outcome({1, c.refused}, false);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.text, c.expected);
    }
}

// Every reason a step gives has a sentence of its own for several items, so none goes without its words.
TEST(PasteTexts, EveryRefusalReasonHasItsOwnSentenceForSeveralItems)
{
    const core::RefusalReason reasons[] = {core::RefusalReason::denied_there,
        core::RefusalReason::gone,
        core::RefusalReason::unusable_name,
        core::RefusalReason::unsafe_name,
        core::RefusalReason::unreadable_here,
        core::RefusalReason::changed};
    std::vector<std::string> sentences;
    for (const core::RefusalReason reason : reasons) {
        const std::string text = core::refused_items_text({{"a", {reason, "a"}}, {"b", {reason, "b"}}});
        SCOPED_TRACE(text);
        EXPECT_TRUE(text.starts_with("2 items ")) << "one sentence for both";
        EXPECT_TRUE(text.ends_with(": \"a\" and \"b\"."));
        EXPECT_EQ(std::count(sentences.begin(), sentences.end(), text), 0) << "no other reason's words";
        sentences.push_back(text);
        const std::string one = core::refusal_sentence({reason, "a"});
        EXPECT_TRUE(one.starts_with("\"a\" ")) << one;
        EXPECT_EQ(std::count(sentences.begin(), sentences.end(), one), 0);
        sentences.push_back(one);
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
