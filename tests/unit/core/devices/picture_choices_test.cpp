#include "core/devices/device_kinds.h"
#include "core/devices/picture_choices.h"

#include <set>

#include <gtest/gtest.h>

namespace
{

TEST(PictureChoices, AutomaticFirstThenEveryKindAUserMayChooseOnce)
{
    const auto choices = core::device_icon_choices();
    ASSERT_EQ(choices.size(), 28U);
    EXPECT_EQ(choices.front().kind, "");
    EXPECT_EQ(choices.front().label, "Automatic: from the device's name");
    std::set<std::string> kinds;
    for (std::size_t i = 1; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].kind);
        // A choice the kind resolution refused would be stored and then never shown.
        EXPECT_TRUE(core::is_icon_kind(choices[i].kind));
        EXPECT_EQ(choices[i].label, core::kind_label(choices[i].kind));
        kinds.insert(choices[i].kind);
    }
    EXPECT_EQ(kinds.size(), 27U) << "no kind offered twice";

    struct Case {
        std::size_t position;
        const char* kind;
        const char* label;
    };
    const Case cases[] = {
        {1, "laptop", "Laptop"},
        {2, "pc", "Desktop"},
        {12, "speaker", "Smart speaker (Echo)"},
        {19, "repeater", "Repeater / booster"},
        {26, "router", "Router"},
        {27, "device", "Other device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(choices[c.position].kind, c.kind);
        EXPECT_EQ(choices[c.position].label, c.label);
    }
}

TEST(PictureChoices, NoOtherTextIsAChoosableKind)
{
    for (const char* text : {"this-pc", "internet", "", "Laptop", "laptop ", "unknown"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(core::is_icon_kind(text));
    }
}

} // namespace
