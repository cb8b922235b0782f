#include "lib/shares_window/shares_relisting_hold.h"

#include "core/sharing/transfers/transfer_list.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/state/shares_cells.h"

#include <QQuickWindow>

#include <algorithm>
#include <filesystem>
#include <map>

namespace lib
{

namespace
{

namespace fs = std::filesystem;

std::vector<std::string> item_names(const std::vector<core::CopyItem>& items)
{
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const core::CopyItem& item : items)
        names.push_back(item.name);
    return names;
}

bool window_shown(const SharesWindowSession& session)
{
    return session.window && session.window->window() && session.window->window()->isVisible();
}

} // namespace

std::vector<TransferFolder> paste_transfer_folders(const core::PasteRequest& request)
{
    std::vector<TransferFolder> folders;
    // A name kept both, or an item pasted beside itself, takes a new name at the destination.
    bool renames = std::any_of(request.answers.begin(), request.answers.end(), [](const auto& answer) {
        return answer.second == core::ClashAnswer::KeepBoth;
    });
    std::vector<std::string> pasted;
    if (!request.items.empty()) {
        pasted = item_names(request.items);
        renames = renames || core::same_place(request.source, request.destination);
        folders.push_back({request.source, pasted, false});
    } else {
        std::map<fs::path, TransferFolder> by_parent;
        for (const fs::path& path : request.clipboard_paths) {
            const fs::path parent = path.parent_path();
            auto [it, added] = by_parent.try_emplace(parent, TransferFolder{parent, {}, false});
            it->second.items.push_back(path.filename().string());
            pasted.push_back(path.filename().string());
            renames = renames || (added && core::same_place(core::CopyPlace(parent), request.destination));
        }
        for (auto& [parent, folder] : by_parent)
            folders.push_back(std::move(folder));
    }
    folders.insert(folders.begin(), TransferFolder{request.destination, std::move(pasted), renames});
    return folders;
}

std::vector<TransferFolder> fetch_transfer_folders(const core::CopyPlace& source,
    const std::vector<core::CopyItem>& items)
{
    return {{source, item_names(items), false}};
}

void note_folder_transfer(SharesCells& cells, std::uint64_t id, std::vector<TransferFolder> folders, QObject* told)
{
    cells.folder_transfers.push_back({id, std::move(folders), QPointer<QObject>(told), {}});
}

bool relisting_waits_for_transfers(const std::shared_ptr<SharesWindowSession>& session)
{
    if (!inside_a_share(*session))
        return false;
    SharesCells& cells = session->app->shares;
    const core::CopyPlace shown = session_copy_place(*session);
    const core::TransferList& list = core::TransferList::shared();
    bool waits = false;
    std::erase_if(cells.folder_transfers, [&](FolderTransfer& transfer) {
        const auto job = list.job(transfer.transfer);
        // An ended transfer whose window is gone is never told to the UI thread: nothing waits for it any more.
        if ((!job || !job->unfinished()) && !transfer.told)
            return true;
        const bool here = std::any_of(transfer.folders.begin(), transfer.folders.end(), [&](const TransferFolder& f) {
            return works_in(f, shown);
        });
        if (!here)
            return false;
        waits = true;
        const bool noted = std::any_of(transfer.waiting.begin(), transfer.waiting.end(), [&](const auto& waiting) {
            return waiting.lock() == session;
        });
        if (!noted)
            transfer.waiting.push_back(session);
        return false;
    });
    if (waits)
        session->relisting_held = true;
    return waits;
}

void folder_transfer_ended(SharesCells& cells, std::uint64_t id)
{
    const auto it = std::find_if(cells.folder_transfers.begin(), cells.folder_transfers.end(), [&](const auto& t) {
        return t.transfer == id;
    });
    if (it == cells.folder_transfers.end())
        return;
    const std::vector<std::weak_ptr<SharesWindowSession>> waiting = std::move(it->waiting);
    cells.folder_transfers.erase(it);
    for (const auto& weak : waiting) {
        // A window shown anew since has listed its folder already; a hidden one lists it at its first tick once it
        // is shown again.
        const auto session = weak.lock();
        if (session && session->relisting_held && window_shown(*session))
            refresh_shares_listing(session);
    }
}

} // namespace lib
