#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One computer known to the Link.
struct LinkComputerRow {
    QString address_text;
    QString short_key;
    QString last_link_text;
    QString name_text;
    bool is_member = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("address_text", &LinkComputerRow::address_text),
            row_field("short_key", &LinkComputerRow::short_key),
            row_field("last_link_text", &LinkComputerRow::last_link_text),
            row_field("name_text", &LinkComputerRow::name_text),
            row_field("is_member", &LinkComputerRow::is_member));
    }
};

} // namespace lib
