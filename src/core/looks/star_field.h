#pragma once

#include <cstdint>
#include <vector>

namespace core
{

/// One star: `x`, `y` across the picture around its centre, `z` the depth (1 far away, smaller nearer).
struct Star {
    float x = 0.0F;
    float y = 0.0F;
    float z = 1.0F;
    friend bool operator==(const Star&, const Star&) = default;
};

/// The stars of the map background and the state of their generator.
struct StarField {
    std::vector<Star> stars;
    std::uint32_t rng = 0;
};

inline constexpr std::size_t star_count = 260;
inline constexpr std::uint32_t star_seed = 0x9E3779B9U;

/// One xorshift step of the star generator. Pure.
[[nodiscard]] std::uint32_t star_rng_step(std::uint32_t state);
/// The generator state as a number in [0, 1). Pure.
[[nodiscard]] float star_rng_unit(std::uint32_t state);

/// The 260 stars of the fixed seed; every call gives the same field. Pure.
[[nodiscard]] StarField make_star_field();

/// Moves every star one animation step nearer; a star that comes too near or drifts out restarts far away.
void advance_stars(StarField& field);

/// One drawn star: where it is, how bright and big, and where its trail starts.
struct StarPoint {
    float opacity = 0.0F;
    float x = 0.0F;
    float y = 0.0F;
    float size = 0.0F;
    float trail_x = 0.0F;
    float trail_y = 0.0F;
};

/// The projection of one star; with `animated` it leaves a short trail. Pure.
[[nodiscard]] StarPoint project_star(const Star& star, bool animated);

} // namespace core
