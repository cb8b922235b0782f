#include "lib/shares_window/shares_paste.h"

#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/paste_texts.h"
#include "lib/shares_side_windows/side_windows.h"
#include "lib/shares_window/shares_clipboard.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_relisting_hold.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/clipboard_layer.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>
#include <unordered_set>

namespace lib
{

namespace fs = std::filesystem;

namespace
{

/// Whether every one of `paths` is there (a link as a link), by one reading of each folder that holds them rather
/// than a look at each: the paste that follows looks at each item once anyway.
bool all_exist(const std::vector<fs::path>& paths)
{
    std::map<fs::path, std::unordered_set<std::string>> folders;
    for (const fs::path& path : paths)
        folders[path.parent_path()];
    for (auto& [folder, names] : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.insert(it->path().filename().string());
        if (error)
            return false;
    }
    return std::all_of(paths.begin(), paths.end(), [&folders](const fs::path& path) {
        return folders.at(path.parent_path()).contains(path.filename().string());
    });
}

/// The names a paste would write into its destination.
std::vector<std::string> pasted_names(const CheckedPaste& plan)
{
    std::vector<std::string> names;
    if (plan.own) {
        if (core::same_place(plan.own->source, plan.destination))
            return names;
        for (const core::CopyItem& item : plan.own->items)
            names.push_back(item.name);
        return names;
    }
    const auto* local_destination = std::get_if<fs::path>(&plan.destination);
    for (const fs::path& path : plan.paths) {
        if (!path.has_filename())
            continue;
        if (local_destination && core::same_place(path.parent_path(), *local_destination))
            continue;
        names.push_back(path.filename().string());
    }
    return names;
}

std::vector<std::string> shown_names(const CheckedPaste& plan)
{
    std::vector<std::string> names;
    if (plan.own) {
        for (const core::CopyItem& item : plan.own->items)
            names.push_back(item.name);
        return names;
    }
    for (const fs::path& path : plan.paths)
        names.push_back(path.filename().string());
    return names;
}

/// Shows the transfers window of the session's application state.
void show_transfers(const SharesWindowSession& session)
{
    if (session.app)
        open_transfers_window(StateParts<TransfersParts>(session.state, {session.app->shares}));
}

void show_name_clash(SharesWindow& window, const PendingPaste& pending)
{
    const core::CopyItem& clash = pending.paste.clashes[pending.next_clash];
    const std::string text = clash.is_folder ? "This folder already has a folder called \"" + clash.name
            + "\". Replace adds the new files to it and writes over any with the same name. Nothing else in it is "
              "deleted."
                                             : "This folder already has a file called \"" + clash.name
            + "\". Replace it with the one you are pasting, keep both, or skip this one?";
    window.set_dialog_text(to_qstring(text));
    window.set_clash_more_left(pending.next_clash + 1 < pending.paste.clashes.size());
    window.set_clash_apply_to_rest(false);
    window.set_dialog_kind(QStringLiteral("clash"));
}

/// After the browser's own Cut moved: the system clipboard, where it still offers just the local paths that stood for
/// the Cut, is emptied, so no second paste, here or in a file manager, moves them again; and the copies fetched from
/// another computer go.
void let_go_of_moved_cut(const CheckedPaste& paste)
{
    if (!paste.own || paste.own_local_files.empty())
        return;
    (void)clipboard_empty_if_offering(paste.own_local_files);
    // The paths of a Cut of this computer's items are the items themselves: whatever kept its place there stays.
    if (!std::holds_alternative<core::RemoteFolder>(paste.own->source))
        return;
    if (const auto aside = core::set_aside_clipboard_copies(paste.own_local_files)) {
        (void)start_job([folder = *aside] {
            core::remove_set_aside_copies(folder);
        });
    }
}

void show_paste_result(const std::shared_ptr<SharesWindowSession>& session,
    const CheckedPaste& paste,
    const core::PasteResult& result)
{
    SharesWindow& window = *session->window;
    SharesCells& cells = session->app->shares;
    if (result.outcome.succeeded && (result.forget_own_clipboard || result.clear_system_clipboard)) {
        // Only the clipboard this paste took is used up: a Copy or Cut made since stays.
        if (cells.clipboard_generation->load() == paste.clipboard_generation) {
            if (result.forget_own_clipboard)
                let_go_of_moved_cut(paste);
            cells.clipboard_used_up->store(true);
            clear_shares_clipboard(cells);
            window.set_can_paste(false);
        }
        window.set_clipboard_has_items(cells.shares_clipboard.has_value());
        set_status(window, result.outcome.text);
    } else if (result.outcome.cancelled()) {
        set_status(window, "Paste cancelled. Anything already copied is still there.");
    } else if (!result.outcome.succeeded) {
        set_status(window, "Not done: " + result.outcome.text);
    } else {
        set_status(window, result.outcome.text);
    }
    window.invoke_refresh();
}

/// Starts the paste's transfer and shows the transfers window.
void start_paste(const std::shared_ptr<SharesWindowSession>& session,
    const CheckedPaste& paste,
    const core::ClashAnswers& answers)
{
    SharesWindow& window = *session->window;
    const bool cut = paste.own ? paste.own->cut : paste.cut;
    const std::string title = std::string(cut ? "Moving " : "Copying ") + core::summarize_names(shown_names(paste))
        + " into " + core::place_short_name(paste.destination_place);
    set_status(window, "Pasting. Progress is in the Transfers window; you can keep browsing.");
    const std::weak_ptr<SharesWindowSession> weak = session;
    core::PasteRequest request = paste_request_for(paste, answers);
    // Before the move can take the Cut's copies: its watch for another program's paste no longer looks at them.
    if (request.fetched_cut)
        session->app->shares.cut_copies_pasting = paste.clipboard_generation;
    std::vector<TransferFolder> folders = paste_transfer_folders(request);
    const auto id = std::make_shared<std::uint64_t>(0);
    const StateParts<TransfersParts> parts(session->state, {session->app->shares});
    *id = start_paste_transfer(title,
        std::move(request),
        shares_remote_ops,
        QPointer<QObject>(&window),
        [weak, paste, parts, id](const core::PasteResult& result) {
            // The pasting window shows its place anew first, which ends its own wait, so it lists the folder once;
            // the other windows that waited for the paste list theirs then.
            if (const auto held = weak.lock())
                show_paste_result(held, paste, result);
            parts.run([&](TransfersParts& p) {
                folder_transfer_ended(p.shares, *id);
            });
        });
    note_folder_transfer(session->app->shares, *id, std::move(folders), &window);
    show_transfers(*session);
}

/// After the check: asks about the first name clash, or starts the paste when there is none.
void ask_clashes_or_start_paste(const std::shared_ptr<SharesWindowSession>& session,
    const std::optional<CheckedPaste>& paste)
{
    SharesWindow& window = *session->window;
    window.set_busy(false);
    if (!paste) {
        set_status(window,
            "Not done: There is nothing to paste yet. Copy or cut files here, or in your file manager, first.");
        return;
    }
    if (paste->clashes.empty()) {
        start_paste(session, *paste, {});
        return;
    }
    // A newer paste replaces one that was never answered.
    session->pending_paste = PendingPaste{*paste, 0, {}};
    show_name_clash(window, *session->pending_paste);
}

} // namespace

std::optional<CheckedPaste> choose_paste_source(const core::ClipboardFiles& offered,
    const std::vector<fs::path>& local_files,
    const std::optional<SharesClipboard>& own)
{
    CheckedPaste paste;
    if (!offered.files.empty() && !clipboard_offers_exactly(offered, local_files)) {
        for (const std::string& file : offered.files)
            paste.paths.emplace_back(file);
        paste.left_out = offered.past_limit.size();
        paste.cut = offered.cut;
        return paste;
    }
    if (!own)
        return std::nullopt;
    // A Copy from another computer pastes from the copies already fetched, without a second trip.
    const bool from_share = std::holds_alternative<core::RemoteFolder>(own->source);
    const bool copies_here = from_share && !local_files.empty() && all_exist(local_files);
    if (!own->cut && copies_here) {
        paste.paths = local_files;
        return paste;
    }
    paste.own = own;
    // A Cut's copies serve its move as well, while the source still holds what they were fetched from.
    if (own->cut && copies_here && !own->recorded_at_cut.empty())
        paste.cut_copies = local_files;
    return paste;
}

core::PasteRequest paste_request_for(const CheckedPaste& paste, const core::ClashAnswers& answers)
{
    core::PasteRequest request;
    if (paste.own) {
        request.source = paste.own->source;
        request.items = paste.own->items;
        if (!paste.cut_copies.empty())
            request.fetched_cut = core::FetchedCut{paste.cut_copies.front().parent_path(), paste.own->recorded_at_cut};
    } else {
        request.clipboard_paths = paste.paths;
        request.clipboard_left_out = paste.left_out;
    }
    request.destination = paste.destination;
    request.answers = answers;
    request.cut = paste.own ? paste.own->cut : paste.cut;
    return request;
}

NameClashReply name_clash_reply(int button)
{
    switch (button) {
    case 0:
        return NameClashReply::Replace;
    case 1:
        return NameClashReply::KeepBoth;
    case 3:
        return NameClashReply::Cancel;
    default:
        return NameClashReply::Skip;
    }
}

void paste_into_window(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow& window = *session->window;
    SharesCells& cells = session->app->shares;
    if (!inside_a_share(*session)) {
        set_status(window, open_a_share_first_text);
        return;
    }
    clear_shares_clipboard(cells);
    if (cells.clipboard_fetch_running) {
        cells.paste_target_window = session;
        show_transfers(*session);
        set_status(window,
            "Still getting the files from the other computer (see the Transfers window). It will paste here by "
            "itself as soon as they are here...");
        return;
    }
    if (window.busy()) {
        set_status(window, "Please wait: the program is still busy. Paste again when this message says it is ready.");
        return;
    }
    if (!session->live) {
        set_status(window, "The sample network is for looking only, nothing is copied.");
        return;
    }
    window.set_busy(true);
    set_status(window, "Checking what to paste...");
    // The clipboard belongs to the UI thread; the worker gets what it offers now.
    const core::ClipboardFiles offered = clipboard_get_files();
    const std::vector<fs::path> local_files = cells.clipboard_local_files;
    const std::optional<SharesClipboard> own = cells.shares_clipboard;
    const std::uint64_t generation = cells.clipboard_generation->load();
    const core::BrowsePlace destination_place = session->browse.current;
    const core::CopyPlace destination = session_copy_place(*session);
    const QPointer<SharesWindow> target = window_handle(*session);
    const std::weak_ptr<SharesWindowSession> weak = session;
    const bool started = start_job([=](const core::JobControl& control) {
        std::optional<CheckedPaste> paste = choose_paste_source(offered, local_files, own);
        if (paste) {
            paste->clipboard_generation = generation;
            if (paste->own)
                paste->own_local_files = local_files;
            paste->destination_place = destination_place;
            paste->destination = destination;
            paste->clashes = core::find_items_by_name(*shares_remote_ops(control), pasted_names(*paste), destination);
        }
        // The window is closing: no paste is offered any more.
        if (control.stop_requested())
            return;
        post_to_ui_thread(target, [weak, paste = std::move(paste)](SharesWindow&) {
            if (const auto held = weak.lock())
                ask_clashes_or_start_paste(held, paste);
        });
    });
    if (!started) {
        window.set_busy(false);
        set_status(window, "Not done: the program could not start the work.");
    }
}

void answer_name_clash(const std::shared_ptr<SharesWindowSession>& session, NameClashReply reply, bool apply_to_rest)
{
    if (!session->pending_paste)
        return;
    PendingPaste pending = std::move(*session->pending_paste);
    session->pending_paste.reset();
    SharesWindow& window = *session->window;
    if (reply == NameClashReply::Cancel) {
        set_status(window, "Paste cancelled. Nothing was changed.");
        return;
    }
    const auto decision = reply == NameClashReply::Replace ? core::ClashAnswer::Replace
        : reply == NameClashReply::KeepBoth                ? core::ClashAnswer::KeepBoth
                                                           : core::ClashAnswer::Skip;
    const auto& clashes = pending.paste.clashes;
    if (apply_to_rest) {
        for (std::size_t i = pending.next_clash; i < clashes.size(); ++i)
            pending.answers[clashes[i].name] = decision;
        start_paste(session, pending.paste, pending.answers);
        return;
    }
    pending.answers[clashes[pending.next_clash].name] = decision;
    ++pending.next_clash;
    if (pending.next_clash < clashes.size()) {
        session->pending_paste = std::move(pending);
        show_name_clash(window, *session->pending_paste);
        return;
    }
    start_paste(session, pending.paste, pending.answers);
}

} // namespace lib
