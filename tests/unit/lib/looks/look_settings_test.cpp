#include "lib/app/app_state.h"
#include "lib/looks/look_settings.h"

#include <gtest/gtest.h>

namespace
{

TEST(ColourChoices, SwatchesOfTheThemeTableThenYellow)
{
    const std::vector<std::pair<const char*, const char*>> expected{
        {"silver", "#dae3f0"},
        {"green", "#2eb85c"},
        {"blue", "#578cc8"},
        {"pastel-green", "#97ddae"},
        {"pastel-blue", "#9bbade"},
        {"pastel-purple", "#bd9bde"},
        {"pastel-orange", "#dbb391"},
        {"yellow", "#f0c23c"},
    };
    const auto rows = lib::colour_choice_rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(rows[i].colour_id.toStdString(), expected[i].first);
        EXPECT_EQ(rows[i].colour.name().toStdString(), expected[i].second);
        EXPECT_EQ(rows[i].colour.alpha(), 255);
    }
}

TEST(ColourChoices, DarkEntryIsTheFixedDarkColour)
{
    core::LookTheme dark{"x", "X", 140, 1, 1, 1, true};
    const auto rgb = lib::swatch_colour(dark);
    EXPECT_EQ(rgb[0], 28);
    EXPECT_EQ(rgb[1], 36);
    EXPECT_EQ(rgb[2], 32);
}

TEST(ColourChoices, HueSectorsWrapAround)
{
    struct Case {
        const char* name;
        float hue;
        std::array<std::uint8_t, 3> rgb;
    };
    // Full saturation: v = 0.72, c = 0.54, m = 0.18.
    const Case cases[] = {
        {"0 is sector 0, red", 0.0F, {184, 46, 46}},
        {"360 lands in sector 0 too", 360.0F, {184, 46, 46}},
        {"-30 lands in sector 5", -30.0F, {184, 46, 115}},
        {"720 wraps twice", 720.0F, {184, 46, 46}},
        {"sector 2", 140.0F, {46, 184, 92}},
        {"sector 4", 270.0F, {115, 46, 184}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LookTheme entry{"x", "X", c.hue, 1.0F, 1.0F, 1.0F, false};
        EXPECT_EQ(lib::swatch_colour(entry), c.rgb);
    }
    const auto row = lib::colour_choice_row(core::look_theme_entry("pastel-orange"));
    EXPECT_EQ(row.colour_label.toStdString(), "Pastel Orange");
    EXPECT_EQ(row.colour.name().toStdString(), "#dbb391");
}

TEST(WindowLooks, BadLookTextsGiveTheDefaults)
{
    struct Case {
        const char* name;
        const char* theme;
        const char* pad;
        const char* folder;
        const char* buttons;
        int theme_like;
    };
    // Unknown names fall back to silver's numbers and the pastel buttons.
    lib::WindowSettings silver;
    silver.theme = "silver";
    silver.pad = "silver";
    silver.folder = "silver";
    const core::LookValues fallback = lib::window_look_values(silver);
    const Case cases[] = {
        {"unknown theme name", "tartan", "silver", "silver", "pastel", 0},
        {"wrong case is unknown", "Green", "SILVER", "Silver", "Strong", 0},
        {"empty texts", "", "", "", "", 0},
        {"control characters",
            "gr\x01"
            "een",
            "\n",
            "\t",
            "\x7f",
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::AppState app;
        app.settings.theme = c.theme;
        app.settings.pad = c.pad;
        app.settings.folder = c.folder;
        app.settings.buttons = c.buttons;
        app.settings.main_buttons = c.buttons;
        const core::LookValues looks = lib::window_look_values(app.settings);
        EXPECT_EQ(looks.hue_shift, fallback.hue_shift);
        EXPECT_EQ(looks.saturation_factor, fallback.saturation_factor);
        EXPECT_EQ(looks.theme_number, c.theme_like);
        EXPECT_EQ(looks.button_style, 2);
        EXPECT_EQ(looks.main_button_style, 2);
        EXPECT_FALSE(looks.dark);
    }
}

TEST(WindowLooks, ButtonStylesRoundTrip)
{
    for (int style = -1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        const int expected = (style == 0 || style == 1 || style == 3) ? style : 2;
        EXPECT_EQ(core::button_style_number(lib::button_style_text(style)), expected);
    }
}

} // namespace
