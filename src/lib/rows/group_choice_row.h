#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One group of the Devices page's list.
struct GroupChoiceRow {
    QString label;
    int device_count = 0;
    int position = 0;
    bool is_computer_or_printer_group = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("label", &GroupChoiceRow::label),
            row_field("device_count", &GroupChoiceRow::device_count),
            row_field("position", &GroupChoiceRow::position),
            row_field("is_computer_or_printer_group", &GroupChoiceRow::is_computer_or_printer_group));
    }
};

} // namespace lib
