#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One printer found on the network.
struct NetworkPrinterRow {
    QString detail_line;
    QString title;
    bool is_added = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("detail_line", &NetworkPrinterRow::detail_line),
            row_field("title", &NetworkPrinterRow::title),
            row_field("is_added", &NetworkPrinterRow::is_added));
    }
};

} // namespace lib
