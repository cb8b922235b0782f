#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One folder shared from this computer.
struct LocalShareRow {
    QString access_text;
    QString share_name;
    QString folder_path;
    bool share_flag = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("access_text", &LocalShareRow::access_text),
            row_field("share_name", &LocalShareRow::share_name),
            row_field("folder_path", &LocalShareRow::folder_path),
            row_field("share_flag", &LocalShareRow::share_flag));
    }
};

} // namespace lib
