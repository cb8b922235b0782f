#pragma once

#include "core/sharing/transfers/copy_place.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lib
{

struct SharesWindowSession;

/// A folder a transfer works in: the folder itself and, below it, what the transfer's items there hold.
struct TransferFolder {
    core::CopyPlace folder;
    /// The names of the transfer's items in the folder: a folder below it through one of them is worked in too.
    std::vector<std::string> items;
    /// Every folder below it is worked in: a paste's items may take names there that are not known before.
    bool everything_below = false;
};

/// Whether a transfer working in `worked` works in `place`: the folder itself, or a folder below it through one of
/// its items (any folder below it with `everything_below`). Places compare as `core::same_place` compares them.
/// Pure.
[[nodiscard]] bool works_in(const TransferFolder& worked, const core::CopyPlace& place);

/// A transfer a shares window started, with the folders it works in, until its end has reached the UI thread.
struct FolderTransfer {
    /// Its id on the process-wide transfer list.
    std::uint64_t transfer = 0;
    std::vector<TransferFolder> folders;
    /// The window its end is told to: while that window is there, the end is still to come after the transfer has
    /// ended on its worker.
    QPointer<QObject> told;
    /// The windows whose timed relisting waited for it.
    std::vector<std::weak_ptr<SharesWindowSession>> waiting;
};

} // namespace lib
