#include "lib/shares_window/shares_clipboard.h"

#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/cut_copies.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/shares_side_windows/side_windows.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_relisting_hold.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/clipboard_layer.h"
#include "lib/window/job_post.h"

#include <system_error>

namespace lib
{

namespace fs = std::filesystem;

namespace
{

/// What a Copy or Cut says about itself: "Copied"/"Cut", the count and "item"/"items".
struct CopyWords {
    std::string verb;
    std::size_t count = 0;

    [[nodiscard]] std::string counted() const
    {
        return verb + " " + std::to_string(count) + " " + core::item_word(count);
    }
    [[nodiscard]] const char* it_or_them() const
    {
        return count == 1 ? "it" : "them";
    }
};

bool path_exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string ready_text(const CopyWords& words)
{
    return "Ready to paste. " + words.counted() + ". Paste " + words.it_or_them()
        + " here, in another folder window, or on your desktop.";
}

std::string inside_only_text(const CopyWords& words, const std::string& sentence)
{
    return words.counted() + " for pasting inside this program only: " + sentence;
}

bool current_generation(const SharesCells& cells, std::uint64_t generation)
{
    return cells.clipboard_generation->load() == generation;
}

void show_cut_finished(SharesWindow& window, std::size_t count, const core::Result<core::MoveLeftovers>& deleted)
{
    const bool one = count == 1;
    if (deleted.ok())
        set_status(window,
            "Moved " + std::to_string(count) + " " + core::item_word(count) + ": the "
                + (one ? "original" : "originals") + " on the other computer " + (one ? "was" : "were")
                + " taken off it." + core::kept_items_text(*deleted.value));
    else
        set_status(window,
            std::string("Pasted, but the ") + (one ? "original" : "originals")
                + " on the other computer could not be removed: " + deleted.error);
    window.invoke_refresh();
}

void show_cut_not_finished(SharesWindow& window, std::size_t count)
{
    const bool one = count == 1;
    set_status(window,
        std::string("Not done: the move did not finish. The ") + (one ? "copy" : "copies") + " on this computer "
            + (one ? "is" : "are") + " gone without having been pasted whole, so the "
            + (one ? "original" : "originals") + " on the other computer " + (one ? "was" : "were") + " kept.");
}

/// Deletes the originals of a Cut that another program pasted, once that is certain.
void delete_cut_originals(const std::shared_ptr<SharesWindowSession>& session,
    std::uint64_t generation,
    const SharesClipboard& cut,
    const std::vector<core::RecordedItem>& recorded)
{
    if (!current_generation(session->app->shares, generation))
        return;
    const QPointer<SharesWindow> target = window_handle(*session);
    start_job([target, cut, recorded, generation, used = session->app->shares.clipboard_generation](
                  const core::JobControl& control) {
        if (used->load() != generation)
            return;
        // Only what came down, as it was then: whatever was added or changed there since stays.
        auto deleted = core::delete_recorded_sources(*shares_remote_ops(control), cut.source, recorded);
        post_to_ui_thread(target, [deleted = std::move(deleted), count = cut.items.size()](SharesWindow& window) {
            show_cut_finished(window, count, deleted);
        });
    });
}

/// Looks once a second whether another program pasted the Cut's local copies.
void start_cut_watch(const std::shared_ptr<SharesWindowSession>& session,
    std::uint64_t generation,
    const SharesClipboard& cut,
    std::vector<fs::path> copies,
    std::vector<core::RecordedItem> recorded)
{
    auto watch = std::make_shared<core::CutWatch>(std::move(copies));
    session->cut_watch = std::make_unique<QTimer>();
    QTimer* timer = session->cut_watch.get();
    timer->setInterval(1000);
    const std::weak_ptr<SharesWindowSession> weak = session;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, timer, watch, generation, cut, recorded] {
        const auto held = weak.lock();
        // This program's own Paste takes the copies away, and deletes the originals once its own copies are safe.
        if (!held || !current_generation(held->app->shares, generation)
            || held->app->shares.cut_copies_pasting == generation) {
            timer->stop();
            watch->stop();
            return;
        }
        const core::CutWatch::Verdict verdict = watch->look(clipboard_get_files().files);
        if (verdict == core::CutWatch::Verdict::Wait)
            return;
        timer->stop();
        if (verdict == core::CutWatch::Verdict::Removed) {
            if (held->window)
                show_cut_not_finished(*held->window, cut.items.size());
            return;
        }
        if (verdict != core::CutWatch::Verdict::Moved)
            return;
        // A moment more, so the program that pasted them has finished with them.
        QTimer::singleShot(2000, timer, [weak, generation, cut, recorded] {
            if (const auto again = weak.lock())
                delete_cut_originals(again, generation, cut, recorded);
        });
    });
    timer->start();
}

