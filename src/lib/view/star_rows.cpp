#include "lib/view/star_rows.h"

#include "lib/main_window/main_window.h"
#include "lib/window/page.h"

namespace lib
{

std::vector<StarRow> star_rows(const core::StarField& field, bool animated)
{
    std::vector<StarRow> rows;
    rows.reserve(field.stars.size());
    for (const core::Star& star : field.stars)
        rows.push_back({core::project_star(star, animated)});
    return rows;
}

void refill_rows_model(MainWindow& window, const core::StarField& field, bool animated)
{
    window.map_page_state().set_star_field_rows(star_rows(field, animated));
}

bool stars_move_now(const MainWindow& window)
{
    return window.main_page() == page_number(Page::Map) && window.map_background() == QStringLiteral("stars")
        && window.stars_anim();
}

void star_field_step(MainWindow& window, core::StarField& field)
{
    if (!stars_move_now(window))
        return;
    core::advance_stars(field);
    refill_rows_model(window, field, true);
}

} // namespace lib
