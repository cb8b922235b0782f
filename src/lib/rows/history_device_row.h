#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// The history of one device.
struct HistoryDeviceRow {
    QString first_seen_text;
    QString address_text;
    QString last_seen_text;
    QString name_text;
    QString online_total_text;
    int device_index = 0;
    int joins = 0;
    bool is_online = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("first_seen_text", &HistoryDeviceRow::first_seen_text),
            row_field("address_text", &HistoryDeviceRow::address_text),
            row_field("last_seen_text", &HistoryDeviceRow::last_seen_text),
            row_field("name_text", &HistoryDeviceRow::name_text),
            row_field("online_total_text", &HistoryDeviceRow::online_total_text),
            row_field("device_index", &HistoryDeviceRow::device_index),
            row_field("joins", &HistoryDeviceRow::joins),
            row_field("is_online", &HistoryDeviceRow::is_online));
    }
};

} // namespace lib
