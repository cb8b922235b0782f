#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One name server this computer uses.
struct DnsServerRow {
    QString address_text;
    QString description;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("address_text", &DnsServerRow::address_text),
            row_field("description", &DnsServerRow::description));
    }
};

} // namespace lib
