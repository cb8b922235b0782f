#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/opening/open_with.h"
#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_names.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

struct SharesWindowSession;

/// The shares browser's own clipboard: the items chosen by Copy or Cut, where they were chosen and how.
struct SharesClipboard {
    std::vector<core::CopyItem> items;
    core::BrowsePlace source_place;
    /// The source resolved when the items were chosen, with the sign-in of that moment.
    core::CopyPlace source;
    bool cut = false;
    /// A Cut of another computer's items, once their copies came down: what the source held then.
    std::vector<core::RecordedItem> recorded_at_cut = {};
};

/// What the check before a paste found: what goes into which folder, and the name clashes to ask about before
/// the transfer starts.
struct CheckedPaste {
    /// Set when the browser's own clipboard is pasted; else `paths` are pasted.
    std::optional<SharesClipboard> own;
    std::vector<std::filesystem::path> paths;
    /// Files another program put on the system clipboard past those a paste takes, left out.
    std::size_t left_out = 0;
    bool cut = false;
    /// For a Cut of another computer's items: the copies fetched when they were cut, which the move copies from
    /// while their source is unchanged.
    std::vector<std::filesystem::path> cut_copies;
    /// When the browser's own clipboard is pasted: the local paths that stood for its items on the system clipboard
    /// when the paste was checked (the items themselves, or their fetched copies).
    std::vector<std::filesystem::path> own_local_files;
    /// The browser's clipboard generation (`SharesCells::clipboard_generation`) when the paste was checked: a Copy or
    /// Cut made while the paste runs is a newer one, which its end leaves alone.
    std::uint64_t clipboard_generation = 0;
    core::BrowsePlace destination_place;
    core::CopyPlace destination;
    /// The destination's items whose names equal pasted names.
    std::vector<core::CopyItem> clashes;
};

/// A paste that waits for the answers to its name-clash questions.
struct PendingPaste {
    CheckedPaste paste;
    std::size_t next_clash = 0;
    core::ClashAnswers answers;
};

/// The programs the open-with chooser offers and the item they are offered for.
struct OpenWithChoices {
    std::string item;
    std::vector<core::DesktopProgram> programs;
};

} // namespace lib
