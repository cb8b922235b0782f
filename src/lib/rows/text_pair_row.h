#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// Two texts: a properties line (label, value) or a place of the shares window (place text, label).
struct TextPairRow {
    QString first;
    QString second;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("first", &TextPairRow::first), row_field("second", &TextPairRow::second));
    }
};

} // namespace lib
