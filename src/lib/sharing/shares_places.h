#pragma once

#include "core/sharing/browsing/browse_place.h"

#include <QString>

#include <string_view>

namespace lib
{

/// What moving between places needs of a shares window: the three place properties and the listing of the open
/// place. The shares window's facade implements it.
class SharesPlaceView
{
public:
    virtual ~SharesPlaceView() = default;
    virtual void set_place_title_text(const QString& value) = 0;
    virtual void set_place_is_local_folder(bool value) = 0;
    virtual void set_browser_status_text(const QString& value) = 0;
    /// Shows and lists the state's current place; `live` is false for the sample network.
    virtual void show_shares_place(core::SharesBrowseState& state, bool live) = 0;
};

/// Moves the window to the place a place text names; a text naming a computer or share that is not listed
/// changes nothing.
void open_place(SharesPlaceView& window,
    core::SharesBrowseState& state,
    const core::SharesUiState& ui,
    std::string_view place_text,
    bool live);

/// Shows the state's current place again, after Back or Forward replaced it.
void show_place(SharesPlaceView& window, core::SharesBrowseState& state, const core::SharesUiState& ui, bool live);

} // namespace lib
