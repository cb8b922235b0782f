#pragma once

#include "lib/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One drawn star of the map background.
struct StarRow {
    float opacity = 0.0F;
    float x = 0.0F;
    float y = 0.0F;
    float size = 0.0F;
    float trail_x = 0.0F;
    float trail_y = 0.0F;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("opacity", &StarRow::opacity),
            row_field("x", &StarRow::x),
            row_field("y", &StarRow::y),
            row_field("size", &StarRow::size),
            row_field("trail_x", &StarRow::trail_x),
            row_field("trail_y", &StarRow::trail_y));
    }
};

} // namespace lib
