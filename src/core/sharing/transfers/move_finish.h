#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/move_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One item of a move: what its source held before the copy, and the name its copy took at the destination.
struct MovedItem {
    RecordedItem recorded;
    std::string destination_name;
};

/// What a finished move left at its source, by item name in name order.
struct MoveLeftovers {
    /// Appeared at the source, or changed there, while the move ran.
    std::vector<std::string> added_or_changed;
    /// Their copy on the other computer does not carry the name it was sent under (the server changed it).
    std::vector<std::string> renamed_there;
    /// Their copy is not there whole under its name.
    std::vector<std::string> unconfirmed;
    /// The other computer shows their names only in a short form (`may_be_short_name_form`), which their copies
    /// carry: the names they stand for could not be carried.
    std::vector<std::string> short_names;
    friend bool operator==(const MoveLeftovers&, const MoveLeftovers&) = default;
};

/// Whether `name` has the form of a short 8.3 name with a "~" ("TZHRWN~X", "WINC9O~A.TXT", "PROGRA~1"): the form in
/// which a server lists a name it cannot show (trailing spaces, ":", "*", "?" and the like). A genuine name of that
/// form is rare, and both look alike in a listing. Pure.
[[nodiscard]] bool may_be_short_name_form(std::string_view name);

/// Ends a move whose copy succeeded. First it confirms every copy: each file is at the destination under the
/// exact name it was sent under with the size it had. Copies on this computer then reach the disk, each copy whose
/// source goes and each folder they went into (`sync_placed_copies`), before the first source goes, so a power cut
/// cannot take a copy once its source is gone; when that fails, nothing is deleted. Then it deletes at the source only
/// files that were recorded before the copy and still have their recorded size and time of last change, and folders
/// only once they are empty. Whatever appeared or changed meanwhile, whatever was not confirmed, and whatever another
/// computer's folder lists under a short form of its name (its copy carries the short name) stays. The
/// leftovers, or the sentence of a failed delete (earlier deletes stay done). Blocking.
[[nodiscard]] Result<MoveLeftovers> finish_move(RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<MovedItem>& items,
    const CopyPlace& destination);

/// The deleting half of `finish_move` for a move whose copies were confirmed elsewhere (a Cut pasted by another
/// program, whose copies moved away whole): deletes at `source` only what was recorded and is unchanged, and
/// folders only once empty. The leftovers, or the sentence of a failed delete. Blocking.
[[nodiscard]] Result<MoveLeftovers>
delete_recorded_sources(RemoteFileOps& remote, const CopyPlace& source, const std::vector<RecordedItem>& recorded);

} // namespace core
