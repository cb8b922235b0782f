#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/transfer_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace core
{

/// "item" for exactly one, else "items". Pure.
[[nodiscard]] const char* item_word(std::size_t count);

/// "Nothing was pasted." for none, else "Pasted 2 items." or "Moved 1 item.". Pure.
[[nodiscard]] std::string paste_result_text(std::size_t count, bool moved);

/// `paste_result_text` of a move, followed by a sentence for each kind of item that kept its place, each name in
/// quote marks: "Moved 12 items. 1 item added or changed during the move was kept: \"late.txt\".", "... 2 items
/// kept their place because the other computer cannot keep their names: \"a:b.txt\" and \"aux.txt\".", "... 1 item
/// kept its place because its copy could not be checked: \"notes.txt\".", "... 1 item kept its place because the
/// other computer shows only a short form of its name, which its copy carries: \"TZHRWN~X\".". Pure.
[[nodiscard]] std::string move_result_text(std::size_t count, const MoveLeftovers& leftovers);

/// The sentences of `move_result_text` after its first, each with a space before it; empty when everything moved.
/// Pure.
[[nodiscard]] std::string kept_items_text(const MoveLeftovers& leftovers);

/// The words for picked items refused on their own: one item's own sentence, which names it (or the file in it the
/// copy stopped at) and says what could not be done with it; for several, one sentence for each reason they were
/// refused for (`RefusalReason`), in the order the reasons came, with their count and the first names in quote
/// marks ("3 items could not be read (that computer does not let you open them): \"Alpha/secret.txt\",
/// \"Beta/secret.txt\" and 1 more."). Empty for none. Pure.
[[nodiscard]] std::string refused_items_text(const std::vector<RefusedItem>& refused);

/// The outcome of a paste that copied, or moved (with `leftovers`), `items`: a success that says how many went,
/// what kept its place and which picked items were refused; or, when every item that was not skipped was refused,
/// a failure that names them and ends "Nothing was pasted." or "Nothing was moved.". Pure.
[[nodiscard]] TransferOutcome paste_outcome(const CopiedItems& items, bool moved, const MoveLeftovers& leftovers = {});

/// The sentence after a paste's result for the files on the clipboard that another program put there past those a
/// paste takes: " 9500 more on the clipboard were not pasted: a paste takes at most 500 from another program."
/// with a space before it; empty for none. Pure.
[[nodiscard]] std::string left_out_text(std::size_t count);

/// A short text for names: "nothing", the one name, "a and b", or "a, b and 2 more". Pure.
[[nodiscard]] std::string summarize_names(const std::vector<std::string>& names);

/// The name of a place's folder: its last folder, else its share's name, else "this computer". Pure.
[[nodiscard]] std::string place_short_name(const BrowsePlace& place);

} // namespace core
