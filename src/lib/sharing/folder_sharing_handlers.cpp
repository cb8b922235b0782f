#include "lib/sharing/folder_sharing_handlers.h"

#include "core/devices/device_list.h"
#include "core/sharing/local_shares.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/sharing_account.h"
#include "core/system/system_queries.h"
#include "core/text/unicode_text.h"
#include "lib/admin/admin_dialog.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/state/admin_gate.h"
#include "lib/state/window_wiring.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <algorithm>

namespace lib
{

namespace
{

/// What every sharing job reads again after its action, so the page shows the real state.
struct SharingSnapshot {
    core::SharingReadiness readiness;
    std::vector<core::LocalShare> shares;
};

SharingSnapshot read_snapshot()
{
    return {core::query_sharing_state(), core::list_shared_folders()};
}

void show_snapshot(MainWindow& window, const std::weak_ptr<AppState>& weak, const SharingSnapshot& snapshot)
{
    if (const auto app = weak.lock())
        show_folder_sharing_state(window, app->shares, snapshot.readiness, snapshot.shares);
}

void show_sample_shares(MainWindow& window, AppState& app)
{
    std::vector<LocalShareRow> rows;
    for (const core::LocalShare& share : app.sharing.sample_shared_folders)
        rows.push_back(local_share_row(share));
    window.set_my_share_rows(std::move(rows));
    app.shares.shared_folders_state.own_shares = app.sharing.sample_shared_folders;
    rebuild_shared_folders_list(window, app.shares);
}

void share_requested(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_share_folder_requested();
    });
    if (!require_admin_then(app.admin, QStringLiteral("Sharing a folder needs an admin."), std::move(held)))
        return;
    if (window.share_busy())
        return;
    const std::string folder = to_std(window.share_folder_path());
    const std::string name = core::trim_unicode(to_std(window.share_name()));
    const bool everyone = window.share_for_everyone();
    const bool can_change = window.share_allow_changes();
    const std::string address = this_computer_address(app.devices.entries, core::this_computer_name_text());
    if (!app.start.real_network) {
        const std::string trimmed_folder = core::trim_unicode(folder);
        if (const auto refused = core::new_share_name_refusal(name)) {
            window.set_share_message(to_qstring(*refused));
            window.set_share_message_ok(false);
        } else if (trimmed_folder.empty()) {
            window.set_share_message(QStringLiteral("Choose a folder to share first."));
            window.set_share_message_ok(false);
        } else {
            app.sharing.sample_shared_folders.push_back({name, trimmed_folder, everyone, can_change, true});
            window.set_share_message(share_success_message(name, address, {}));
            window.set_share_message_ok(true);
            window.set_share_folder_path(QString());
            window.set_share_name(QString());
        }
        show_sample_shares(window, app);
        return;
    }
    window.set_share_busy(true);
    window.set_share_message(QString());
    const bool started =
        start_job([target = QPointer<MainWindow>(&window), weak, folder, name, everyone, can_change, address] {
            auto outcome = core::share_folder_checked(name, folder, can_change, everyone, core::account_user_name());
            SharingSnapshot snapshot = read_snapshot();
            post_to_ui_thread(target,
                [weak, outcome = std::move(outcome), snapshot = std::move(snapshot), name, address](MainWindow& w) {
                    if (outcome.ok()) {
                        w.set_share_message(share_success_message(name, address, *outcome.value));
                        w.set_share_message_ok(true);
                        w.set_share_folder_path(QString());
                        w.set_share_name(QString());
                    } else {
                        w.set_share_message(to_qstring(outcome.error));
                        w.set_share_message_ok(false);
                    }
                    w.set_share_busy(false);
                    show_snapshot(w, weak, snapshot);
                });
        });
    if (!started)
        window.set_share_busy(false);
}

void choose_folder(MainWindow& window, AppState&)
{
    (void)start_job([target = QPointer<MainWindow>(&window)] {
        auto chosen = core::choose_folder_dialog();
        post_to_ui_thread(target, [chosen = std::move(chosen)](MainWindow& w) {
            if (!chosen.ok()) {
                w.set_share_message(to_qstring(chosen.error));
                w.set_share_message_ok(false);
                return;
            }
            if (chosen.value->empty())
                return;
            const QString folder = to_qstring(*chosen.value);
            if (w.share_name().isEmpty())
                w.set_share_name(suggested_share_name(folder));
            w.set_share_folder_path(folder);
        });
    });
}

void state_requested(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak)
{
    if (!app.start.real_network) {
        show_folder_sharing_state(window, app.shares, {true, true, true, true}, app.sharing.sample_shared_folders);
        return;
    }
    (void)start_job([target = QPointer<MainWindow>(&window), weak] {
        SharingSnapshot snapshot = read_snapshot();
        post_to_ui_thread(target, [weak, snapshot = std::move(snapshot)](MainWindow& w) {
            show_snapshot(w, weak, snapshot);
        });
    });
}

