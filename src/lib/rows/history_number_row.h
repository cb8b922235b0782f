#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One count of the history summary.
struct HistoryNumberRow {
    QString label;
    int number = 0;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("label", &HistoryNumberRow::label),
            row_field("number", &HistoryNumberRow::number));
    }
};

} // namespace lib
