#include "lib/pictures/path_fit.h"

#include <gtest/gtest.h>

namespace
{

using lib::ViewBox;

struct FitCase {
    const char* name;
    const char* commands;
    ViewBox view_box;
    double width;
    double height;
    double stroke;
    const char* expected;
};

TEST(PathFit, FitsTheViewBoxIntoTheItemLessTheStroke)
{
    const FitCase cases[] = {
        {"view box equal to the item and no stroke: unchanged",
            "M 6 14 L 9 11",
            {0, 0, 20, 20},
            20,
            20,
            0,
            "M 6 14 L 9 11"},
        {"stroke 5 scales by 0.75 about the centre", "M 6 14 L 9 11", {0, 0, 20, 20}, 20, 20, 5, "M 7 13 L 9.25 10.75"},
        {"stroke 2 scales by 0.9 about the centre",
            "M 11 9 L 14 6",
            {0, 0, 20, 20},
            20,
            20,
            2,
            "M 10.9 9.1 L 13.6 6.4"},
        {"one scale for both axes, centred across", "M 0 0 L 10 10", {0, 0, 10, 10}, 30, 20, 0, "M 5 0 L 25 20"},
        {"centred down when the item is tall", "M 0 0 L 10 10", {0, 0, 10, 10}, 10, 30, 0, "M 0 10 L 10 20"},
        {"view box origin moves to the item's", "M 10 10 L 20 20", {10, 10, 10, 10}, 10, 10, 0, "M 0 0 L 10 10"},
        {"H and V move one axis each", "M 0 0 H 10 V 5", {0, 0, 10, 10}, 20, 20, 0, "M 0 0 H 20 V 10"},
        {"curves move every point",
            "M 0 0 C 1 2 3 4 5 6 S 7 8 9 10 Q 1 1 2 2 T 3 3",
            {0, 0, 10, 10},
            20,
            20,
            0,
            "M 0 0 C 2 4 6 8 10 12 S 14 16 18 20 Q 2 2 4 4 T 6 6"},
        {"relative commands scale without moving",
            "M 5 5 l 1 2 h 3 v -1 c 1 1 2 2 3 3 s 1 1 2 2 q 1 0 1 1 t 2 2 z",
            {0, 0, 10, 10},
            30,
            20,
            0,
            "M 15 10 l 2 4 h 6 v -2 c 2 2 4 4 6 6 s 2 2 4 4 q 2 0 2 2 t 4 4 z"},
        {"a path's first relative move is absolute", "m 5 5 2 0", {0, 0, 10, 10}, 30, 20, 0, "m 15 10 4 0"},
        {"arc radii scale, rotation and flags stay",
            "M 0 5 A 5 5 30 1 0 10 5",
            {0, 0, 10, 10},
            20,
            20,
            0,
            "M 0 10 A 10 10 30 1 0 20 10"},
        {"arc flags written without separators",
            "M 0 0 a5 5 0 1110 10",
            {0, 0, 10, 10},
            20,
            20,
            0,
            "M 0 0 a 10 10 0 1 1 20 20"},
        {"implicit repeats keep their command",
            "M 0 0 1 1 L 2 2 3 3",
            {0, 0, 10, 10},
            20,
            20,
            0,
            "M 0 0 2 2 L 4 4 6 6"},
        {"numbers in every SVG spelling", "M1e1,.5L-.5-1.5e0 +2 3", {0, 0, 10, 10}, 20, 20, 0, "M 20 1 L -1 -3 4 6"},
        {"an unfinished command and the rest are dropped", "M 1 2 L 3 Z", {0, 0, 10, 10}, 20, 20, 0, "M 2 4"},
        {"an unknown command ends the path", "M 1 2 X 5 5 L 1 1", {0, 0, 10, 10}, 20, 20, 0, "M 2 4"},
        {"an unfinished repeat is dropped alone", "M 1 2 L 3 3 4", {0, 0, 10, 10}, 20, 20, 0, "M 2 4 L 6 6"},
        {"an empty view box leaves the path as given", "M 1 2 L 3 4", {0, 0, 0, 10}, 20, 20, 0, "M 1 2 L 3 4"},
        {"an item no wider than the stroke draws nothing", "M 1 2 L 3 4", {0, 0, 10, 10}, 2, 20, 2, ""},
        {"no commands", "", {0, 0, 10, 10}, 20, 20, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::fit_path(c.commands, c.view_box, c.width, c.height, c.stroke), c.expected);
    }
}

TEST(PathFit, EllipseCommandsWriteTheShortestNumbers)
{
    const struct {
        const char* name;
        double width;
        double height;
        const char* expected;
    } cases[] = {
        {"whole numbers without a point", 54, 20, "M 0 10 A 27 10 0 1 0 54 10 A 27 10 0 1 0 0 10 Z"},
        {"fractions", 0.5, 0.25, "M 0 0.125 A 0.25 0.125 0 1 0 0.5 0.125 A 0.25 0.125 0 1 0 0 0.125 Z"},
        {"32-bit values keep their short text",
            2.2,
            1.1,
            "M 0 0.55 A 1.1 0.55 0 1 0 2.2 0.55 A 1.1 0.55 0 1 0 0 0.55 Z"},
        {"large lengths are written from their 64-bit value",
            33554432,
            2,
            "M 0 1 A 16777216 1 0 1 0 33554432 1 A 16777216 1 0 1 0 0 1 Z"},
        {"an empty box", 0, 0, "M 0 0 A 0 0 0 1 0 0 0 A 0 0 0 1 0 0 0 Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::ellipse_commands(c.width, c.height), c.expected);
    }
}

} // namespace
