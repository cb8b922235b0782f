#include "core/looks/star_field.h"

#include <algorithm>
#include <cmath>

namespace core
{

namespace
{

constexpr float full_turn = 6.2831855F;

/// A new position at the given generator state: angle from one step, radius from the next.
Star star_at(std::uint32_t angle_state, std::uint32_t radius_state, float z)
{
    const float angle = star_rng_unit(angle_state) * full_turn;
    const float r = std::sqrt(star_rng_unit(radius_state)) * 0.92F + 0.08F;
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

} // namespace

std::uint32_t star_rng_step(std::uint32_t state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float star_rng_unit(std::uint32_t state)
{
    return static_cast<float>(state >> 8) * (1.0F / 16777216.0F);
}

StarField make_star_field()
{
    StarField field;
    field.rng = star_seed;
    field.stars.reserve(star_count);
    for (std::size_t i = 0; i < star_count; ++i) {
        const std::uint32_t c1 = star_rng_step(field.rng);
        const std::uint32_t c2 = star_rng_step(c1);
        const std::uint32_t c3 = star_rng_step(c2);
        field.rng = c3;
        field.stars.push_back(star_at(c1, c2, star_rng_unit(c3) * 0.94F + 0.06F));
    }
    return field;
}

void advance_stars(StarField& field)
{
    for (Star& star : field.stars) {
        star.z -= 0.011F;
        // Written so that a star with a NaN coordinate restarts as well.
        const bool near = !(star.z >= 0.03F);
        const bool out = !(std::fabs(star.x / star.z) <= 1.3F) || !(std::fabs(star.y / star.z) <= 1.3F);
        if (near || out) {
            const std::uint32_t c1 = star_rng_step(field.rng);
            const std::uint32_t c2 = star_rng_step(c1);
            field.rng = c2;
            star = star_at(c1, c2, 1.0F);
        }
    }
}

StarPoint project_star(const Star& star, bool animated)
{
    StarPoint point;
    point.opacity = std::min((1.0F - star.z) * 1.2F + 0.25F, 1.0F);
    point.x = star.x * 0.5F / star.z + 0.5F;
    point.y = star.y * 0.5F / star.z + 0.5F;
    point.size = animated ? (1.0F - star.z) * 1.5F + 0.7F : (1.0F - star.z) * 1.6F + 0.8F;
    if (animated) {
        const float z2 = std::min(star.z + 0.0385F, 1.0F);
        point.trail_x = star.x * 0.5F / z2 + 0.5F;
        point.trail_y = star.y * 0.5F / z2 + 0.5F;
    } else {
        point.trail_x = point.x;
        point.trail_y = point.y;
    }
    return point;
}

} // namespace core
