// The Shared Folders page wired from the application state: the parts it takes, and the sample network's or the
// network's computers, chosen once here.

#include "lib/app/shared_folders_wiring.h"

#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/shares_window/shares_window_open.h"

namespace lib
{

void wire_shared_folders_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<SharedFoldersParts> parts(app,
        {app->admin, app->devices, app->shares, app->start.real_network, *app->shared_config});
    wire_shared_folders_handlers(window,
        parts,
        app->start.real_network ? real_shared_folders(parts) : sample_shared_folders(),
        [weak = std::weak_ptr<AppState>(app)](MainWindow& w, core::BrowsePlace place) {
            if (const auto owner = weak.lock())
                open_folder_window(w, owner, std::move(place));
        });
}

} // namespace lib
