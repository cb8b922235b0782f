#include "lib/shares_window/shares_sign_in_handlers.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/other_computers/saved_sign_ins.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/sign_in_jobs.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"
#include "lib/window/qt_text.h"
#include "lib/window/unwaited_work.h"

namespace lib
{

namespace
{

const std::vector<core::ShareEntry> sample_folders_after_sign_in{{"Documents", "", ""},
    {"Pictures", "", ""},
    {"Users", "", ""},
    {"Backups", "", ""}};

/// The end of a sign-in that worked: the window's dialog closes and the place is listed again with it.
void finish_sign_in(SharesWindow& window,
    SharesWindowSession& session,
    const std::string& address,
    const core::SignIn& sign_in,
    const std::vector<core::ShareEntry>& shares,
    const std::optional<std::string>& notice)
{
    SharesCells& cells = session.app->shares;
    take_given_sign_in(cells.browser, cells.saved_sign_in_computers, address, sign_in);
    set_computer_shares(cells.browser, address, shares);
    window.set_sign_in_password(QString());
    window.set_sign_in_message(QString());
    window.set_sign_in_open(false);
    cells.refresh_keeps_place = true;
    window.invoke_refresh();
    if (notice)
        window.set_list_message(to_qstring(*notice));
}

void sign_in(const std::shared_ptr<SharesWindowSession>& session,
    const QString& typed_user,
    const QString& password,
    bool remember)
{
    SharesWindow& shown = *session->window;
    if (shown.sign_in_busy())
        return;
    const auto computer = place_computer_and_share(session->browse.current, session->app->shares.browser);
    if (!computer)
        return;
    const core::SignIn sign_in{to_std(typed_user.trimmed()), to_std(password)};
    if (const auto refusal = core::check_sign_in_text(sign_in.user, sign_in.password)) {
        shown.set_sign_in_message(to_qstring(*refusal));
        return;
    }
    if (!session->live) {
        finish_sign_in(shown, *session, computer->address, sign_in, sample_folders_after_sign_in, std::nullopt);
        return;
    }
    shown.set_sign_in_busy(true);
    shown.set_sign_in_message(QString());
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    struct Tried {
        core::Result<core::ComputerShares> listed;
        std::optional<std::string> notice;
    };
    // The window's close (the runner's shut-down) ends the sign-in at once, whatever the computer does.
    const bool started = start_unwaited_job<Tried>(
        [computer = *computer, sign_in, remember](const core::JobControl& control) {
            Tried result{core::sign_in_and_list_shares(computer.name, computer.address, sign_in, control),
                std::nullopt};
            if (result.listed.value)
                result.notice = save_or_forget_sign_in(computer.address, sign_in, remember);
            return result;
        },
        [weak, target, computer = *computer, sign_in](Tried tried) {
            auto listed = std::move(tried.listed);
            const std::optional<std::string> notice = std::move(tried.notice);
            post_to_ui_thread(target,
                [weak, computer, sign_in, listed = std::move(listed), notice](SharesWindow& window) {
                    const auto alive = weak.lock();
                    if (!alive)
                        return;
                    window.set_sign_in_busy(false);
                    if (!listed.value) {
                        window.set_sign_in_message(to_qstring(listed.error));
                        return;
                    }
                    finish_sign_in(window, *alive, computer.address, sign_in, listed.value->shares, notice);
                });
        });
    if (!started) {
        shown.set_sign_in_busy(false);
        shown.set_sign_in_message(QStringLiteral("The sign-in could not be tried. Please try again."));
    }
}

void sign_out(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow& shown = *session->window;
    SharesCells& cells = session->app->shares;
    core::BrowsePlace& place = session->browse.current;
    const auto computer = place_computer_and_share(place, cells.browser);
    if (!computer)
        return;
    cells.browser.remembered_sign_ins.erase(computer->address);
    cells.saved_sign_in_computers.erase(computer->address);
    drop_saved_sign_in_refusal(cells.browser, computer->address);
    place.sign_in.reset();
    if (place.level == 2 && place.up_to_computer) {
        place.level = 1;
        place.computer_key = computer->address;
        place.folders.clear();
        session->browse.back.clear();
        session->browse.forward.clear();
        shown.set_place_title(to_qstring(computer->name));
        shown.set_browsing_this_computer(false);
    }
    if (!session->live) {
        set_computer_shares(cells.browser, computer->address, {});
        cells.refresh_keeps_place = true;
        shown.invoke_refresh();
        return;
    }
    shown.set_busy(true);
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    using Checked = std::optional<core::ComputerShares>;
    const bool started = start_unwaited_job<Checked>(
        [computer = *computer](const core::JobControl& control) {
            return sign_out_job(computer.address, computer.name, control);
        },
        [weak, target, computer = *computer](Checked checked) {
            post_to_ui_thread(target, [weak, computer, checked = std::move(checked)](SharesWindow& window) {
                const auto alive = weak.lock();
                if (!alive)
                    return;
                window.set_busy(false);
                set_computer_shares(alive->app->shares.browser,
                    computer.address,
                    checked ? checked->shares : std::vector<core::ShareEntry>{});
                alive->app->shares.refresh_keeps_place = true;
                window.invoke_refresh();
            });
        });
    if (!started)
        shown.set_busy(false);
}

void open_sign_in(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow& window = *session->window;
    const core::SharesUiState& ui = session->app->shares.browser;
    const core::BrowsePlace& place = session->browse.current;
    const auto computer = place_computer_and_share(place, ui);
    if (!computer)
        return;
    const auto known = ui.remembered_sign_ins.find(computer->address);
    window.set_sign_in_computer(to_qstring(computer->name));
    window.set_sign_in_share(place.level == 2 ? to_qstring(place.share) : QString());
    window.set_sign_in_user(known != ui.remembered_sign_ins.end() ? to_qstring(known->second.user) : QString());
    window.set_sign_in_password(QString());
    window.set_sign_in_message(QString());
    window.set_sign_in_remember(window.can_remember_sign_in());
    window.set_sign_in_open(true);
}

} // namespace

void install_shares_sign_in_handlers(SharesWindow& window, const std::shared_ptr<SharesWindowSession>& session)
{
    window.on_open_sign_in([session] {
        open_sign_in(session);
    });
    // The computer and share come from the shown place, which the dialog was opened for.
    window.on_sign_in(
        [session](const QString&, const QString&, const QString& user, const QString& password, bool remember) {
            sign_in(session, user, password, remember);
        });
    window.on_sign_out([session] {
        sign_out(session);
    });
}

void start_saved_sign_in_lookup(const std::shared_ptr<SharesWindowSession>& session)
{
    if (!session->live)
        return;
    const auto computer = place_computer_and_share(session->browse.current, session->app->shares.browser);
    if (!computer)
        return;
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    (void)start_job([weak, target, address = computer->address](const core::JobControl& control) {
        const std::optional<core::SignIn> found = core::saved_sign_in_for(address, control);
        // The window is closing: what a look-up the close ended found is no answer.
        if (control.stop_requested())
            return;
        post_to_ui_thread(target, [weak, address, found](SharesWindow& window) {
            const auto alive = weak.lock();
            if (!alive)
                return;
            SharesCells& cells = alive->app->shares;
            const auto user = apply_saved_sign_in(cells.browser.remembered_sign_ins,
                cells.saved_sign_in_computers,
                address,
                found,
                saved_sign_in_refused(cells.browser, address));
            const auto shown = place_computer_and_share(alive->browse.current, cells.browser);
            if (user && shown && shown->address == address)
                window.set_signed_in_user(to_qstring(*user));
        });
    });
}

} // namespace lib
