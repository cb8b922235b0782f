#pragma once

#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/share_records.h"

#include <vector>

namespace lib
{

/// What the Shared Folders page lists: this computer's shared folders and the other computers found with theirs,
/// each list replaced as a whole.
struct SharedFoldersState {
    std::vector<core::LocalShare> own_shares;
    /// In the page's order; `message` is the computer's note.
    std::vector<core::ComputerShares> computers;
    /// A search asked the devices known before the start's first scan had finished: once that scan has finished,
    /// the page searches once more, so the computers the scan found are asked too.
    bool search_again_after_first_scan = false;
};

} // namespace lib
