#include "core/sharing/transfers/paste_plan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::ClashAnswer;
using core::DestinationMode;

std::string shown(const core::PastePlan& plan)
{
    std::string text;
    for (const core::PlannedItem& planned : plan.items) {
        const char* mode = planned.choice.mode == DestinationMode::Free ? "free"
            : planned.choice.mode == DestinationMode::Replace           ? "replace"
                                                                        : "merge";
        text += planned.item.name + " -> " + planned.choice.name + " (" + mode + "); ";
    }
    return text;
}

// A plan chooses every name once, against the folder's entries and the names chosen before it in the same plan;
// skipped items are left out, and the entries it found stay as they were for the copy to know.
TEST(PlanPaste, EachItemGoesWhereTheAnswersAndEarlierChoicesLetIt)
{
    const core::TakenNames there = {{"a.txt", false}, {"a (copy).txt", false}, {"photos", true}};
    struct Case {
        const char* name;
        std::vector<core::CopyItem> items;
        core::ClashAnswers answers;
        bool same_place;
        std::string plan;
    };
    const Case cases[] = {
        {"free names",
            {{"b.txt", false}, {"music", true}},
            {},
            false,
            "b.txt -> b.txt (free); music -> music (free); "},
        {"a clash keeps both past a copy already there",
            {{"a.txt", false}},
            {},
            false,
            "a.txt -> a (copy 2).txt (free); "},
        {"replace and merge by the answers",
            {{"a.txt", false}, {"photos", true}},
            {{"a.txt", ClashAnswer::Replace}, {"photos", ClashAnswer::Replace}},
            false,
            "a.txt -> a.txt (replace); photos -> photos (merge); "},
        {"skipped items are left out",
            {{"a.txt", false}, {"b.txt", false}},
            {{"a.txt", ClashAnswer::Skip}},
            false,
            "b.txt -> b.txt (free); "},
        {"into its own folder nothing is replaced",
            {{"a.txt", false}},
            {{"a.txt", ClashAnswer::Replace}},
            true,
            "a.txt -> a (copy 2).txt (free); "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::PastePlan plan = core::plan_paste(there, c.items, c.answers, c.same_place);
        EXPECT_EQ(shown(plan), c.plan);
        EXPECT_EQ(plan.there.size(), there.size()) << "what the folder held, without the plan's own names";
    }
    // A name one item takes is taken for the next: ten thousand items and a clash among the chosen names.
    std::vector<core::CopyItem> many;
    for (int i = 0; i < 10000; ++i)
        many.push_back({"f" + std::to_string(i), false});
    many.push_back({"a (copy 2).txt", false});
    many.push_back({"a.txt", false});
    const core::PastePlan plan = core::plan_paste(there, many, {}, false);
    ASSERT_EQ(plan.items.size(), many.size());
    EXPECT_EQ(plan.items[10000].choice.name, "a (copy 2).txt");
    EXPECT_EQ(plan.items[10001].choice.name, "a (copy 3).txt") << "past the name the item before took";
}

} // namespace
