#include "lib/shared_folders/shared_folders_handlers.h"

#include "core/common/platform.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/saved_sign_ins.h"
#include "core/sharing/transfers/open_items.h"
#include "core/text/unicode_text.h"
#include "lib/main_window/main_window.h"
#include "lib/shares_window/shares_window_open.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/sharing/sign_in_jobs.h"
#include "lib/state/admin_gate.h"
#include "lib/state/window_wiring.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace lib
{

namespace
{

/// The search asks at most this many computers.
constexpr std::size_t most_share_candidates = 64;

void search(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak)
{
    if (window.share_search_busy())
        return;
    window.set_share_search_busy(true);
    window.set_share_search_text(QString());
    SharesCells& cells = app.shares;
    for (const core::DeviceEntry& device : app.devices.entries) {
        if (!device.address.empty())
            cells.device_kinds_by_address[device.address] =
                device.computer_kind.empty() ? device.kind : device.computer_kind;
    }
    if (!app.start.real_network) {
        for (const auto& [address, kind] : sample_share_kinds())
            cells.device_kinds_by_address[address] = kind;
        show_network_shares_result(window,
            cells,
            core::Result<std::vector<core::ComputerShares>>{sample_share_computers(cells.browser.remembered_sign_ins),
                {}});
        return;
    }
    if (!app.devices.first_scan_finished)
        cells.shared_folders_state.search_again_after_first_scan = true;
    // Only sign-ins given in this run go out: a saved sign-in is offered when the user signs in to or lists that
    // one computer, never to whatever computer now holds its address.
    core::SavedSignIns sign_ins(cells.browser.remembered_sign_ins.begin(), cells.browser.remembered_sign_ins.end());
    const bool started = start_job([target = QPointer<MainWindow>(&window),
                                       weak,
                                       candidates = share_candidates(app.devices.entries, most_share_candidates),
                                       sign_ins = std::move(sign_ins)] {
        std::vector<core::ComputerShares> found = core::check_all_computers(candidates, sign_ins);
        post_to_ui_thread(target, [weak, found = std::move(found)](MainWindow& w) mutable {
            const auto a = weak.lock();
            if (!a)
                return;
            show_network_shares_result(w, a->shares, {std::move(found), {}});
            // The first scan finished while this search ran.
            if (a->devices.first_scan_finished && a->shares.shared_folders_state.search_again_after_first_scan)
                search_again_after_first_scan(w, *a);
        });
    });
    if (!started)
        window.set_share_search_busy(false);
}

void signed_in(MainWindow& window, SharesCells& cells, const std::string& address, const core::SignIn& sign_in)
{
    cells.browser.remembered_sign_ins[address] = sign_in;
    window.set_signin_password(QString());
    window.set_signin_message(QString());
    window.set_signin_open(false);
}

void sign_in(MainWindow& window,
    AppState& app,
    const std::weak_ptr<AppState>& weak,
    const QString& computer,
    const QString& password,
    const QString& user,
    bool remember,
    const QString& address)
{
    if (window.signin_busy())
        return;
    const core::SignIn given{core::trim_unicode(to_std(user)), to_std(password)};
    if (const auto refusal = core::check_sign_in_text(given.user, given.password)) {
        window.set_signin_message(to_qstring(*refusal));
        return;
    }
    const std::string where = to_std(address);
    const std::string name = to_std(computer);
    if (!app.start.real_network) {
        signed_in(window, app.shares, where, given);
        replace_share_computer(window, app.shares, {name, where, sample_signed_in_shares(), {}});
        return;
    }
    window.set_signin_busy(true);
    window.set_signin_message(QString());
    const bool started = start_job([target = QPointer<MainWindow>(&window), weak, name, where, given, remember] {
        core::Result<core::ComputerShares> answer = core::sign_in_and_list_shares(name, where, given);
        post_to_ui_thread(target, [target, weak, where, given, remember, answer = std::move(answer)](MainWindow& w) {
            w.set_signin_busy(false);
            const auto a = weak.lock();
            if (!a)
                return;
            if (!answer.ok()) {
                w.set_signin_message(to_qstring(answer.error));
                return;
            }
            signed_in(w, a->shares, where, given);
            replace_share_computer(w, a->shares, *answer.value);
            (void)start_job([target, where, given, remember] {
                auto notice = save_or_forget_sign_in(where, given, remember);
                if (!notice)
                    return;
                post_to_ui_thread(target, [notice = std::move(*notice)](MainWindow& again) {
                    again.set_notice_text(to_qstring(notice));
                });
            });
        });
    });
    if (!started)
        window.set_signin_busy(false);
}

void sign_out(MainWindow& window,
    AppState& app,
    const std::weak_ptr<AppState>& weak,
    const QString& computer,
    const QString& address)
{
    const std::string where = to_std(address);
    const std::string name = to_std(computer);
    app.shares.browser.remembered_sign_ins.erase(where);
    app.shares.saved_sign_in_computers.erase(where);
    window.set_notice_text(core::on_windows
            ? QStringLiteral("Signed out. Windows may keep a folder open for a few more minutes.")
            : QStringLiteral("Signed out. The file manager may keep a folder open until you eject it there."));
    if (!app.start.real_network) {
        const auto sample = sample_share_computers(app.shares.browser.remembered_sign_ins);
        const auto same = std::find_if(sample.begin(), sample.end(), [&where](const core::ComputerShares& c) {
            return c.address == where;
        });
        replace_share_computer(window,
            app.shares,
            same != sample.end() ? *same : core::ComputerShares{name, where, {}, {}});
        return;
    }
    rebuild_shared_folders_list(window, app.shares);
    (void)start_job([target = QPointer<MainWindow>(&window), weak, where, name] {
        auto computer_now = sign_out_job(where, name);
        if (!computer_now)
            return;
        post_to_ui_thread(target, [weak, computer_now = std::move(*computer_now)](MainWindow& w) mutable {
            if (const auto a = weak.lock())
                replace_share_computer(w, a->shares, std::move(computer_now));
        });
    });
}

/// The browser's computers as the page knows them, so the window opens on what the page shows.
std::vector<core::ComputerEntry> browser_computers(const SharesCells& cells, const std::string& own_name)
{
    std::vector<core::ComputerEntry> computers;
    core::ComputerEntry own;
    own.key = "this";
    own.name = own_name;
    own.shares = local_share_rows(cells.shared_folders_state.own_shares);
    own.is_this_computer = true;
    own.kind = "this-pc";
    computers.push_back(std::move(own));
    for (const core::ComputerShares& computer : cells.shared_folders_state.computers) {
        core::ComputerEntry entry;
        entry.key = computer.address;
        entry.name = computer.name;
        entry.address = computer.address;
        entry.shares = computer.shares;
        const auto kind = cells.device_kinds_by_address.find(computer.address);
        entry.kind = kind == cells.device_kinds_by_address.end() ? "pc" : kind->second;
        entry.note = computer.message;
        computers.push_back(std::move(entry));
    }
    return computers;
}

void open_folder(MainWindow& window,
    AppState& app,
    const std::weak_ptr<AppState>& weak,
    const QString& computer,
    const QString& share,
    const QString& address,
    const QString& path,
    bool local)
{
    const auto owner = weak.lock();
    if (!owner)
        return;
    const QString own_name =
        window.own_computer_name().isEmpty() ? QStringLiteral("This computer") : window.own_computer_name();
    app.shares.browser.computer_list = browser_computers(app.shares, to_std(own_name));
    core::BrowsePlace place;
    place.computer_label = to_std(computer);
    place.address = to_std(address);
    place.share = to_std(share);
    place.share_path = to_std(path);
    place.computer_key = local ? std::string("this") : place.address;
    if (const auto known = app.shares.browser.remembered_sign_ins.find(place.address);
        !local && known != app.shares.browser.remembered_sign_ins.end())
        place.sign_in = known->second;
    place.on_this_computer = local;
    place.level = 2;
    open_folder_window(window, owner, std::move(place));
}

void open_in_file_manager(MainWindow& window, AppState& app, const QString& location)
{
    const std::string where = to_std(location);
    // The sample computers are not on this network: the file manager must not go looking for them.
    if (!app.start.real_network && where.starts_with("smb://")) {
        window.set_notice_text(QStringLiteral("The sample network is for looking only."));
        return;
    }
    window.set_notice_text(QStringLiteral("Opening it in your file manager..."));
    // The openers are waited for on a worker; only a failure changes the notice.
    (void)start_job([target = QPointer<MainWindow>(&window), where] {
        if (auto failed = core::open_location(where))
            post_to_ui_thread(target, [failed = std::move(*failed)](MainWindow& w) {
                w.set_notice_text(to_qstring(failed));
            });
    });
}

void install_helper(MainWindow& window, AppState& app)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_keyring_helper_install();
    });
    if (!require_admin_then(app.admin, QStringLiteral("Installing a helper needs an admin."), std::move(held)))
        return;
    if (window.signin_busy())
        return;
    if (!app.start.real_network) {
        window.set_keyring_ready(true);
        return;
    }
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

} // namespace

