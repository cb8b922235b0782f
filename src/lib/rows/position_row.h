#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One position in another model.
struct PositionRow {
    int position = 0;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("position", &PositionRow::position));
    }
};

} // namespace lib