void show_fetch_result(const std::shared_ptr<SharesWindowSession>& session,
    std::uint64_t generation,
    const CopyWords& words,
    const ClipboardFetchResult& result)
{
    SharesCells& cells = session->app->shares;
    if (!current_generation(cells, generation))
        return;
    cells.clipboard_fetch_running = false;
    cells.clipboard_fetch_transfer = 0;
    const std::shared_ptr<SharesWindowSession> waiting = cells.paste_target_window.lock();
    cells.paste_target_window.reset();
    SharesWindow& window = *session->window;
    switch (result.state) {
    case core::TransferState::Cancelled:
        cells.shares_clipboard.reset();
        window.set_clipboard_has_items(false);
        set_status(window, "Copy cancelled.");
        return;
    case core::TransferState::Finished:
        cells.clipboard_local_files = result.paths;
        // What came is on the clipboard; the words name any item that did not.
        set_status(window,
            ready_text({words.verb, result.paths.size()}) + (result.message.empty() ? "" : " " + result.message));
        if (cells.shares_clipboard && cells.shares_clipboard->cut) {
            // The paste's move copies from these copies while their source still holds what they came from.
            cells.shares_clipboard->recorded_at_cut = result.recorded;
            start_cut_watch(session, generation, *cells.shares_clipboard, result.paths, result.recorded);
        }
        break;
    default:
        if (result.paths.empty()) {
            set_status(window, "Not done: " + result.message);
            return;
        }
        cells.clipboard_local_files = result.paths;
        set_status(window, inside_only_text(words, result.message));
        break;
    }
    // A Paste pressed while the items were still coming runs now.
    if (waiting && waiting->window)
        waiting->window->invoke_paste();
}

void start_fetch(const std::shared_ptr<SharesWindowSession>& session, const SharesClipboard& clipboard, CopyWords words)
{
    SharesCells& cells = session->app->shares;
    SharesWindow& window = *session->window;
    clipboard_empty();
    cells.clipboard_fetch_running = true;
    const std::size_t count = words.count;
    const bool one = count == 1;
    set_status(window,
        "Getting " + std::to_string(count) + " " + core::item_word(count)
            + " from the other computer. Progress is in the Transfers window. Open the folder you want "
            + words.it_or_them() + " in and press Paste: it will paste by itself as soon as "
            + (one ? "it is" : "they are") + " here.");
    std::vector<std::string> names;
    for (const core::CopyItem& item : clipboard.items)
        names.push_back(item.name);
    const std::string title = std::string(clipboard.cut ? "Moving " : "Getting ") + core::summarize_names(names)
        + " from " + core::place_short_name(clipboard.source_place);
    const std::uint64_t generation = cells.clipboard_generation->load();
    const std::weak_ptr<SharesWindowSession> weak = session;
    const auto id = std::make_shared<std::uint64_t>(0);
    const StateParts<TransfersParts> parts(session->state, {cells});
    *id = start_clipboard_copy_transfer(title,
        clipboard.source,
        clipboard.items,
        clipboard.cut,
        shares_remote_ops,
        QPointer<QObject>(&window),
        [weak, generation, words, parts, id](const ClipboardFetchResult& result) {
            if (const auto held = weak.lock())
                show_fetch_result(held, generation, words, result);
            parts.run([&](TransfersParts& p) {
                folder_transfer_ended(p.shares, *id);
            });
        });
    cells.clipboard_fetch_transfer = *id;
    note_folder_transfer(cells, *id, fetch_transfer_folders(clipboard.source, clipboard.items), &window);
    // The status line points there: the fetch's progress and its Cancel are in the transfers window.
    if (session->app)
        open_transfers_window(StateParts<TransfersParts>(session->state, {session->app->shares}));
}