void search_again_after_first_scan(MainWindow& window, AppState& app)
{
    SharedFoldersState& state = app.shares.shared_folders_state;
    if (!state.search_again_after_first_scan || !app.devices.first_scan_finished || window.share_search_busy())
        return;
    state.search_again_after_first_scan = false;
    window.invoke_share_search_requested();
}

std::vector<core::ComputerToCheck> share_candidates(const std::vector<core::DeviceEntry>& devices, std::size_t most)
{
    std::vector<core::ComputerToCheck> candidates;
    for (const core::DeviceEntry& device : devices) {
        if (candidates.size() >= most)
            break;
        if (!device.online || device.address.empty() || device.kind == "internet" || device.kind == "this-pc")
            continue;
        candidates.push_back({device.name.empty() ? device.address : device.name, device.address, false});
    }
    return candidates;
}

std::map<std::string, std::string> sample_share_kinds()
{
    return {{"192.168.1.62", "nas"}, {"192.168.1.23", "laptop"}};
}

std::vector<core::ShareEntry> sample_signed_in_shares()
{
    return {{"Documents", "", ""}, {"Pictures", "", ""}, {"Users", "", ""}, {"Backups", "", ""}};
}

std::vector<core::ComputerShares> sample_share_computers(const std::map<std::string, core::SignIn>& sign_ins)
{
    std::vector<core::ComputerShares> computers{
        {"Old Media Box", "192.168.1.62", {{"Music", "Family music", ""}, {"Videos", "Films and home movies", ""}}, {}},
        {"Lounge Laptop", "192.168.1.23", {}, "Needs a password to list its shares"},
    };
    for (core::ComputerShares& computer : computers) {
        if (sign_ins.contains(computer.address)) {
            computer.shares = sample_signed_in_shares();
            computer.message.clear();
        }
    }
    return computers;
}

