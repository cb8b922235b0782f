#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One alert or issue.
struct AlertRow {
    QString text;
    /// "bad" or "warn": how the alert's strip is drawn.
    QString level;
    QString alert_kind;
    int row_index = 0;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("text", &AlertRow::text),
            row_field("level", &AlertRow::level),
            row_field("alert_kind", &AlertRow::alert_kind),
            row_field("row_index", &AlertRow::row_index));
    }
};

} // namespace lib
