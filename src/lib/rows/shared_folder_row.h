#pragma once

#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One shared folder of the Shared Folders page.
struct SharedFolderRow {
    QString access_text;
    QString computer_text;
    QString comment_text;
    QString computer_address;
    QString share_name;
    QString folder_path;
    QString share_link;
    bool is_local = false;
    bool local_flag = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("access_text", &SharedFolderRow::access_text),
            row_field("computer_text", &SharedFolderRow::computer_text),
            row_field("comment_text", &SharedFolderRow::comment_text),
            row_field("computer_address", &SharedFolderRow::computer_address),
            row_field("share_name", &SharedFolderRow::share_name),
            row_field("folder_path", &SharedFolderRow::folder_path),
            row_field("share_link", &SharedFolderRow::share_link),
            row_field("is_local", &SharedFolderRow::is_local),
            row_field("local_flag", &SharedFolderRow::local_flag));
    }
};

} // namespace lib
