#include "lib/sharing/folder_sharing_handlers.h"

#include "core/devices/device_list.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/system/system_queries.h"
#include "core/text/unicode_text.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/folder_sharing_actions.h"
#include "lib/state/admin_gate.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <algorithm>

namespace lib
{

namespace
{

void share_requested(MainWindow& window, FolderSharingParts& parts, FolderSharingActions& actions)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_share_folder_requested();
    });
    if (!require_admin_then(parts.admin, QStringLiteral("Sharing a folder needs an admin."), std::move(held)))
        return;
    if (window.share_busy())
        return;
    ShareRequest request;
    request.folder = to_std(window.share_folder_path());
    request.name = core::trim_unicode(to_std(window.share_name()));
    request.everyone = window.share_for_everyone();
    request.can_change = window.share_allow_changes();
    request.address = this_computer_address(parts.devices.entries, core::this_computer_name_text());
    actions.share(window, parts, request);
}

void choose_folder(MainWindow& window)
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

void setup_requested(MainWindow& window, FolderSharingParts& parts, FolderSharingActions& actions)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_sharing_setup_requested();
    });
    if (!require_admin_then(parts.admin, QStringLiteral("Setting up folder sharing needs an admin."), std::move(held)))
        return;
    if (window.sharing_setup_busy())
        return;
    actions.set_up(window, parts);
}

void stop_requested(MainWindow& window,
    FolderSharingParts& parts,
    FolderSharingActions& actions,
    const QString& share_name)
{
    HeldAction held(window, [share_name](MainWindow& again) {
        again.invoke_stop_share(share_name);
    });
    if (!require_admin_then(parts.admin, QStringLiteral("Stopping a share needs an admin."), std::move(held)))
        return;
    actions.stop(window, parts, share_name);
}

void account_requested(MainWindow& window, FolderSharingParts& parts, FolderSharingActions& actions)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_make_sharing_account();
    });
    if (!require_admin_then(parts.admin, QStringLiteral("Making the sharing account needs an admin."), std::move(held)))
        return;
    actions.make_account(window, parts);
}

} // namespace

QString stopped_sharing_message(const QString& name)
{
    return QStringLiteral("Stopped sharing \"%1\". The folder and its files were not touched.").arg(name);
}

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

void wire_folder_sharing_handlers(MainWindow& window,
    const StateParts<FolderSharingParts>& parts,
    std::shared_ptr<FolderSharingActions> actions)
{
    window.on_share_folder_requested(bound_handler<>(window, parts, [actions](MainWindow& w, FolderSharingParts& p) {
        share_requested(w, p, *actions);
    }));
    window.on_choose_share_folder(bound_handler<>(window, parts, [](MainWindow& w, FolderSharingParts&) {
        choose_folder(w);
    }));
    window.on_sharing_state_requested(bound_handler<>(window, parts, [actions](MainWindow& w, FolderSharingParts& p) {
        actions->show_state(w, p);
    }));
    window.on_sharing_setup_requested(bound_handler<>(window, parts, [actions](MainWindow& w, FolderSharingParts& p) {
        setup_requested(w, p, *actions);
    }));
    window.on_stop_share(bound_handler<const QString&>(window,
        parts,
        [actions](MainWindow& w, FolderSharingParts& p, const QString& share_name) {
            stop_requested(w, p, *actions, share_name);
        }));
    window.on_make_sharing_account(bound_handler<>(window, parts, [actions](MainWindow& w, FolderSharingParts& p) {
        account_requested(w, p, *actions);
    }));
    parts.run([](FolderSharingParts& p) {
        p.admin.sharing_account_maker = SharingAccountMaker{[](std::string_view password) {
                                                                return core::check_sharing_password(password);
                                                            },
            [](const std::string&, const std::string& password) {
                return core::create_sharing_account(password);
            }};
    });
}

} // namespace lib
