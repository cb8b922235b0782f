#include "core/looks/themed_colour.h"

#include <gtest/gtest.h>

namespace
{

using core::LookValues;
using core::Rgba;

LookValues accent(float hue_shift, float saturation_factor, float value_factor)
{
    LookValues looks;
    looks.accent_hue_shift = hue_shift;
    looks.accent_saturation_factor = saturation_factor;
    looks.accent_value_factor = value_factor;
    return looks;
}

struct PlainCase {
    const char* name;
    LookValues looks;
    float h, s, v;
    Rgba expected;
};

TEST(ThemedPlainColour, FollowsOnlyTheAccentValues)
{
    LookValues window_shifted = accent(0, 1, 1);
    window_shifted.hue_shift = 90;
    window_shifted.saturation_factor = 0.1F;
    window_shifted.value_factor = 0.1F;
    window_shifted.dark = true;
    const PlainCase cases[] = {
        {"pedestal dark green", accent(0, 1, 1), 140.9F, 0.793F, 0.227F, {11, 57, 27, 255}},
        {"pedestal middle green", accent(0, 1, 1), 141, 0.755F, 0.416F, {25, 106, 54, 255}},
        {"pedestal light green", accent(0, 1, 1), 138, 0.531F, 0.761F, {91, 194, 121, 255}},
        {"pedestal top green", accent(0, 1, 1), 139.8F, 0.746F, 0.478F, {30, 121, 60, 255}},
        {"a shift below a millionth keeps the hue", accent(0.0000005F, 1, 1), 141, 0.755F, 0.416F, {25, 106, 54, 255}},
        {"a shift narrows the spread around 140", accent(80, 1, 1), 140.9F, 0.793F, 0.227F, {11, 27, 57, 255}},
        {"a shifted hue past a turn wraps", accent(300, 1, 1), 141, 0.755F, 0.416F, {78, 106, 25, 255}},
        {"negative shift, value above 1 clamps", accent(-140, 0.5F, 1.2F), 138, 0.531F, 0.761F, {232, 171, 171, 255}},
        {"saturation above 1 clamps", accent(100, 2, 0.5F), 138, 0.531F, 0.761F, {0, 0, 97, 255}},
        {"theme and dark mode change nothing", window_shifted, 140.9F, 0.793F, 0.227F, {11, 57, 27, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::themed_plain_colour(c.looks, c.h, c.s, c.v), c.expected);
    }
}

} // namespace
