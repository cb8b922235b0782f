#include "lib/pictures/slab_geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lib
{

namespace
{

// Pictures draw at most a few dozen layers; a hostile count must not allocate without bound.
constexpr int max_layers = 64;

double layer_x(const Slab& slab, int k)
{
    return round_to_hundredths(slab.x + 1.8 * slab.depth * k / slab.layers);
}

double layer_y(const Slab& slab, int k)
{
    return round_to_hundredths(slab.y - slab.depth * k / slab.layers);
}

} // namespace

double round_to_hundredths(double value)
{
    if (!std::isfinite(value))
        return value;
    // Fixed-precision to_chars rounds the exact binary value, with ties to even.
    std::array<char, 400> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return value;
    double rounded = value;
    std::from_chars(text.data(), end, rounded);
    return rounded;
}

std::vector<SlabLayer> slab_top_layers(const Slab& slab)
{
    std::vector<SlabLayer> layers;
    if (slab.layers <= 0 || slab.layers > max_layers)
        return layers;
    for (int k = slab.layers; k >= 1; --k)
        layers.push_back(SlabLayer{layer_x(slab, k), layer_y(slab, k), slab.width, slab.height, slab.radius});
    return layers;
}

std::vector<SlabLayer> slab_side_layers(const Slab& slab)
{
    std::vector<SlabLayer> layers;
    const double band = 0.92 * slab.depth;
    const double height = round_to_hundredths(slab.height - band);
    if (slab.layers <= 0 || slab.layers > max_layers || !(height > 0))
        return layers;
    const double radius = std::min(slab.radius, height / 2);
    for (int k = slab.layers; k >= 1; --k) {
        const double y = round_to_hundredths(slab.y - slab.depth * k / slab.layers + band);
        layers.push_back(SlabLayer{layer_x(slab, k), y, slab.width, height, radius});
    }
    return layers;
}

} // namespace lib
