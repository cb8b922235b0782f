#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One line of a check's results.
struct CheckResultRow {
    QString detail_text;
    QString title_text;
    bool is_serious = false;
    bool is_ok = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("detail_text", &CheckResultRow::detail_text),
            row_field("title_text", &CheckResultRow::title_text),
            row_field("is_serious", &CheckResultRow::is_serious),
            row_field("is_ok", &CheckResultRow::is_ok));
    }
};

} // namespace lib
