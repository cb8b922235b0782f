#include "core/sharing/transfers/paste_names.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::ClashAnswer;
using core::DestinationMode;

TEST(KeepBothName, CopyNumbersBeforeTheLastEnding)
{
    struct Case {
        const char* name;
        std::string item;
        std::vector<std::string> taken;
        const char* expected;
    };
    const Case cases[] = {
        {"free name stays", "a.txt", {"b.txt"}, "a.txt"},
        {"first copy", "a.txt", {"a.txt"}, "a (copy).txt"},
        {"second copy", "a.txt", {"a.txt", "a (copy).txt"}, "a (copy 2).txt"},
        {"only the last ending moves", "archive.tar.gz", {"archive.tar.gz"}, "archive.tar (copy).gz"},
        {"a leading dot is part of the name", ".profile", {".profile"}, ".profile (copy)"},
        {"no ending", "README", {"README", "README (copy)", "README (copy 2)"}, "README (copy 3)"},
        {"letter case counts", "A.txt", {"a.txt"}, "A.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::keep_both_name(c.item, c.taken), c.expected);
    }
}

TEST(DestinationNameFor, AnswersDecideAndEveryChosenNameIsTaken)
{
    struct Case {
        const char* name;
        core::CopyItem item;
        core::ClashAnswers answers;
        bool same_place;
        core::DestinationChoice expected;
    };
    const core::TakenNames there = {{"a.txt", false}, {"photos", true}};
    const Case cases[] = {
        {"free name", {"new.txt", false}, {}, false, {false, "new.txt", DestinationMode::Free}},
        {"clash without an answer keeps both",
            {"a.txt", false},
            {},
            false,
            {false, "a (copy).txt", DestinationMode::Free}},
        {"skip", {"a.txt", false}, {{"a.txt", ClashAnswer::Skip}}, false, {true, "", DestinationMode::Free}},
        {"replace a file",
            {"a.txt", false},
            {{"a.txt", ClashAnswer::Replace}},
            false,
            {false, "a.txt", DestinationMode::Replace}},
        {"replace a folder merges",
            {"photos", true},
            {{"photos", ClashAnswer::Replace}},
            false,
            {false, "photos", DestinationMode::Merge}},
        {"a folder never replaces a file",
            {"a.txt", true},
            {{"a.txt", ClashAnswer::Replace}},
            false,
            {false, "a (copy).txt", DestinationMode::Free}},
        {"a file never replaces a folder",
            {"photos", false},
            {{"photos", ClashAnswer::Replace}},
            false,
            {false, "photos (copy)", DestinationMode::Free}},
        {"the same folder never replaces",
            {"a.txt", false},
            {{"a.txt", ClashAnswer::Replace}},
            true,
            {false, "a (copy).txt", DestinationMode::Free}},
        {"the same folder never skips",
            {"a.txt", false},
            {{"a.txt", ClashAnswer::Skip}},
            true,
            {false, "a (copy).txt", DestinationMode::Free}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::TakenNames taken = there;
        EXPECT_EQ(core::destination_name_for(c.item, taken, c.answers, c.same_place), c.expected);
        if (!c.expected.skip) {
            ASSERT_EQ(taken.size(), there.size() + 1);
            EXPECT_EQ(taken.back().name, c.expected.name);
        }
    }
}

TEST(DestinationNameFor, TwoItemsOfOnePasteNeverShareANewName)
{
    core::TakenNames taken = {{"a.txt", false}};
    const auto first = core::destination_name_for({"a.txt", false}, taken, {}, true);
    const auto second = core::destination_name_for({"a.txt", false}, taken, {}, true);
    EXPECT_EQ(first.name, "a (copy).txt");
    EXPECT_EQ(second.name, "a (copy 2).txt");
}

} // namespace