void wire_shared_folders_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const std::weak_ptr<AppState> weak = app;
    window.on_share_search_requested(bound_handler<>(window, app, [weak](MainWindow& w, AppState& a) {
        search(w, a, weak);
    }));
    window.on_sign_in(
        bound_handler<const QString&, const QString&, const QString&, const QString&, bool, const QString&>(window,
            app,
            [weak](MainWindow& w,
                AppState& a,
                const QString& computer,
                const QString&,
                const QString& password,
                const QString& user,
                bool remember,
                const QString& address) {
                sign_in(w, a, weak, computer, password, user, remember, address);
            }));
    window.on_sign_out(bound_handler<const QString&, const QString&, const QString&>(window,
        app,
        [weak](MainWindow& w, AppState& a, const QString& computer, const QString&, const QString& address) {
            sign_out(w, a, weak, computer, address);
        }));
    window.on_browse_folder(
        bound_handler<const QString&, const QString&, const QString&, const QString&, const QString&, bool>(window,
            app,
            [weak](MainWindow& w,
                AppState& a,
                const QString& computer,
                const QString& share,
                const QString&,
                const QString& address,
                const QString& path,
                bool local) {
                open_folder(w, a, weak, computer, share, address, path, local);
            }));
    window.on_open_in_file_manager(bound_handler<const QString&>(window, app, open_in_file_manager));
    window.on_share_computer_toggled(
        bound_handler<const QString&>(window, app, [](MainWindow& w, AppState& a, const QString& address) {
            toggle_share_computer(w, a.shares, to_std(address));
        }));
    window.on_keyring_helper_install(bound_handler<>(window, app, install_helper));
}

} // namespace lib
