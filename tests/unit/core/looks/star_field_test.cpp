#include "core/looks/star_field.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{

// Values from an independent double-precision model of the generator and placement.
constexpr float tolerance = 2e-6F;

TEST(StarField, FixedSeedGivesTheSameStars)
{
    const core::StarField field = core::make_star_field();
    ASSERT_EQ(field.stars.size(), 260U);
    EXPECT_EQ(field.stars, core::make_star_field().stars);
    EXPECT_EQ(field.rng, 0x0A62777CU);
    struct Case {
        std::size_t index;
        float x, y, z;
    };
    const Case cases[] = {
        {0, -0.38231521F, 0.85975698F, 0.51430214F},
        {1, 0.95175369F, 0.03538925F, 0.97627367F},
        {259, -0.27051100F, -0.67078167F, 0.09813106F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR(field.stars[c.index].x, c.x, tolerance);
        EXPECT_NEAR(field.stars[c.index].y, c.y, tolerance);
        EXPECT_NEAR(field.stars[c.index].z, c.z, tolerance);
    }
    for (const core::Star& star : field.stars) {
        const float r = std::hypot(star.x, star.y);
        EXPECT_GE(r, 0.08F - tolerance);
        EXPECT_LE(r, 1.0F + tolerance);
        EXPECT_GE(star.z, 0.06F);
        EXPECT_LT(star.z, 1.0F);
    }
}

TEST(StarField, RestartsTakeTwoGeneratorSteps)
{
    struct Case {
        const char* name;
        core::Star star;
        bool restarts;
    };
    const Case cases[] = {
        {"depth falls below 0.03", {0.0F, 0.0F, 0.035F}, true},
        {"depth stays at 0.03 or more", {0.0F, 0.0F, 0.042F}, false},
        {"drifts out sideways while far", {0.95F, 0.0F, 0.74F}, true},
        {"just inside sideways", {0.9F, 0.0F, 0.8F}, false},
        {"drifts out vertically", {0.0F, -0.7F, 0.5F}, true},
        {"NaN position restarts", {std::nanf(""), 0.0F, 0.5F}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::StarField field;
        field.rng = 0x0A62777CU;
        field.stars = {c.star};
        core::advance_stars(field);
        if (c.restarts) {
            EXPECT_EQ(field.rng, 0x547DD706U);
            EXPECT_EQ(field.stars[0].z, 1.0F);
            EXPECT_NEAR(field.stars[0].x, 0.30275667F, tolerance);
            EXPECT_NEAR(field.stars[0].y, -0.52787723F, tolerance);
            const core::StarPoint point = core::project_star(field.stars[0], true);
            EXPECT_FLOAT_EQ(point.opacity, 0.25F);
            EXPECT_FLOAT_EQ(point.x, 0.5F + field.stars[0].x * 0.5F);
            EXPECT_FLOAT_EQ(point.y, 0.5F + field.stars[0].y * 0.5F);
        } else {
            EXPECT_EQ(field.rng, 0x0A62777CU);
            EXPECT_FLOAT_EQ(field.stars[0].z, c.star.z - 0.011F);
            EXPECT_EQ(field.stars[0].x, c.star.x);
        }
    }
}

TEST(StarProjection, DepthBrightnessSizeAndTrail)
{
    struct Case {
        const char* name;
        core::Star star;
        bool animated;
        float opacity, x, y, size, trail_x, trail_y;
    };
    const Case cases[] = {
        {"far star, still", {0.2F, -0.4F, 1.0F}, false, 0.25F, 0.6F, 0.3F, 0.8F, 0.6F, 0.3F},
        {"far star, moving: trail at the same depth", {0.2F, -0.4F, 1.0F}, true, 0.25F, 0.6F, 0.3F, 0.7F, 0.6F, 0.3F},
        {"near star is fully bright",
            {0.01F, 0.02F, 0.1F},
            true,
            1.0F,
            0.55F,
            0.6F,
            2.05F,
            0.5F + 0.01F * 0.5F / 0.1385F,
            0.5F + 0.02F * 0.5F / 0.1385F},
        {"near star, still", {0.01F, 0.02F, 0.1F}, false, 1.0F, 0.55F, 0.6F, 2.24F, 0.55F, 0.6F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::StarPoint p = core::project_star(c.star, c.animated);
        EXPECT_NEAR(p.opacity, c.opacity, 1e-6F);
        EXPECT_NEAR(p.x, c.x, 1e-6F);
        EXPECT_NEAR(p.y, c.y, 1e-6F);
        EXPECT_NEAR(p.size, c.size, 1e-6F);
        EXPECT_NEAR(p.trail_x, c.trail_x, 1e-6F);
        EXPECT_NEAR(p.trail_y, c.trail_y, 1e-6F);
    }
}

TEST(StarField, ManyStepsKeepEveryStarInView)
{
    core::StarField field = core::make_star_field();
    for (int step = 0; step < 2000; ++step)
        core::advance_stars(field);
    ASSERT_EQ(field.stars.size(), 260U);
    for (const core::Star& star : field.stars) {
        EXPECT_GE(star.z, 0.03F);
        EXPECT_LE(star.z, 1.0F);
        EXPECT_LE(std::fabs(star.x / star.z), 1.3F);
        EXPECT_LE(std::fabs(star.y / star.z), 1.3F);
    }
}

} // namespace
