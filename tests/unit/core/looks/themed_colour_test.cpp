#include "core/looks/themed_colour.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace
{

using core::ButtonPalette;
using core::LookValues;
using core::Rgba;

struct HsvCase {
    const char* name;
    float h, s, v, a;
    Rgba expected;
};

TEST(ThemedColour, HsvBytesAreScaledClampedAndTruncated)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const HsvCase cases[] = {
        {"pure red", 0, 1, 1, 1, {255, 0, 0, 255}},
        {"pure green", 120, 1, 1, 1, {0, 255, 0, 255}},
        {"pure blue", 240, 1, 1, 1, {0, 0, 255, 255}},
        {"half channel truncates 127.5 down", 30, 1, 1, 1, {255, 127, 0, 255}},
        {"mid grey-blue", 200, 0.5F, 0.5F, 1, {63, 106, 127, 255}},
        {"half alpha truncates", 60, 1, 1, 0.5F, {255, 255, 0, 127}},
        {"360 wraps to red", 360, 1, 1, 1, {255, 0, 0, 255}},
        {"negative hue wraps", -60, 1, 1, 1, {255, 0, 255, 255}},
        {"hue past a turn wraps", 480, 1, 1, 1, {0, 255, 0, 255}},
        {"saturation above 1 clamps", 0, 7, 1, 1, {255, 0, 0, 255}},
        {"value above 1 clamps", 0, 0, 3, 1, {255, 255, 255, 255}},
        {"negative alpha gives 0", 0, 1, 1, -2, {255, 0, 0, 0}},
        {"black", 77, 0.3F, 0, 1, {0, 0, 0, 255}},
        {"not-a-number value is black", 10, 1, nan, 1, {0, 0, 0, 255}},
        {"not-a-number hue is red", nan, 1, 1, 1, {255, 0, 0, 255}},
        {"infinite saturation is grey", inf, inf, 1, 1, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::hsv_to_rgba(c.h, c.s, c.v, c.a), c.expected);
    }
}

struct ThemedCase {
    const char* name;
    LookValues looks;
    bool text;
    float h, s, v, a;
    Rgba expected;
};

LookValues dark()
{
    LookValues looks;
    looks.dark = true;
    return looks;
}

LookValues dimmed()
{
    LookValues looks;
    looks.dim_light_backgrounds = true;
    return looks;
}

LookValues doubled_saturation()
{
    LookValues looks;
    looks.saturation_factor = 2.0F;
    return looks;
}

