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
    /// "ok", "warn" or "info": how the part's strip is drawn.
    QString level;
    /// Title of the task page a click on the part opens.
    QString target;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("part_name", &StatusCheckRow::part_name),
            row_field("state_word", &StatusCheckRow::state_word),
            row_field("finding", &StatusCheckRow::finding),
            row_field("level", &StatusCheckRow::level),
            row_field("target", &StatusCheckRow::target));
    }
};

} // namespace lib
