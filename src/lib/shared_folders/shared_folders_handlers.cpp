#include "lib/shared_folders/shared_folders_handlers.h"

#include "core/common/platform.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/opening/open_items.h"
#include "core/text/unicode_text.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_actions.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/sharing/sign_in_jobs.h"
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

void search_folders(MainWindow& window, SharedFoldersParts& parts, SharedFoldersActions& actions)
{
    if (window.share_search_busy())
        return;
    window.set_share_search_busy(true);
    window.set_share_search_text(QString());
    SharesCells& cells = parts.shares;
    std::map<std::string, std::string> kinds;
    const std::vector<NetworkComputer> computers = list_network_computers(parts.devices, &parts.config, kinds);
    kinds.erase("this");
    for (auto& [address, kind] : kinds)
        cells.device_kinds_by_address[address] = std::move(kind);
    actions.search(window, parts, share_candidates(computers, most_share_candidates));
}

void folders_sign_in(MainWindow& window,
    SharedFoldersParts& parts,
    SharedFoldersActions& actions,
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
    actions.sign_in(window, parts, {to_std(computer), to_std(address), given, remember});
}

void folders_sign_out(MainWindow& window,
    SharedFoldersParts& parts,
    SharedFoldersActions& actions,
    const QString& computer,
    const QString& address)
{
    const std::string where = to_std(address);
    parts.shares.browser.remembered_sign_ins.erase(where);
    parts.shares.saved_sign_in_computers.erase(where);
    drop_saved_sign_in_refusal(parts.shares.browser, where);
    window.set_notice_text(core::on_windows
            ? QStringLiteral("Signed out. Windows may keep a folder open for a few more minutes.")
            : QStringLiteral("Signed out. The file manager may keep a folder open until you eject it there."));
    actions.signed_out(window, parts, to_std(computer), where);
}

/// The browser's computers as the page knows them, so the window opens on what the page shows; this computer is
/// named as the browser's own search names it, "{name} (this computer)".
std::vector<core::ComputerEntry> browser_computers(const SharesCells& cells, const std::string& own_name)
{
    std::vector<core::ComputerEntry> computers;
    core::ComputerEntry own;
    own.key = "this";
    own.name = own_name.empty() ? std::string("This computer") : own_name + " (this computer)";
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
    SharedFoldersParts& parts,
    const FolderWindowOpener& open_window,
    const QString& computer,
    const QString& share,
    const QString& address,
    const QString& path,
    bool local)
{
    parts.shares.browser.computer_list = browser_computers(parts.shares, to_std(window.own_computer_name()));
    core::BrowsePlace place;
    place.computer_label = to_std(computer);
    place.address = to_std(address);
    place.share = to_std(share);
    place.share_path = to_std(path);
    place.computer_key = local ? std::string("this") : place.address;
    if (const auto known = parts.shares.browser.remembered_sign_ins.find(place.address);
        !local && known != parts.shares.browser.remembered_sign_ins.end())
        place.sign_in = known->second;
    place.on_this_computer = local;
    place.level = 2;
    open_window(window, std::move(place));
}

void open_in_file_manager(MainWindow& window, const SharedFoldersParts& parts, const QString& location)
{
    const std::string where = to_std(location);
    // The sample computers are not on this network: the file manager must not go looking for them.
    if (!parts.real_network && where.starts_with("smb://")) {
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

void install_sharing_helper(MainWindow& window, SharedFoldersParts& parts, SharedFoldersActions& actions)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_keyring_helper_install();
    });
    if (!require_admin_then(parts.admin, QStringLiteral("Installing a helper needs an admin."), std::move(held)))
        return;
    if (window.signin_busy())
        return;
    actions.install_helper(window, parts);
}

} // namespace

void note_signed_in(MainWindow& window,
    SharesCells& cells,
    const std::string& address,
    const core::SignIn& folders_sign_in)
{
    take_given_sign_in(cells.browser, cells.saved_sign_in_computers, address, folders_sign_in);
    window.set_signin_password(QString());
    window.set_signin_message(QString());
    window.set_signin_open(false);
}

void search_again_after_first_scan(MainWindow& window, SharesCells& cells, const DeviceView& devices)
{
    SharedFoldersState& state = cells.shared_folders_state;
    if (!state.search_again_after_first_scan || !devices.first_scan_finished || window.share_search_busy())
        return;
    state.search_again_after_first_scan = false;
    window.invoke_share_search_requested();
}

std::vector<core::ComputerToCheck> share_candidates(const std::vector<NetworkComputer>& computers, std::size_t most)
{
    std::vector<core::ComputerToCheck> candidates;
    for (const NetworkComputer& computer : computers) {
        if (candidates.size() >= most)
            break;
        candidates.push_back(
            {computer.display_name.empty() ? computer.address : computer.display_name, computer.address, false});
    }
    return candidates;
}

void wire_shared_folders_handlers(MainWindow& window,
    const StateParts<SharedFoldersParts>& parts,
    std::shared_ptr<SharedFoldersActions> actions,
    FolderWindowOpener open_window)
{
    window.on_share_search_requested(bound_handler<>(window, parts, [actions](MainWindow& w, SharedFoldersParts& p) {
        search_folders(w, p, *actions);
    }));
    window.on_sign_in(
        bound_handler<const QString&, const QString&, const QString&, const QString&, bool, const QString&>(window,
            parts,
            [actions](MainWindow& w,
                SharedFoldersParts& p,
                const QString& computer,
                const QString&,
                const QString& password,
                const QString& user,
                bool remember,
                const QString& address) {
                folders_sign_in(w, p, *actions, computer, password, user, remember, address);
            }));
    window.on_sign_out(bound_handler<const QString&, const QString&, const QString&>(window,
        parts,
        [actions](MainWindow& w,
            SharedFoldersParts& p,
            const QString& computer,
            const QString&,
            const QString& address) {
            folders_sign_out(w, p, *actions, computer, address);
        }));
    window.on_browse_folder(
        bound_handler<const QString&, const QString&, const QString&, const QString&, const QString&, bool>(window,
            parts,
            [open_window = std::move(open_window)](MainWindow& w,
                SharedFoldersParts& p,
                const QString& computer,
                const QString& share,
                const QString&,
                const QString& address,
                const QString& path,
                bool local) {
                open_folder(w, p, open_window, computer, share, address, path, local);
            }));
    window.on_open_in_file_manager(bound_handler<const QString&>(window, parts, open_in_file_manager));
    window.on_share_computer_toggled(
        bound_handler<const QString&>(window, parts, [](MainWindow& w, SharedFoldersParts& p, const QString& address) {
            toggle_share_computer(w, p.shares, to_std(address));
        }));
    window.on_keyring_helper_install(bound_handler<>(window, parts, [actions](MainWindow& w, SharedFoldersParts& p) {
        install_sharing_helper(w, p, *actions);
    }));
}

} // namespace lib
