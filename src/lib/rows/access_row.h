#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One device of the Internet-access plan.
struct AccessRow {
    QString shown_name;
    QString address_text;
    QString mac_text;
    QString rule_word;
    QString schedule_text;
    QString status_text;
    int row_index = 0;
    int rule_kind = 0;
    bool is_applied = false;
    bool is_blocked_now = false;
    bool is_paused = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("shown_name", &AccessRow::shown_name),
            row_field("address_text", &AccessRow::address_text),
            row_field("mac_text", &AccessRow::mac_text),
            row_field("rule_word", &AccessRow::rule_word),
            row_field("schedule_text", &AccessRow::schedule_text),
            row_field("status_text", &AccessRow::status_text),
            row_field("row_index", &AccessRow::row_index),
            row_field("rule_kind", &AccessRow::rule_kind),
            row_field("is_applied", &AccessRow::is_applied),
            row_field("is_blocked_now", &AccessRow::is_blocked_now),
            row_field("is_paused", &AccessRow::is_paused));
    }
};

} // namespace lib
