#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One line of the shares window's places sidebar: the network, a computer, a share or a folder below it.
struct SidebarRow {
    /// The place the line leads to; empty for the network.
    QString location;
    QString label;
    /// 0 for the network and computers, one more per level below.
    int depth = 0;
    /// What the line's picture shows: 0 the network, 1 a computer, 2 a share or folder.
    int kind = 0;
    bool expandable = false;
    bool expanded = false;
    /// The line is the open place.
    bool selected = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("location", &SidebarRow::location),
            row_field("label", &SidebarRow::label),
            row_field("depth", &SidebarRow::depth),
            row_field("kind", &SidebarRow::kind),
            row_field("expandable", &SidebarRow::expandable),
            row_field("expanded", &SidebarRow::expanded),
            row_field("selected", &SidebarRow::selected));
    }
};

} // namespace lib
