#include "lib/looks/look_choices.h"

#include "core/looks/look_themes.h"
#include "lib/looks/look_settings.h"

#include <array>
#include <string_view>

namespace lib
{

namespace
{

constexpr std::array<std::string_view, 7>
    theme_ids{"silver", "green", "blue", "pastel-green", "pastel-blue", "pastel-purple", "pastel-orange"};

} // namespace

std::vector<ColourChoiceRow> theme_choice_rows()
{
    std::vector<ColourChoiceRow> rows;
    for (const std::string_view id : theme_ids)
        rows.push_back(colour_choice_row(core::look_theme_entry(id)));
    return rows;
}

std::vector<ColourChoiceRow> folder_colour_choice_rows()
{
    std::vector<ColourChoiceRow> rows = theme_choice_rows();
    // Yellow is no theme: only the folder pictures can wear it.
    rows.push_back({QStringLiteral("yellow"), QStringLiteral("Yellow"), QColor(240, 194, 60, 255)});
    return rows;
}

} // namespace lib
