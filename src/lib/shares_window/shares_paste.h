#pragma once

#include "core/sharing/transfers/paste_work.h"
#include "core/system/clipboard_files.h"
#include "lib/state/shares_clipboard_state.h"

#include <memory>
#include <optional>
#include <vector>

namespace lib
{

struct SharesWindowSession;

/// Paste into the window's folder: the checks, then the check of what to paste on a worker, then the name-clash
/// questions or the start of the transfer. UI thread.
void paste_into_window(const std::shared_ptr<SharesWindowSession>& session);

/// The answers of the name-clash question, numbered as its buttons are.
enum class NameClashReply { Replace = 0, KeepBoth = 1, Skip = 2, Cancel = 3 };

/// The reply a button of the name-clash question stands for; any number but 0, 1 and 3 is `Skip`. Pure.
[[nodiscard]] NameClashReply name_clash_reply(int button);

/// The answer to the name-clash question, with `apply_to_rest` for every clash still to come. A second answer to
/// the same question does nothing. UI thread.
void answer_name_clash(const std::shared_ptr<SharesWindowSession>& session, NameClashReply reply, bool apply_to_rest);

/// What a paste uses, in this order: the system clipboard's files unless they are exactly the copies this program
/// put there (compared whole, past the read's limit too); a Copy from a share whose local copies all still exist,
/// as those copies; the browser's own clipboard, with a Cut's fetched copies when they all still exist. Of another
/// program's files, those past the read's limit are counted as left out. None when there is nothing. The
/// destination and clashes are not filled in. Reads the file system.
[[nodiscard]] std::optional<CheckedPaste> choose_paste_source(const core::ClipboardFiles& offered,
    const std::vector<std::filesystem::path>& local_files,
    const std::optional<SharesClipboard>& own);

/// The transfer's request for a checked paste, with the answers to its clashes. Pure.
[[nodiscard]] core::PasteRequest paste_request_for(const CheckedPaste& paste, const core::ClashAnswers& answers);

} // namespace lib
