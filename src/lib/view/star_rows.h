#pragma once

#include "core/looks/star_field.h"
#include "lib/rows/star_row.h"

#include <vector>

namespace lib
{

class MainWindow;

/// One row per star, in star order; `animated` draws trails. Pure.
[[nodiscard]] std::vector<StarRow> star_rows(const core::StarField& field, bool animated);

/// Puts the field's projection into the window's star rows, in place while the number of stars stays.
void refill_rows_model(MainWindow& window, const core::StarField& field, bool animated);

/// Whether the star field moves on this tick: the Map page shows the star background with its animation on.
[[nodiscard]] bool stars_move_now(const MainWindow& window);

/// One animation tick: only while the map shows the moving star background, moves the stars and redraws them.
void star_field_step(MainWindow& window, core::StarField& field);

} // namespace lib
