#pragma once

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/transfers/move_finish.h"

#include <cstddef>
#include <string>
#include <vector>

namespace core
{

/// "item" for exactly one, else "items". Pure.
[[nodiscard]] const char* item_word(std::size_t count);

/// "Nothing was pasted." for none, else "Pasted 2 items." or "Moved 1 item.". Pure.
[[nodiscard]] std::string paste_result_text(std::size_t count, bool moved);

/// `paste_result_text` of a move, followed by a sentence for each kind of item that kept its place: "Moved 12
/// items. 1 item added or changed during the move was kept: late.txt.", "... 2 items kept their place because the
/// other computer cannot keep their names: a:b.txt and aux.txt.", "... 1 item kept its place because its copy
/// could not be checked: notes.txt.". Pure.
[[nodiscard]] std::string move_result_text(std::size_t count, const MoveLeftovers& leftovers);

/// The sentences of `move_result_text` after its first, each with a space before it; empty when everything moved.
/// Pure.
[[nodiscard]] std::string kept_items_text(const MoveLeftovers& leftovers);

/// A short text for names: "nothing", the one name, "a and b", or "a, b and 2 more". Pure.
[[nodiscard]] std::string summarize_names(const std::vector<std::string>& names);

/// The name of a place's folder: its last folder, else its share's name, else "this computer". Pure.
[[nodiscard]] std::string place_short_name(const BrowsePlace& place);

} // namespace core
