#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One member of the map group the user opened.
struct GroupMemberRow {
    QString address_text;
    QString shown_name;
    int row_index = 0;
    bool is_online = false;
    bool on_wifi = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("address_text", &GroupMemberRow::address_text),
            row_field("shown_name", &GroupMemberRow::shown_name),
            row_field("row_index", &GroupMemberRow::row_index),
            row_field("is_online", &GroupMemberRow::is_online),
            row_field("on_wifi", &GroupMemberRow::on_wifi));
    }
};

} // namespace lib
