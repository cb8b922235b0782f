#include "lib/sharing/shares_places.h"

namespace lib
{

void open_place(SharesPlaceView& window,
    core::SharesBrowseState& state,
    const core::SharesUiState& ui,
    std::string_view place_text,
    bool live)
{
    const auto title = core::move_to_place(state, ui, place_text);
    if (!title)
        return;
    window.set_place_title_text(QString::fromStdString(*title));
    window.set_place_is_local_folder(state.current.on_this_computer);
    window.set_browser_status_text(QString());
    window.show_shares_place(state, live);
}

void show_place(SharesPlaceView& window, core::SharesBrowseState& state, const core::SharesUiState& ui, bool live)
{
    window.set_place_is_local_folder(state.current.on_this_computer && state.current.level == 2);
    window.set_place_title_text(QString::fromStdString(core::place_title(state, ui)));
    window.set_browser_status_text(QString());
    window.show_shares_place(state, live);
}

} // namespace lib
