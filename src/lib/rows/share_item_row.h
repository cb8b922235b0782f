#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One entry of the shares browser's item list: a computer, a share or a folder item.
struct ShareItemRow {
    QString detail_text;
    QString second_text;
    QString name_text;
    bool opens_inward = false;
    bool flag_two = false;
    bool flag_three = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("detail_text", &ShareItemRow::detail_text),
            row_field("second_text", &ShareItemRow::second_text),
            row_field("name_text", &ShareItemRow::name_text),
            row_field("opens_inward", &ShareItemRow::opens_inward),
            row_field("flag_two", &ShareItemRow::flag_two),
            row_field("flag_three", &ShareItemRow::flag_three));
    }
};

} // namespace lib
