#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One line of text.
struct TextRow {
    QString text;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("text", &TextRow::text));
    }
};

} // namespace lib
