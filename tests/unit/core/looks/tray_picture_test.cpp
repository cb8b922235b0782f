#include "core/looks/tray_picture.h"

#include <gtest/gtest.h>

namespace
{

const std::uint8_t* pixel(const core::TrayPicture& p, int x, int y)
{
    return &p[static_cast<std::size_t>((y * 32 + x) * 4)];
}

TEST(TrayPicture, AlertDiffersOnlyInTheLowerRightQuarter)
{
    const auto normal = core::tray_picture_pixels(false);
    const auto alert = core::tray_picture_pixels(true);
    int changed = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool same = std::equal(pixel(normal, x, y), pixel(normal, x, y) + 4, pixel(alert, x, y));
            if (!same) {
                ++changed;
                EXPECT_TRUE(x >= 17 && y >= 17) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 60);
    const std::uint8_t* centre = pixel(alert, 24, 24);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 176);
    EXPECT_EQ(centre[2], 32);
    EXPECT_EQ(centre[3], 255);
    const std::uint8_t* ring = pixel(alert, 18, 24);
    EXPECT_GT(ring[1], 200) << "white ring around the dot";
    EXPECT_EQ(pixel(normal, 0, 0)[3], 0) << "transparent outside the rounded square";
    const std::uint8_t* green = pixel(normal, 3, 16);
    EXPECT_GT(green[1], green[0]);
    EXPECT_EQ(core::tray_picture_pixels(false), normal) << "the same picture every time";
}

} // namespace
