#pragma once

#include "core/sharing/browse_place.h"

#include <cstddef>
#include <string>
#include <vector>

namespace core
{

/// "item" for exactly one, else "items". Pure.
[[nodiscard]] const char* item_word(std::size_t count);

/// "Nothing was pasted." for none, else "Pasted 2 items." or "Moved 1 item.". Pure.
[[nodiscard]] std::string paste_result_text(std::size_t count, bool moved);

/// A short text for names: "nothing", the one name, "a and b", or "a, b and 2 more". Pure.
[[nodiscard]] std::string summarize_names(const std::vector<std::string>& names);

/// The name of a place's folder: its last folder, else its share's name, else "this computer". Pure.
[[nodiscard]] std::string place_short_name(const BrowsePlace& place);

} // namespace core
