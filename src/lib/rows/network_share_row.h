#pragma once

#include "lib/rows/share_group_row.h"
#include "lib/window/nested_rows.h"
#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One other computer of the Share a Folder page's list, with the folders it shares.
struct NetworkShareRow {
    /// "2 shared folders   ·   192.168.1.62", or the address with the computer's note, or the address alone.
    QString detail;
    QString name;
    /// The key that opens and closes it.
    QString address;
    NestedRows<ShareGroupFolderRow> folders;
    bool is_computer = true;
    /// Its folder rows are shown: it was opened and has folders.
    bool expanded = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("detail", &NetworkShareRow::detail),
            row_field("name", &NetworkShareRow::name),
            row_field("address", &NetworkShareRow::address),
            row_field("folders", &NetworkShareRow::folders),
            row_field("is_computer", &NetworkShareRow::is_computer),
            row_field("expanded", &NetworkShareRow::expanded));
    }
};

} // namespace lib
