#include "lib/shares_window/shares_side_window_handlers.h"

#include "core/sharing/browsing/browse_place.h"
#include "lib/shares_side_windows/properties_flow.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/share_rows.h"
#include "lib/window/qt_text.h"

#include <QPointer>
#include <QQuickWindow>

#include <filesystem>
#include <optional>
#include <variant>

namespace lib
{

namespace
{

const QString open_a_share_first = QStringLiteral("Open a shared folder first.");
const QString top_of_share =
    QStringLiteral("This is the top of the shared folder. Open a folder inside it, or pick an item.");

// The picked rows of the open folder; none when nothing is picked.
std::optional<PropertiesRequest> picked_items_request(SharesWindow& window, const SharesWindowSession& session)
{
    PropertiesRequest request;
    for (const auto& [name, is_folder] : folder_item_rows(window.items()->rows()))
        request.items.push_back({to_std(name), is_folder});
    if (request.items.empty())
        return std::nullopt;
    request.location = rows_copy_place(session);
    return request;
}

// The open folder itself, as the one item of the folder above it; none at the top of a share of another computer
// (the status line says why) or where a folder of this computer has no parent.
std::optional<PropertiesRequest> open_folder_request(SharesWindow& window, const SharesWindowSession& session)
{
    const core::ShareLocation place = core::current_place(session.browse, session.app->shares.browser);
    if (const auto* path = std::get_if<std::filesystem::path>(&place)) {
        const std::filesystem::path folder = path->lexically_normal();
        std::filesystem::path name = folder.filename();
        std::filesystem::path parent = folder.parent_path();
        if (name.empty()) {
            name = parent.filename();
            parent = parent.parent_path();
        }
        if (name.empty() || parent.empty())
            return std::nullopt;
        return PropertiesRequest{parent, {{name.string(), true}}, true};
    }
    core::RemoteFolder remote = std::get<core::RemoteFolder>(place);
    if (remote.folders.empty()) {
        window.set_status_text(top_of_share);
        return std::nullopt;
    }
    const std::string name = remote.folders.back();
    remote.folders.pop_back();
    return PropertiesRequest{remote, {{name, true}}, true};
}

} // namespace

void install_shares_side_window_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    window.on_show_properties([handle = QPointer<SharesWindow>(&window), session](bool for_selected) {
        if (!handle || !session || !session->app)
            return;
        // The picked rows may still be those of the folder shown before the one being listed.
        if ((for_selected ? rows_place(*session) : session->browse.current).level < 2) {
            handle->set_status_text(open_a_share_first);
            return;
        }
        std::optional<PropertiesRequest> request =
            for_selected ? picked_items_request(*handle, *session) : open_folder_request(*handle, *session);
        if (!request)
            return;
        request->live = session->live;
        open_properties_window(session->app->shares, handle->window(), std::move(*request));
    });
}

} // namespace lib
