#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One printer of this computer.
struct PrinterRow {
    QString status_line;
    QString printer_name;
    bool sharing_known = false;
    bool is_shared = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("status_line", &PrinterRow::status_line),
            row_field("printer_name", &PrinterRow::printer_name),
            row_field("sharing_known", &PrinterRow::sharing_known),
            row_field("is_shared", &PrinterRow::is_shared));
    }
};

} // namespace lib