TEST(ThemedColour, LookValuesChangeValueAndSaturationAsDocumented)
{
    const ThemedCase cases[] = {
        {"starting looks give the plain colour", LookValues{}, false, 200, 0.5F, 0.5F, 1, {63, 106, 127, 255}},
        {"dark light grey becomes value 0.1575", dark(), false, 140, 0.1F, 0.95F, 1, {36, 40, 37, 255}},
        {"dark keeps a saturated light colour", dark(), false, 140, 0.5F, 0.95F, 1, {121, 242, 161, 255}},
        {"dark text below 0.62 turns light", dark(), true, 140, 0.2F, 0.3F, 1, {191, 212, 198, 255}},
        {"dimming takes 0.9 to 0.756", dimmed(), false, 140, 0.1F, 0.9F, 1, {173, 192, 179, 255}},
        {"dimming leaves exactly 0.8 alone", dimmed(), false, 140, 0.1F, 0.8F, 1, {183, 204, 190, 255}},
        {"dimming does not touch text", dimmed(), true, 140, 0.1F, 0.9F, 1, core::hsv_to_rgba(140, 0.1F, 0.9F, 1)},
        {"saturation factor stops at 1", doubled_saturation(), false, 0, 0.7F, 1, 1, {255, 0, 0, 255}},
        {"negative alpha gives alpha 0", LookValues{}, true, 0, 1, 1, -1, {255, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba got = c.text ? core::themed_text_colour(c.looks, c.h, c.s, c.v, c.a)
                                : core::themed_background_colour(c.looks, c.h, c.s, c.v, c.a);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ThemedColour, HueShiftPullsTowardsGreenThenMoves)
{
    struct Case {
        const char* name;
        float hue, shift, expected;
    } const cases[] = {
        {"no shift keeps the hue", 359, 0, 359},
        {"tiny shift counts as none", 10, 0.0000001F, 10},
        {"green moves by the shift", 140, 40, 180},
        {"red is pulled to 138", 0, 40, 138},
        {"359 becomes 245.7", 359, 40, 245.7F},
        {"a negative result wraps into 0..360", 0, -200, 258},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(core::shifted_hue(c.hue, c.shift), c.expected, 0.001);
    }
}

TEST(ThemedColour, PaletteIndexFollowsStyleAndGroup)
{
    struct Case {
        const char* name;
        int style, group;
        std::optional<int> expected;
    } const cases[] = {
        {"standard is always entry 0", 0, 3, 0},
        {"strong takes the group", 1, 2, 2},
        {"pastel takes group + 4", 2, 3, 7},
        {"silver is always entry 8", 3, 0, 8},
        {"an unknown style is entry 0", 5, 2, 0},
        {"strong with a group past the list is none", 1, 9, std::nullopt},
        {"pastel with a negative group below the list is none", 2, -5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::palette_index(c.style, c.group), c.expected);
    }
}

TEST(ThemedColour, PaletteColoursOfFixedAndThemedEntries)
{
    const LookValues looks;
    struct Case {
        const char* name;
        ButtonPalette palette;
        int style, group;
        Rgba expected;
    } const cases[] = {
        {"pastel purple top", ButtonPalette::Top, 2, 3, {0xEC, 0xE4, 0xFB, 255}},
        {"strong blue bottom", ButtonPalette::Bottom, 1, 1, {0x1F, 0x5F, 0xB5, 255}},
        {"pastel green text", ButtonPalette::Text, 2, 0, {0x0B, 0x5C, 0x22, 255}},
        {"silver border", ButtonPalette::Border, 3, 0, {0xA9, 0xB0, 0xBA, 255}},
        {"silver selected border", ButtonPalette::BorderSelected, 3, 1, {0x5B, 0x65, 0x73, 255}},
        {"standard selected border is fixed", ButtonPalette::BorderSelected, 0, 0, {0xCF, 0xFF, 0xDB, 255}},
        {"standard top follows the theme",
            ButtonPalette::Top,
            0,
            2,
            core::themed_background_colour(looks, 136.1F, 0.773F, 0.812F, 1)},
        {"outside the list is transparent", ButtonPalette::Text, 1, 9, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::button_palette_colour(looks, c.palette, c.style, c.group), c.expected);
    }
}

TEST(ThemedColour, ThemedPaletteEntryFollowsDarkMode)
{
    LookValues shifted;
    shifted.hue_shift = 80;
    EXPECT_NE(core::button_palette_colour(shifted, ButtonPalette::Top, 0, 0),
        core::button_palette_colour(LookValues{}, ButtonPalette::Top, 0, 0));
    EXPECT_EQ(core::button_palette_colour(shifted, ButtonPalette::Top, 2, 0),
        core::button_palette_colour(LookValues{}, ButtonPalette::Top, 2, 0));
}

TEST(ThemedColour, WindowAccentDefaultsAndKeepsLightness)
{
    const Rgba default_accent{0x00, 0x78, 0xD4, 0xFF};
    EXPECT_EQ(core::window_accent_colour(std::nullopt), default_accent);
    EXPECT_EQ(core::window_accent_colour(Rgba{255, 0, 0, 0}), default_accent);
    // The default accent given as the platform's keeps itself (within rounding).
    const Rgba same = core::window_accent_colour(default_accent);
    EXPECT_NEAR(same.r, default_accent.r, 1);
    EXPECT_NEAR(same.g, default_accent.g, 1);
    EXPECT_NEAR(same.b, default_accent.b, 1);
    EXPECT_EQ(same.a, 255);
    // A grey accent has no chroma, so the result is a grey of the default's lightness.
    const Rgba grey = core::window_accent_colour(Rgba{200, 200, 200, 255});
    EXPECT_NEAR(grey.r, grey.g, 1);
    EXPECT_NEAR(grey.g, grey.b, 1);
}

} // namespace
