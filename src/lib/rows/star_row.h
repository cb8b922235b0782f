#pragma once

#include "core/looks/star_field.h"
#include "lib/window/row_field.h"

#include <tuple>

namespace lib
{

/// One drawn star of the map background: the core projection under its QML role names.
struct StarRow : core::StarPoint {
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
