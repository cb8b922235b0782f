#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One part of the connection in the quick check.
struct StatusCheckRow {
    QString part_name;
    QString state_word;
    QString finding;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("part_name", &StatusCheckRow::part_name),
            row_field("state_word", &StatusCheckRow::state_word),
            row_field("finding", &StatusCheckRow::finding));
    }
};

} // namespace lib
