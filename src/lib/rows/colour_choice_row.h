#pragma once

#include "lib/window/row_field.h"

#include <QColor>
#include <QString>

#include <tuple>

namespace lib
{

/// One colour of an appearance choice list.
struct ColourChoiceRow {
    QString colour_id;
    QString colour_label;
    QColor colour;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("colour_id", &ColourChoiceRow::colour_id),
            row_field("colour_label", &ColourChoiceRow::colour_label),
            row_field("colour", &ColourChoiceRow::colour));
    }
};

} // namespace lib
