#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// A device in the short lists of new and not yet approved devices.
struct ShortDeviceRow {
    QString address_text;
    QString shown_name;
    QString maker_text;
    int row_index = 0;
    bool is_intruder = false;
    bool is_trusted = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("address_text", &ShortDeviceRow::address_text),
            row_field("shown_name", &ShortDeviceRow::shown_name),
            row_field("maker_text", &ShortDeviceRow::maker_text),
            row_field("row_index", &ShortDeviceRow::row_index),
            row_field("is_intruder", &ShortDeviceRow::is_intruder),
            row_field("is_trusted", &ShortDeviceRow::is_trusted));
    }
};

} // namespace lib
