#include "core/looks/look_themes.h"

#include <gtest/gtest.h>

namespace
{

TEST(LookThemes, NamesNumbersAndFallbacks)
{
    struct Case {
        const char* name;
        std::string_view entry;
        std::string id;
        int index;
    };
    const Case cases[] = {
        {"green", "green", "green", 1},
        {"pastel-orange", "pastel-orange", "pastel-orange", 6},
        {"yellow", "silver", "yellow", 7},
        {"", "silver", "silver", 0},
        {"purple", "silver", "silver", 0},
        {"Green", "silver", "silver", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::look_theme_entry(c.name).id, c.entry);
        EXPECT_EQ(core::look_theme_id(c.name), c.id);
        EXPECT_EQ(core::look_theme_index(c.name), c.index);
    }
}

TEST(LookStyleValues, FromTheSettings)
{
    struct Case {
        const char* name;
        const char* theme;
        const char* pad;
        const char* folder;
        bool bright_eye;
        float hue_shift;
        float saturation;
        int folder_colour;
        float pad_hue_shift;
        float pad_saturation;
        bool dim;
    };
    const Case cases[] = {
        {"yellow draws as silver", "yellow", "", "", false, 75.0f, 0.12f, 0, 75.0f, 0.12f, false},
        {"green has no shift", "green", "", "", false, 0.0f, 1.0f, 1, 0.0f, 1.0f, false},
        {"pastel-orange", "pastel-orange", "", "", false, -112.0f, 0.45f, 6, -112.0f, 0.45f, false},
        {"pastel-purple", "pastel-purple", "", "", false, 130.0f, 0.4f, 5, 130.0f, 0.4f, false},
        {"blue without folder uses the theme's folder", "blue", "", "", false, 72.0f, 0.75f, 2, 72.0f, 0.75f, false},
        {"yellow folder picks yellow pictures", "blue", "", "yellow", false, 72.0f, 0.75f, 7, 72.0f, 0.75f, false},
        {"silver pad on green", "green", "silver", "", false, 0.0f, 1.0f, 1, 75.0f, 0.12f, false},
        {"eye protection dims light panels", "green", "", "", true, 0.0f, 1.0f, 1, 0.0f, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = core::look_style_values(c.theme, c.pad, c.folder, c.bright_eye);
        EXPECT_FLOAT_EQ(v.hue_shift, c.hue_shift);
        EXPECT_FLOAT_EQ(v.saturation_factor, c.saturation);
        EXPECT_EQ(v.folder_colour, c.folder_colour);
        EXPECT_FLOAT_EQ(v.pad_hue_shift, c.pad_hue_shift);
        EXPECT_FLOAT_EQ(v.pad_saturation_factor, c.pad_saturation);
        EXPECT_EQ(v.dim_light_panels, c.dim);
        EXPECT_FALSE(v.dark_mode);
    }
}

TEST(LookNames, EmptySettingsGiveEmptyTexts)
{
    const auto names = core::look_names("yellow", "", "");
    EXPECT_EQ(names.theme_name, "silver");
    EXPECT_EQ(names.pad_style, "");
    EXPECT_EQ(names.folder_style, "");
    const auto given = core::look_names("blue", "purple", "yellow");
    EXPECT_EQ(given.pad_style, "silver");
    EXPECT_EQ(given.folder_style, "yellow");
}

TEST(ButtonStyle, Numbers)
{
    EXPECT_EQ(core::button_style_number("standard"), 0);
    EXPECT_EQ(core::button_style_number("strong"), 1);
    EXPECT_EQ(core::button_style_number("pastel"), 2);
    EXPECT_EQ(core::button_style_number("silver"), 3);
    EXPECT_EQ(core::button_style_number(""), 2);
}

TEST(CopyWindowLooks, CopiesEveryValue)
{
    core::StyleValues from = core::look_style_values("pastel-blue", "green", "yellow", true);
    from.button_style = 3;
    from.dark_mode = true;
    core::StyleValues to;
    core::copy_window_looks(from, to);
    EXPECT_EQ(to.hue_shift, from.hue_shift);
    EXPECT_EQ(to.light_tint_factor, 1.2f);
    EXPECT_EQ(to.dark_mode, true);
    EXPECT_EQ(to.dim_light_panels, true);
    EXPECT_EQ(to.button_style, 3);
    EXPECT_EQ(to.folder_colour, 7);
    EXPECT_EQ(to.pad_hue_shift, 0.0f);
    EXPECT_EQ(to.pad_saturation_factor, 1.0f);
}

} // namespace
