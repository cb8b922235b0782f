#pragma once

#include "lib/rows/colour_choice_row.h"

#include <vector>

namespace lib
{

/// The colour themes to choose from: the seven built-in themes in table order, each with its swatch. Pure.
[[nodiscard]] std::vector<ColourChoiceRow> theme_choice_rows();

/// The folder colours to choose from: the seven themes, then "Yellow", the folders' own colour. Pure.
[[nodiscard]] std::vector<ColourChoiceRow> folder_colour_choice_rows();

} // namespace lib
