#pragma once

#include <vector>

namespace lib
{

/// A box-shaped part of a device picture: its front face, corner radius and depth, drawn as `layers` offset copies
/// receding 1.8 x depth to the right and depth upwards.
struct Slab {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double radius = 0;
    double depth = 0;
    int layers = 0;
};

struct SlabLayer {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double radius = 0;

    friend bool operator==(const SlabLayer&, const SlabLayer&) = default;
};

/// A value rounded to two decimals from its exact binary value, exact ties to even (47.625 -> 47.62).
[[nodiscard]] double round_to_hundredths(double value);

/// The top layers, farthest first.
[[nodiscard]] std::vector<SlabLayer> slab_top_layers(const Slab& slab);

/// The side layers, farthest first: each covers its top layer but for a band 0.92 x depth high. None when the
/// slab is not higher than that band.
[[nodiscard]] std::vector<SlabLayer> slab_side_layers(const Slab& slab);

} // namespace lib