void put_local_items(SharesWindow& window, SharesCells& cells, const SharesClipboard& clipboard, const CopyWords& words)
{
    set_status(window,
        "Getting " + std::to_string(words.count) + " " + core::item_word(words.count)
            + " ready to paste on your desktop...");
    std::vector<fs::path> paths;
    for (const core::CopyItem& item : clipboard.items)
        paths.push_back(std::get<fs::path>(clipboard.source) / item.name);
    if (auto failed = clipboard_put_files(paths, clipboard.cut)) {
        set_status(window, inside_only_text(words, *failed));
        return;
    }
    cells.clipboard_local_files = std::move(paths);
    set_status(window, ready_text(words));
}

} // namespace

void clear_shares_clipboard(SharesCells& cells)
{
    if (!cells.clipboard_used_up->exchange(false))
        return;
    cells.clipboard_generation->fetch_add(1);
    cells.shares_clipboard.reset();
    cells.clipboard_local_files.clear();
}

bool can_paste_items(const SharesCells& cells)
{
    if (cells.clipboard_fetch_running)
        return true;
    if (!cells.shares_clipboard)
        return false;
    if (const auto* folder = std::get_if<fs::path>(&cells.shares_clipboard->source)) {
        for (const core::CopyItem& item : cells.shares_clipboard->items) {
            if (path_exists(*folder / item.name))
                return true;
        }
        return false;
    }
    if (cells.clipboard_local_files.empty())
        return true;
    for (const fs::path& path : cells.clipboard_local_files) {
        if (path_exists(path))
            return true;
    }
    return false;
}

void copy_or_cut_items(const std::shared_ptr<SharesWindowSession>& session, bool cut)
{
    SharesWindow& window = *session->window;
    SharesCells& cells = session->app->shares;
    // The picked rows may still be those of the folder shown before the one being listed: they are copied from there.
    if (!rows_inside_a_share(*session)) {
        set_status(window, open_a_share_first_text);
        return;
    }
    clear_shares_clipboard(cells);
    std::vector<core::CopyItem> items = selected_copy_items(window);
    if (items.empty())
        return;
    cells.clipboard_generation->fetch_add(1);
    cells.paste_target_window.reset();
    cells.clipboard_fetch_running = false;
    if (cells.clipboard_fetch_transfer != 0) {
        core::TransferList::shared().cancel_transfer(cells.clipboard_fetch_transfer);
        cells.clipboard_fetch_transfer = 0;
    }
    cells.clipboard_local_files.clear();
    cells.shares_clipboard = SharesClipboard{std::move(items), rows_place(*session), rows_copy_place(*session), cut};
    const SharesClipboard& clipboard = *cells.shares_clipboard;
    window.set_clipboard_has_items(true);
    window.set_can_paste(true);
    const CopyWords words{cut ? "Cut" : "Copied", clipboard.items.size()};
    set_status(window, words.counted() + ". Open the folder you want " + words.it_or_them() + " in and press Paste.");
    if (!session->live)
        return;
    if (std::holds_alternative<core::RemoteFolder>(clipboard.source))
        start_fetch(session, clipboard, words);
    else
        put_local_items(window, cells, clipboard, words);
}

} // namespace lib
