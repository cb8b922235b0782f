#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One group label of the map.
struct MapGroupLabel {
    QString heading;
    int member_count = 0;
    float x = 0.0F;
    float y = 0.0F;
    bool collapsed = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("heading", &MapGroupLabel::heading),
            row_field("member_count", &MapGroupLabel::member_count),
            row_field("x", &MapGroupLabel::x),
            row_field("y", &MapGroupLabel::y),
            row_field("collapsed", &MapGroupLabel::collapsed));
    }
};

} // namespace lib
