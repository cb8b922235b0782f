#pragma once

#include "lib/window/nested_rows.h"
#include "lib/window/row_field.h"

#include <QString>

#include <tuple>

namespace lib
{

/// One shared folder of a computer's group on the Shared Folders page.
struct ShareGroupFolderRow {
    /// Who may open it and what they may do; this computer's folders only.
    QString access;
    QString computer;
    QString comment;
    QString address;
    QString name;
    /// The local folder; this computer's folders only.
    QString path;
    /// The local folder, or "smb://" + address + "/" + the encoded share name.
    QString location;
    /// One of this computer's folders.
    bool local = false;
    /// The share's access list could be read, so it can be stopped.
    bool known = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("access", &ShareGroupFolderRow::access),
            row_field("computer", &ShareGroupFolderRow::computer),
            row_field("comment", &ShareGroupFolderRow::comment),
            row_field("address", &ShareGroupFolderRow::address),
            row_field("name", &ShareGroupFolderRow::name),
            row_field("path", &ShareGroupFolderRow::path),
            row_field("location", &ShareGroupFolderRow::location),
            row_field("local", &ShareGroupFolderRow::local),
            row_field("known", &ShareGroupFolderRow::known));
    }
};

/// One computer of the Shared Folders page with its shared folders.
struct ShareGroupRow {
    QString note;
    /// The device kind word that picks its picture ("this-pc" for this computer).
    QString kind;
    /// Empty for this computer.
    QString address;
    /// The user signed in to it in this run; empty when none.
    QString user;
    QString title;
    NestedRows<ShareGroupFolderRow> folders;
    bool this_computer = false;

    [[nodiscard]] static constexpr auto fields()
    {
        return std::make_tuple(row_field("note", &ShareGroupRow::note),
            row_field("kind", &ShareGroupRow::kind),
            row_field("address", &ShareGroupRow::address),
            row_field("user", &ShareGroupRow::user),
            row_field("title", &ShareGroupRow::title),
            row_field("folders", &ShareGroupRow::folders),
            row_field("this_computer", &ShareGroupRow::this_computer));
    }
};

} // namespace lib
