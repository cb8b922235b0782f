#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One row of the groups editor.
struct GroupEditorRow {
    QString group_name;
    int device_count = 0;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("group_name", &GroupEditorRow::group_name),
            row_field("device_count", &GroupEditorRow::device_count));
    }
};

} // namespace lib
