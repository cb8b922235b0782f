#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One computer found with a Link that can be joined.
struct JoinableLinkRow {
    QString link_name;
    QString address_text;
    QString computer_name;
    QString hint_text;
    bool can_join = false;
    bool has_link = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("link_name", &JoinableLinkRow::link_name),
            row_field("address_text", &JoinableLinkRow::address_text),
            row_field("computer_name", &JoinableLinkRow::computer_name),
            row_field("hint_text", &JoinableLinkRow::hint_text),
            row_field("can_join", &JoinableLinkRow::can_join),
            row_field("has_link", &JoinableLinkRow::has_link));
    }
};

} // namespace lib
