#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/sharing/this_computer/sharing_facts.h"
#include "core/system/system_queries.h"
#include "lib/admin/admin_dialog.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/folder_sharing_actions.h"
#include "lib/sharing/folder_sharing_handlers.h"
#include "lib/sharing/share_rows.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

namespace lib
{

namespace
{

// Every job reads the sharing facts again after its action, so the page shows the real state.
class RealFolderSharing final : public FolderSharingActions
{
public:
    explicit RealFolderSharing(const StateParts<FolderSharingParts>& parts)
        : m_parts(parts)
    {
    }

    void share(MainWindow& window, FolderSharingParts&, const ShareRequest& request) override
    {
        window.set_share_busy(true);
        window.set_share_message(QString());
        const bool started = start_job([target = QPointer<MainWindow>(&window), parts = m_parts, request] {
            auto outcome = core::share_folder_checked(request.name,
                request.folder,
                request.can_change,
                request.everyone,
                core::account_user_name());
            core::SharingFacts snapshot = core::read_sharing_facts();
            post_to_ui_thread(target,
                [parts, outcome = std::move(outcome), snapshot = std::move(snapshot), request](MainWindow& w) {
                    if (outcome.ok()) {
                        w.set_share_message(share_success_message(request.name, request.address, *outcome.value));
                        w.set_share_message_ok(true);
                        w.set_share_folder_path(QString());
                        w.set_share_name(QString());
                    } else {
                        w.set_share_message(to_qstring(outcome.error));
                        w.set_share_message_ok(false);
                    }
                    w.set_share_busy(false);
                    show_snapshot(w, parts, snapshot);
                });
        });
        if (!started)
            window.set_share_busy(false);
    }

    void show_state(MainWindow& window, FolderSharingParts&) override
    {
        (void)start_job([target = QPointer<MainWindow>(&window), parts = m_parts] {
            core::SharingFacts snapshot = core::read_sharing_facts();
            post_to_ui_thread(target, [parts, snapshot = std::move(snapshot)](MainWindow& w) {
                show_snapshot(w, parts, snapshot);
            });
        });
    }

    void set_up(MainWindow& window, FolderSharingParts&) override
    {
        window.set_sharing_setup_busy(true);
        window.set_share_message(QString());
        const bool started = start_job([target = QPointer<MainWindow>(&window), parts = m_parts] {
            auto failed = core::ensure_file_server_running();
            core::SharingFacts snapshot = core::read_sharing_facts();
            post_to_ui_thread(target,
                [parts, failed = std::move(failed), snapshot = std::move(snapshot)](MainWindow& w) {
                    const QString text = failed ? to_qstring(*failed)
                                                : QStringLiteral("Done: sharing is set up and the firewall lets your "
                                                                 "home network through. You can share a folder now.");
                    w.set_share_message(text);
                    w.set_notice_text(text);
                    w.set_share_message_ok(!failed);
                    w.set_sharing_setup_busy(false);
                    show_snapshot(w, parts, snapshot);
                });
        });
        if (!started)
            window.set_sharing_setup_busy(false);
    }

    void stop(MainWindow& window, FolderSharingParts&, const QString& share_name) override
    {
        (void)start_job(
            [target = QPointer<MainWindow>(&window), parts = m_parts, name = to_std(share_name), share_name] {
                auto failed = core::stop_sharing_folder(name);
                core::SharingFacts snapshot = core::read_sharing_facts();
                post_to_ui_thread(target,
                    [parts, failed = std::move(failed), snapshot = std::move(snapshot), share_name](MainWindow& w) {
                        w.set_share_message(failed ? to_qstring(*failed) : stopped_sharing_message(share_name));
                        w.set_share_message_ok(!failed);
                        show_snapshot(w, parts, snapshot);
                    });
            });
    }

    void make_account(MainWindow& window, FolderSharingParts& parts) override
    {
        confirm_dialog(window,
            parts.admin,
            QStringLiteral("share-pass"),
            QStringLiteral("The account is called \"%1\".").arg(to_qstring(std::string(core::sharing_account_user))),
            QString());
    }

private:
    static void
    show_snapshot(MainWindow& window, const StateParts<FolderSharingParts>& parts, const core::SharingFacts& snapshot)
    {
        parts.run([&](FolderSharingParts& p) {
            show_folder_sharing_state(window, p.shares, snapshot);
        });
    }

    StateParts<FolderSharingParts> m_parts;
};

} // namespace

std::shared_ptr<FolderSharingActions> real_folder_sharing(const StateParts<FolderSharingParts>& parts)
{
    return std::make_shared<RealFolderSharing>(parts);
}

} // namespace lib
