#include "lib/pictures/slab_geometry.h"

#include <gtest/gtest.h>

namespace
{

using lib::Slab;
using lib::SlabLayer;

TEST(SlabGeometry, RoundsToHundredthsWithExactTiesToEven)
{
    const struct {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"exact tie rounds down to even", 47.625, 47.62},
        {"exact tie rounds up to even", 45.875, 45.88},
        {"a double just below the tie rounds down", 20.025, 20.02},
        {"another double below its tie", 10.575, 10.57},
        {"already two decimals", 16.48, 16.48},
        {"negative values", -1.144, -1.14},
        {"whole numbers stay", 25.0, 25.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(lib::round_to_hundredths(c.value), c.expected);
    }
}

struct LayerCase {
    const char* name;
    Slab slab;
    std::vector<double> xs;
    std::vector<double> ys;
    double height;
    double radius;
};

void expect_layers(const std::vector<SlabLayer>& layers, const LayerCase& c)
{
    ASSERT_EQ(layers.size(), c.xs.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(layers[i].x, c.xs[i]);
        EXPECT_DOUBLE_EQ(layers[i].y, c.ys[i]);
        EXPECT_DOUBLE_EQ(layers[i].width, c.slab.width);
        EXPECT_DOUBLE_EQ(layers[i].height, c.height);
        EXPECT_DOUBLE_EQ(layers[i].radius, c.radius);
    }
}

TEST(SlabGeometry, TopLayersRecedeFarthestFirst)
{
    const LayerCase cases[] = {
        {"printer body",
            {13, 31, 62, 22, 7, 6, 8},
            {23.8, 22.45, 21.1, 19.75, 18.4, 17.05, 15.7, 14.35},
            {25, 25.75, 26.5, 27.25, 28, 28.75, 29.5, 30.25},
            22,
            7},
        {"monitor, seven layers",
            {16, 6, 68, 44, 4, 3, 7},
            {21.4, 20.63, 19.86, 19.09, 18.31, 17.54, 16.77},
            {3, 3.43, 3.86, 4.29, 4.71, 5.14, 5.57},
            44,
            4},
        {"laptop base, ties both ways",
            {9, 52, 70, 5, 2.5, 7, 8},
            {21.6, 20.02, 18.45, 16.88, 15.3, 13.72, 12.15, 10.57},
            {45, 45.88, 46.75, 47.62, 48.5, 49.38, 50.25, 51.12},
            5,
            2.5},
        {"router body, nine layers",
            {9, 38, 72, 19, 8, 6, 9},
            {19.8, 18.6, 17.4, 16.2, 15, 13.8, 12.6, 11.4, 10.2},
            {32, 32.67, 33.33, 34, 34.67, 35.33, 36, 36.67, 37.33},
            19,
            8},
        {"no layers", {0, 0, 10, 10, 1, 2, 0}, {}, {}, 10, 1},
        {"a negative count draws nothing", {0, 0, 10, 10, 1, 2, -3}, {}, {}, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_layers(lib::slab_top_layers(c.slab), c);
    }
}

TEST(SlabGeometry, SideLayersLeaveTheTopBandAndVanishWhenTooThin)
{
    const LayerCase cases[] = {
        {"printer body",
            {13, 31, 62, 22, 7, 6, 8},
            {23.8, 22.45, 21.1, 19.75, 18.4, 17.05, 15.7, 14.35},
            {30.52, 31.27, 32.02, 32.77, 33.52, 34.27, 35.02, 35.77},
            16.48,
            7},
        {"router body: radius limited to half the band",
            {9, 38, 72, 19, 8, 6, 9},
            {19.8, 18.6, 17.4, 16.2, 15, 13.8, 12.6, 11.4, 10.2},
            {37.52, 38.19, 38.85, 39.52, 40.19, 40.85, 41.52, 42.19, 42.85},
            13.48,
            6.74},
        {"light collar",
            {46, 44, 18, 5, 2.5, 2.5, 4},
            {50.5, 49.38, 48.25, 47.12},
            {43.8, 44.42, 45.05, 45.67},
            2.7,
            1.35},
        {"laptop base is thinner than its band", {9, 52, 70, 5, 2.5, 7, 8}, {}, {}, 0, 0},
        {"band exactly as high as the slab", {0, 10, 10, 4.6, 1, 5, 4}, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_layers(lib::slab_side_layers(c.slab), c);
    }
}

} // namespace
