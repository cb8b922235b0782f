#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One device of the network as the pages show it.
struct DeviceInfo {
    QString shown_name;
    QString own_title;
    QString reported_name;
    QString kind_id;
    QString kind_text;
    QString entry_kind;
    QString group_name;
    int group_index = 0;
    QString address_text;
    QString mac_text;
    QString maker_text;
    QString web_address;
    QString os_text;
    QString connection_text;
    QString history_text;
    float map_x = 0.0F;
    float map_y = 0.0F;
    float map_alt_x = 0.0F;
    float map_alt_y = 0.0F;
    bool is_computer = false;
    bool firewall_problem = false;
    bool group_chosen = false;
    bool map_flag = false;
    bool icon_chosen = false;
    bool is_intruder = false;
    bool has_link = false;
    bool is_online = false;
    bool is_trusted = false;
    bool on_wifi = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("shown_name", &DeviceInfo::shown_name),
            row_field("own_title", &DeviceInfo::own_title),
            row_field("reported_name", &DeviceInfo::reported_name),
            row_field("kind_id", &DeviceInfo::kind_id),
            row_field("kind_text", &DeviceInfo::kind_text),
            row_field("entry_kind", &DeviceInfo::entry_kind),
            row_field("group_name", &DeviceInfo::group_name),
            row_field("group_index", &DeviceInfo::group_index),
            row_field("address_text", &DeviceInfo::address_text),
            row_field("mac_text", &DeviceInfo::mac_text),
            row_field("maker_text", &DeviceInfo::maker_text),
            row_field("web_address", &DeviceInfo::web_address),
            row_field("os_text", &DeviceInfo::os_text),
            row_field("connection_text", &DeviceInfo::connection_text),
            row_field("history_text", &DeviceInfo::history_text),
            row_field("map_x", &DeviceInfo::map_x),
            row_field("map_y", &DeviceInfo::map_y),
            row_field("map_alt_x", &DeviceInfo::map_alt_x),
            row_field("map_alt_y", &DeviceInfo::map_alt_y),
            row_field("is_computer", &DeviceInfo::is_computer),
            row_field("firewall_problem", &DeviceInfo::firewall_problem),
            row_field("group_chosen", &DeviceInfo::group_chosen),
            row_field("map_flag", &DeviceInfo::map_flag),
            row_field("icon_chosen", &DeviceInfo::icon_chosen),
            row_field("is_intruder", &DeviceInfo::is_intruder),
            row_field("has_link", &DeviceInfo::has_link),
            row_field("is_online", &DeviceInfo::is_online),
            row_field("is_trusted", &DeviceInfo::is_trusted),
            row_field("on_wifi", &DeviceInfo::on_wifi));
    }
};

} // namespace lib
