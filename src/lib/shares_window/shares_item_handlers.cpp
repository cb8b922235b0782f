#include "lib/shares_window/shares_item_handlers.h"

#include "core/sharing/transfers/copy_place.h"
#include "core/sharing/transfers/paste_texts.h"
#include "lib/shares_window/shares_clipboard.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_open.h"
#include "lib/shares_window/shares_paste.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/clipboard_layer.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <utility>

namespace lib
{

namespace
{

/// The worker's outcome of a delete or new folder: the status text, and "Not done: " with the sentence on failure.
void show_file_result(SharesWindow& window, bool failed, const std::string& text)
{
    window.set_busy(false);
    set_status(window, failed ? "Not done: " + text : text);
    window.invoke_refresh();
}

/// Runs a file operation on a worker; its text comes back to the window.
void start_file_job(SharesWindowSession& session,
    std::function<std::pair<bool, std::string>(const core::JobControl&)> work)
{
    SharesWindow& window = *session.window;
    const QPointer<SharesWindow> target = window_handle(session);
    const bool started = start_job([target, work = std::move(work)](const core::JobControl& control) {
        auto outcome = work(control);
        post_to_ui_thread(target, [outcome = std::move(outcome)](SharesWindow& shown) {
            show_file_result(shown, outcome.first, outcome.second);
        });
    });
    if (!started)
        show_file_result(window, true, "the program could not start the work.");
}

void ask_delete(SharesWindowSession& session)
{
    SharesWindow& window = *session.window;
    const std::vector<core::CopyItem> items = selected_copy_items(window);
    if (!rows_inside_a_share(session) || items.empty() || window.busy())
        return;
    const std::string named =
        items.size() == 1 ? "\"" + items[0].name + "\"" : "these " + std::to_string(items.size()) + " items";
    const core::BrowsePlace& place = rows_place(session);
    const std::string computer = place.computer_label.empty() ? place.address : place.computer_label;
    window.set_dialog_text(to_qstring("Delete " + named + " from " + place.share + " on " + computer
        + "? This cannot be undone and there is no wastebasket."));
    window.set_dialog_kind(QStringLiteral("delete"));
}

void delete_chosen(SharesWindowSession& session)
{
    SharesWindow& window = *session.window;
    std::vector<core::CopyItem> items = selected_copy_items(window);
    if (items.empty())
        return;
    if (!session.live) {
        set_status(window, "The sample network is for looking only, nothing is deleted.");
        return;
    }
    window.set_busy(true);
    set_status(window, "Deleting...");
    start_file_job(session,
        [place = rows_copy_place(session), items = std::move(items)](const core::JobControl& control) {
            const auto deleted = core::delete_items(*shares_remote_ops(control), place, items);
            if (!deleted.ok())
                return std::pair<bool, std::string>{true, deleted.error};
            const std::size_t count = *deleted.value;
            return std::pair<bool, std::string>{false,
                "Deleted " + std::to_string(count) + " " + core::item_word(count) + "."};
        });
}

void make_folder(SharesWindowSession& session, const QString& name)
{
    SharesWindow& window = *session.window;
    if (!inside_a_share(session)) {
        set_status(window, open_a_share_first_text);
        return;
    }
    if (!session.live) {
        set_status(window, "The sample network is for looking only, nothing is made.");
        return;
    }
    window.set_busy(true);
    set_status(window, "Making the folder...");
    start_file_job(session,
        [place = session_copy_place(session), typed = to_std(name.trimmed())](const core::JobControl& control) {
            const auto made = core::make_new_folder(*shares_remote_ops(control), place, typed);
            if (!made.ok())
                return std::pair<bool, std::string>{true, made.error};
            return std::pair<bool, std::string>{false, "Made the folder \"" + typed + "\"."};
        });
}

// The window copies and pastes with the desktop through the system's own clipboard, so there is no helper program
// to install: the answer says so and nothing is run.
void install_helper(SharesWindowSession& session)
{
    set_status(*session.window,
        "Nothing needs installing: this window copies and pastes through your desktop's own clipboard.");
}

} // namespace

void install_shares_item_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    window.on_copy_selected([session] {
        copy_or_cut_items(session, false);
    });
    window.on_cut_selected([session] {
        copy_or_cut_items(session, true);
    });
    window.on_paste([session] {
        paste_into_window(session);
    });
    window.on_answer_clash([session](int answer, bool apply_to_rest) {
        answer_name_clash(session, name_clash_reply(answer), apply_to_rest);
    });
    window.on_delete_selected([session] {
        ask_delete(*session);
    });
    window.on_confirm_delete([session] {
        delete_chosen(*session);
    });
    window.on_make_folder([session](const QString& name) {
        make_folder(*session, name);
    });
    window.on_choose_program([session](int row) {
        show_open_with_chooser(session, row);
    });
    window.on_open_with_program([session](int row) {
        open_with_chosen_program(session, row);
    });
    window.on_open_in_file_manager([session] {
        open_place_in_file_manager(session);
    });
    window.on_install_clipboard_helper([session] {
        install_helper(*session);
    });
    window.on_open_web_link([session](const QString& address) {
        open_product_link(session, address);
    });
}

void open_shares_file(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session, int row)
{
    const auto& rows = window.items()->rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || !rows_inside_a_share(*session))
        return;
    start_open_item(session, to_std(rows[static_cast<std::size_t>(row)].name_text));
}

void check_can_paste(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    SharesCells& cells = session->app->shares;
    clear_shares_clipboard(cells);
    // The program's own record may be used up or gone while the desktop clipboard still offers files, which
    // Paste takes first: both are looked at.
    if (can_paste_items(cells)) {
        window.set_can_paste(true);
        return;
    }
    // The clipboard is read here, on the UI thread; the worker only looks whether its files still exist.
    const std::vector<std::string> files = clipboard_get_files().files;
    if (files.empty()) {
        window.set_can_paste(false);
        return;
    }
    const QPointer<SharesWindow> target = window_handle(*session);
    (void)start_job([target, files] {
        const bool some = std::any_of(files.begin(), files.end(), [](const std::string& file) {
            std::error_code error;
            return std::filesystem::exists(std::filesystem::symlink_status(file, error));
        });
        post_to_ui_thread(target, [some](SharesWindow& shown) {
            shown.set_can_paste(some);
        });
    });
}

} // namespace lib
