#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One line about a computer's firewall.
struct FirewallNoteRow {
    QString text;
    bool is_problem = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("text", &FirewallNoteRow::text),
            row_field("is_problem", &FirewallNoteRow::is_problem));
    }
};

} // namespace lib
