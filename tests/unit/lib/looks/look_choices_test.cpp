#include "lib/looks/look_choices.h"

#include <gtest/gtest.h>

namespace
{

struct ExpectedLook {
    const char* id;
    const char* label;
};

constexpr ExpectedLook themes[] = {
    {"silver", "Silver"},
    {"green", "Green"},
    {"blue", "Blue"},
    {"pastel-green", "Pastel Green"},
    {"pastel-blue", "Pastel Blue"},
    {"pastel-purple", "Pastel Purple"},
    {"pastel-orange", "Pastel Orange"},
};

TEST(LookChoices, ThemesAreTheSevenBuiltInOnesAndFoldersAddYellow)
{
    struct Case {
        const char* name;
        std::vector<lib::ColourChoiceRow> rows;
        std::size_t count;
        bool ends_with_yellow;
    };
    const Case cases[] = {
        {"theme list: yellow is no theme", lib::theme_choice_rows(), 7, false},
        {"folder list: the themes, then yellow", lib::folder_colour_choice_rows(), 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.rows.size(), c.count);
        for (std::size_t i = 0; i < std::size(themes); ++i) {
            SCOPED_TRACE(themes[i].id);
            EXPECT_EQ(c.rows[i].colour_id.toStdString(), themes[i].id);
            EXPECT_EQ(c.rows[i].colour_label.toStdString(), themes[i].label);
            EXPECT_EQ(c.rows[i].colour.alpha(), 255) << "every dot is opaque";
        }
        if (c.ends_with_yellow) {
            const lib::ColourChoiceRow& last = c.rows.back();
            EXPECT_EQ(last.colour_id.toStdString(), "yellow");
            EXPECT_EQ(last.colour_label.toStdString(), "Yellow");
            EXPECT_EQ(last.colour.name(QColor::HexArgb).toStdString(), "#fff0c23c");
        }
    }
    // Both lists show the same dot for the same theme.
    const auto theme_rows = lib::theme_choice_rows();
    const auto folder_rows = lib::folder_colour_choice_rows();
    for (std::size_t i = 0; i < theme_rows.size(); ++i)
        EXPECT_EQ(theme_rows[i].colour, folder_rows[i].colour) << themes[i].id;
}

} // namespace
