#include "core/sharing/other_computers/saved_sign_ins.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/sharing/sign_in_jobs.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"
#include "lib/window/unwaited_work.h"

#include <QPointer>

#include <utility>

namespace lib
{

namespace
{

class RealSharedFolders final : public SharedFoldersActions
{
public:
    explicit RealSharedFolders(const StateParts<SharedFoldersParts>& parts)
        : m_parts(parts)
    {
    }

    void search(MainWindow& window, SharedFoldersParts& parts, std::vector<core::ComputerToCheck> candidates) override
    {
        SharesCells& cells = parts.shares;
        if (!parts.devices.first_scan_finished)
            cells.shared_folders_state.search_again_after_first_scan = true;
        // Only sign-ins given in this run go out: a saved sign-in is offered when the user signs in to or lists that
        // one computer, never to whatever computer now holds its address.
        core::SavedSignIns sign_ins(cells.browser.remembered_sign_ins.begin(), cells.browser.remembered_sign_ins.end());
        // Closing the window (the runner's shut-down) ends the search at once, whatever the computers do.
        const bool started = start_unwaited_job<std::vector<core::ComputerShares>>(
            [candidates = std::move(candidates), sign_ins = std::move(sign_ins)](const core::JobControl& control) {
                return core::check_all_computers(candidates, sign_ins, control);
            },
            [target = QPointer<MainWindow>(&window), handle = m_parts](std::vector<core::ComputerShares> found) {
                post_to_ui_thread(target, [handle, found = std::move(found)](MainWindow& w) mutable {
                    handle.run([&](SharedFoldersParts& p) {
                        show_network_shares_result(w, p.shares, {std::move(found), {}});
                        // The first scan finished while this search ran.
                        if (p.devices.first_scan_finished
                            && p.shares.shared_folders_state.search_again_after_first_scan)
                            search_again_after_first_scan(w, p.shares, p.devices);
                    });
                });
            });
        if (!started)
            window.set_share_search_busy(false);
    }

    void sign_in(MainWindow& window, SharedFoldersParts&, const SignInRequest& request) override
    {
        window.set_signin_busy(true);
        window.set_signin_message(QString());
        // Closing the window (the runner's shut-down) ends the sign-in at once, whatever the computer does.
        const bool started = start_unwaited_job<core::Result<core::ComputerShares>>(
            [request](const core::JobControl& control) {
                return core::sign_in_and_list_shares(request.name, request.address, request.given, control);
            },
            [target = QPointer<MainWindow>(&window), handle = m_parts, request](
                core::Result<core::ComputerShares> answer) {
                post_to_ui_thread(target, [target, handle, request, answer = std::move(answer)](MainWindow& w) {
                    w.set_signin_busy(false);
                    handle.run([&](SharedFoldersParts& p) {
                        if (!answer.ok()) {
                            w.set_signin_message(to_qstring(answer.error));
                            return;
                        }
                        note_signed_in(w, p.shares, request.address, request.given);
                        replace_share_computer(w, p.shares, *answer.value);
                        (void)start_job([target, request] {
                            auto notice = save_or_forget_sign_in(request.address, request.given, request.remember);
                            if (!notice)
                                return;
                            post_to_ui_thread(target, [notice = std::move(*notice)](MainWindow& again) {
                                again.set_notice_text(to_qstring(notice));
                            });
                        });
                    });
                });
            });
        if (!started)
            window.set_signin_busy(false);
    }

    void signed_out(MainWindow& window,
        SharedFoldersParts& parts,
        const std::string& name,
        const std::string& address) override
    {
        rebuild_shared_folders_list(window, parts.shares);
        using Checked = std::optional<core::ComputerShares>;
        (void)start_unwaited_job<Checked>(
            [address, name](const core::JobControl& control) {
                return sign_out_job(address, name, control);
            },
            [target = QPointer<MainWindow>(&window), handle = m_parts](Checked computer_now) {
                if (!computer_now)
                    return;
                post_to_ui_thread(target, [handle, computer_now = std::move(*computer_now)](MainWindow& w) mutable {
                    handle.run([&](SharedFoldersParts& p) {
                        replace_share_computer(w, p.shares, std::move(computer_now));
                    });
                });
            });
    }

    void install_helper(MainWindow& window, SharedFoldersParts&) override
    {
        window.set_signin_busy(true);
        window.set_signin_message(QStringLiteral("A password window will ask for permission to install the helper."));
        const bool started = start_job([target = QPointer<MainWindow>(&window)] {
            auto failed = core::install_keyring_tools();
            post_to_ui_thread(target, [failed = std::move(failed)](MainWindow& w) {
                w.set_signin_busy(false);
                if (failed) {
                    w.set_signin_message(to_qstring(*failed));
                    return;
                }
                w.set_keyring_ready(true);
                w.set_signin_remember(true);
                w.set_signin_message(QString());
            });
        });
        if (!started)
            window.set_signin_busy(false);
    }

private:
    StateParts<SharedFoldersParts> m_parts;
};

} // namespace

std::shared_ptr<SharedFoldersActions> real_shared_folders(const StateParts<SharedFoldersParts>& parts)
{
    return std::make_shared<RealSharedFolders>(parts);
}

} // namespace lib
