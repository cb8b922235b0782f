#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One computer asking to join this Link.
struct JoinRequestRow {
    QString address_text;
    QString short_key;
    QString name_text;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("address_text", &JoinRequestRow::address_text),
            row_field("short_key", &JoinRequestRow::short_key),
            row_field("name_text", &JoinRequestRow::name_text));
    }
};

} // namespace lib
