#pragma once

#include "core/sharing/computer_shares.h"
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
};

} // namespace lib
