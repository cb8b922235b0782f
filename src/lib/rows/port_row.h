#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One wired network port of this computer.
struct PortRow {
    QString advice_text;
    QString duplex_text;
    QString advice_title;
    QString port_address;
    QString port_mac;
    QString port_name;
    QString speed_text;
    bool advice_ok = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("advice_text", &PortRow::advice_text),
            row_field("duplex_text", &PortRow::duplex_text),
            row_field("advice_title", &PortRow::advice_title),
            row_field("port_address", &PortRow::port_address),
            row_field("port_mac", &PortRow::port_mac),
            row_field("port_name", &PortRow::port_name),
            row_field("speed_text", &PortRow::speed_text),
            row_field("advice_ok", &PortRow::advice_ok));
    }
};

} // namespace lib
