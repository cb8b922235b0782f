#pragma once

#include "core/system/clipboard_files.h"
#include "lib/state/shares_clipboard_state.h"

#include <memory>
#include <optional>
#include <vector>

namespace lib
{

struct SharesWindowSession;

/// Paste into the window's folder: the checks, then the planning on a worker, then the name-clash questions or the
/// start of the transfer. UI thread.
void paste_into_window(const std::shared_ptr<SharesWindowSession>& session);

/// The answer to the name-clash question: 0 replace, 1 keep both, 2 skip (also any other value), 3 cancel; with
/// `apply_to_rest` for every clash still to come. A second answer to the same question does nothing. UI thread.
void answer_name_clash(const std::shared_ptr<SharesWindowSession>& session, int answer, bool apply_to_rest);

/// What a paste uses, in this order: the system clipboard's files unless they are exactly the copies this program
/// put there; a Copy from a share whose local copies all still exist, as those copies; the browser's own
/// clipboard. None when there is nothing. The clashes are not filled in. Reads the file system.
[[nodiscard]] std::optional<PastePlan> choose_paste_source(const core::ClipboardFiles& offered,
    const std::vector<std::filesystem::path>& local_files,
    const std::optional<SharesClipboard>& own);

} // namespace lib