void setup_requested(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_sharing_setup_requested();
    });
    if (!require_admin_then(app.admin, QStringLiteral("Setting up folder sharing needs an admin."), std::move(held)))
        return;
    if (window.sharing_setup_busy())
        return;
    if (!app.start.real_network) {
        window.set_share_message(QStringLiteral("The sample network already has sharing set up."));
        window.set_share_message_ok(true);
        return;
    }
    window.set_sharing_setup_busy(true);
    window.set_share_message(QString());
    const bool started = start_job([target = QPointer<MainWindow>(&window), weak] {
        auto failed = core::ensure_file_server_running();
        SharingSnapshot snapshot = read_snapshot();
        post_to_ui_thread(target, [weak, failed = std::move(failed), snapshot = std::move(snapshot)](MainWindow& w) {
            const QString text = failed ? to_qstring(*failed)
                                        : QStringLiteral("Done: sharing is set up and the firewall lets your home "
                                                         "network through. You can share a folder now.");
            w.set_share_message(text);
            w.set_notice_text(text);
            w.set_share_message_ok(!failed);
            w.set_sharing_setup_busy(false);
            show_snapshot(w, weak, snapshot);
        });
    });
    if (!started)
        window.set_sharing_setup_busy(false);
}

QString stopped_message(const QString& name)
{
    return QStringLiteral("Stopped sharing \"%1\". The folder and its files were not touched.").arg(name);
}

void stop_requested(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak, const QString& share_name)
{
    HeldAction held(window, [share_name](MainWindow& again) {
        again.invoke_stop_share(share_name);
    });
    if (!require_admin_then(app.admin, QStringLiteral("Stopping a share needs an admin."), std::move(held)))
        return;
    if (!app.start.real_network) {
        std::erase_if(app.sharing.sample_shared_folders, [&share_name](const core::LocalShare& share) {
            return share.name == to_std(share_name);
        });
        show_sample_shares(window, app);
        window.set_share_message(stopped_message(share_name));
        window.set_share_message_ok(true);
        return;
    }
    (void)start_job([target = QPointer<MainWindow>(&window), weak, name = to_std(share_name), share_name] {
        auto failed = core::stop_sharing_folder(name);
        SharingSnapshot snapshot = read_snapshot();
        post_to_ui_thread(target,
            [weak, failed = std::move(failed), snapshot = std::move(snapshot), share_name](MainWindow& w) {
                w.set_share_message(failed ? to_qstring(*failed) : stopped_message(share_name));
                w.set_share_message_ok(!failed);
                show_snapshot(w, weak, snapshot);
            });
    });
}

void account_requested(MainWindow& window, AppState& app)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_make_sharing_account();
    });
    if (!require_admin_then(app.admin, QStringLiteral("Making the sharing account needs an admin."), std::move(held)))
        return;
    if (!app.start.real_network) {
        window.set_notice_text(QStringLiteral("The sample network is for looking only."));
        return;
    }
    confirm_dialog(window,
        app.admin,
        QStringLiteral("share-pass"),
        QStringLiteral("The account is called \"%1\".").arg(to_qstring(std::string(core::sharing_account_user))),
        QString());
}

} // namespace

QString
share_success_message(const std::string& name, const std::string& address, const std::vector<std::string>& notes)
{
    QString text = address.empty()
        ? QStringLiteral("Shared \"%1\". This computer's address is not known yet.").arg(to_qstring(name))
        : QStringLiteral("Shared \"%1\". Other computers can open it at smb://%2/%3.")
              .arg(to_qstring(name), to_qstring(address), to_qstring(core::percent_encode(name)));
    for (const std::string& note : notes)
        text += QLatin1Char('\n') + to_qstring(note);
    return text;
}

QString suggested_share_name(const QString& folder)
{
    QString text = folder;
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QString last = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    return core::new_share_name_refusal(to_std(last)) ? QString() : last;
}

std::string this_computer_address(const std::vector<core::DeviceEntry>& entries, std::string_view computer_name)
{
    for (const core::DeviceEntry& entry : entries) {
        if (entry.kind == "this-pc" && !entry.address.empty())
            return entry.address;
    }
    // Other computers find this one by its name too, when the name can stand in an address.
    const bool host_name = !computer_name.empty() && computer_name.size() <= 253
        && std::all_of(computer_name.begin(), computer_name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                   || c == '.';
           });
    return host_name ? std::string(computer_name) : std::string();
}

void wire_folder_sharing_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const std::weak_ptr<AppState> weak = app;
    window.on_share_folder_requested(bound_handler<>(window, app, [weak](MainWindow& w, AppState& a) {
        share_requested(w, a, weak);
    }));
    window.on_choose_share_folder(bound_handler<>(window, app, choose_folder));
    window.on_sharing_state_requested(bound_handler<>(window, app, [weak](MainWindow& w, AppState& a) {
        state_requested(w, a, weak);
    }));
    window.on_sharing_setup_requested(bound_handler<>(window, app, [weak](MainWindow& w, AppState& a) {
        setup_requested(w, a, weak);
    }));
    window.on_stop_share(
        bound_handler<const QString&>(window, app, [weak](MainWindow& w, AppState& a, const QString& share_name) {
            stop_requested(w, a, weak, share_name);
        }));
    window.on_make_sharing_account(bound_handler<>(window, app, account_requested));
    app->admin.sharing_account_maker = SharingAccountMaker{[](std::string_view password) {
                                                               return core::check_sharing_password(password);
                                                           },
        [](const std::string&, const std::string& password) {
            return core::create_sharing_account(password);
        }};
}

} // namespace lib
