#include "lib/shares_window/shares_place_show.h"

#include "core/sharing/browsing/network_share_search.h"
#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/other_computers/saved_sign_ins.h"
#include "core/sharing/other_computers/share_properties.h"
#include "lib/shares_window/shares_folder_watch.h"
#include "lib/shares_window/shares_relisting_hold.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shares_places.h"
#include "lib/sharing/sign_in_jobs.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"
#include "lib/window/qt_text.h"
#include "lib/window/unwaited_work.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace lib
{

namespace
{

constexpr std::string_view guests_only_status =
    "Only the folders open to everyone are listed. Press Sign in to see more.";
constexpr std::string_view guests_only_after_refusal = " Only the folders open to everyone are listed.";
constexpr std::string_view one_blank_angle = " \xE2\x80\xBA "; // " › "
constexpr std::string_view two_blank_angle = "  \xE2\x80\xBA  ";
constexpr std::chrono::milliseconds sidebar_listing_delay{300};

const core::ComputerEntry* shown_computer_by_key(const core::SharesUiState& ui, const std::string& key)
{
    const auto it = std::find_if(ui.computer_list.begin(), ui.computer_list.end(), [&](const auto& computer) {
        return computer.key == key;
    });
    return it == ui.computer_list.end() ? nullptr : &*it;
}

bool same_rows(const std::vector<ShareItemRow>& a, const std::vector<ShareItemRow>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ShareItemRow& x, const ShareItemRow& y) {
        return x.detail_text == y.detail_text && x.second_text == y.second_text && x.name_text == y.name_text
            && x.opens_inward == y.opens_inward && x.flag_two == y.flag_two && x.flag_three == y.flag_three;
    });
}

/// The status line of a computer shown to a guest: that the folders listed are those open to everyone, and why
/// when its saved sign-in was not accepted.
std::string guests_only_text(const core::SharesUiState& ui, const std::string& address)
{
    if (saved_sign_in_refused(ui, address))
        return core::saved_sign_in_refused_note + std::string(guests_only_after_refusal);
    return std::string(guests_only_status);
}

std::string hint_for(const core::BrowsePlace& place, const core::SharesUiState& ui)
{
    if (place.level == 0)
        return "Double-click a computer to see the folders it shares";
    if (place.level == 1) {
        const core::ComputerEntry* computer = shown_computer_by_key(ui, place.computer_key);
        return "Shares on your network" + std::string(two_blank_angle) + (computer ? computer->name : std::string());
    }
    std::string text = place.computer_label + std::string(one_blank_angle) + place.share;
    for (const std::string& folder : place.folders)
        text += std::string(one_blank_angle) + folder;
    return text;
}

std::vector<TextPairRow> path_part_rows(const core::SharesBrowseState& state, const core::SharesUiState& ui)
{
    std::vector<TextPairRow> rows;
    for (const auto& [label, key] : core::place_path_parts(state, ui))
        rows.push_back({to_qstring(key), to_qstring(label)});
    return rows;
}

/// What a listing of another computer's folder gives back: the items or the sentence, and a saved sign-in that
/// opened it when none was given.
struct RemoteListing {
    core::Result<std::vector<core::FolderItem>> listed;
    std::optional<core::SignIn> saved_sign_in_used;
    /// The entries the listing left out, this program's own names, for the sweep of left parts.
    std::vector<core::FolderItem> own_names;
};

/// Lists with the place's sign-in; without one, a refusal is tried once more with the sign-in saved for that
/// computer, so stored sign-ins go only to the computer the user opens. Each listing is one smbclient run that
/// ends with it: nothing more is done in the share. The stop of `control` ends it at once, the look-up of the saved
/// sign-in too.
RemoteListing list_remote_folder(core::RemoteFolder folder, bool offer_saved, const core::JobControl& control)
{
    RemoteListing answer;
    answer.listed = core::list_folder_once(folder, control, &answer.own_names);
    if (answer.listed.value || folder.sign_in || !offer_saved || control.stop_requested())
        return answer;
    const std::optional<core::SignIn> saved = core::saved_sign_in_for(folder.address, control);
    if (!saved)
        return answer;
    folder.sign_in = saved;
    auto retried = core::list_folder_once(folder, control, &answer.own_names);
    if (retried.value) {
        answer.listed = std::move(retried);
        answer.saved_sign_in_used = saved;
    }
    return answer;
}

/// The names of the folders among `listed`'s items; none for a failed listing.
std::vector<std::string> folder_names(const core::Result<std::vector<core::FolderItem>>& listed)
{
    std::vector<std::string> folders;
    if (listed.value) {
        for (const core::FolderItem& item : *listed.value) {
            if (item.is_folder)
                folders.push_back(item.name);
        }
    }
    return folders;
}

/// Keeps a folder's subfolders for the sidebar. A failed listing is stored empty too, so the sidebar does not ask
/// again on every rebuild.
void store_folder_listing(const std::shared_ptr<SharesWindowSession>& session,
    const std::string& key,
    std::vector<std::string> folders)
{
    core::SharesUiState& ui = session->app->shares.browser;
    ui.requested_folder_listings.erase(key);
    ui.sidebar_folder_listings[key] = std::move(folders);
}

/// A listing of the shown place as the window takes it: the rows and the folders' names are made on the worker, so
/// the window's thread only puts them in place (for a folder of thousands that work is no longer between the
/// listing's end and the first frame).
struct ShownListing {
    std::optional<std::vector<ShareItemRow>> rows;
    std::vector<std::string> folders;
    std::string error;
    std::optional<core::SignIn> saved_sign_in_used;
    /// The entries the listing left out, for the sweep of left parts once the rows are shown.
    std::vector<core::FolderItem> own_names;
};

ShownListing shown_listing(RemoteListing answer)
{
    ShownListing shown;
    shown.saved_sign_in_used = std::move(answer.saved_sign_in_used);
    shown.own_names = std::move(answer.own_names);
    if (!answer.listed.value) {
        shown.error = std::move(answer.listed.error);
        return shown;
    }
    shown.folders = folder_names(answer.listed);
    shown.rows = share_item_rows(*answer.listed.value);
    return shown;
}

/// The sidebar's listings of the place's folders, and of computers whose shares are not known yet, a moment after a
/// place's own listing is shown: the smbclient they start would otherwise compete with drawing the rows just shown.
/// A computer whose shares are known is not listed again for every folder opened in it, so an open runs one
/// smbclient, its own listing; showing the computer or the network lists them afresh. Not when another place is
/// shown by then (showing it asks for them itself).
void refresh_computer_shares_soon(const std::shared_ptr<SharesWindowSession>& session)
{
    std::weak_ptr<SharesWindowSession> weak = session;
    QTimer::singleShot(sidebar_listing_delay, session->window, [weak, generation = session->listing_generation] {
        const auto alive = weak.lock();
        if (alive && alive->listing_generation == generation)
            refresh_all_computer_shares(alive, false);
    });
}

void start_remote_listing(const std::shared_ptr<SharesWindowSession>& session, bool relisting)
{
    const core::BrowsePlace& place = session->browse.current;
    core::RemoteFolder folder{place.address,
        place.share,
        place.folders,
        core::sign_in_for_place(session->browse, session->app->shares.browser)};
    const std::uint64_t generation = session->listing_generation;
    const bool offer_saved = !folder.sign_in;
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    // The window's close (the runner's shut-down) ends the listing at once, whatever the server does.
    const auto list = [folder, offer_saved](const core::JobControl& control) {
        return shown_listing(list_remote_folder(folder, offer_saved, control));
    };
    const auto show = [weak, target, folder, generation, relisting](ShownListing answer,
                          const core::JobControl& control) {
        const std::vector<core::FolderItem> own_names = std::move(answer.own_names);
        core::RemoteFolder answered = folder;
        if (answer.saved_sign_in_used)
            answered.sign_in = answer.saved_sign_in_used;
        const bool listed = answer.rows.has_value();
        post_to_ui_thread(target,
            [weak, folder, generation, relisting, answer = std::move(answer)](SharesWindow& window) mutable {
                const auto alive = weak.lock();
                if (!alive || alive->listing_generation != generation)
                    return;
                auto& sign_ins = alive->app->shares.browser.remembered_sign_ins;
                if (answer.rows) {
                    if (const auto& used = answer.saved_sign_in_used ? answer.saved_sign_in_used : folder.sign_in)
                        sign_ins[folder.address] = *used;
                    if (answer.saved_sign_in_used)
                        window.set_signed_in_user(to_qstring(answer.saved_sign_in_used->user));
                }
                if (relisting) {
                    alive->relisting = false;
                    if (window.busy() || !answer.rows)
                        return;
                    show_shares_items(window, std::move(*answer.rows));
                    return;
                }
                window.set_busy(false);
                alive->listing_place = false;
                alive->rows_place = alive->browse.current;
                if (answer.rows) {
                    window.set_items(std::move(*answer.rows));
                    // The sidebar takes the folder's subfolders from this listing instead of listing it again.
                    store_folder_listing(alive, place_key(alive->browse.current), std::move(answer.folders));
                } else {
                    window.set_items({});
                    window.set_list_message(to_qstring(answer.error));
                }
                window.set_selected_count(0);
                refresh_computer_shares_soon(alive);
                window.invoke_refresh_sidebar();
            });
        // Once the rows are on their way: the parts that uploads left in the folder go now that it answers, until
        // the window closes.
        if (listed)
            remove_left_parts_after_listing(answered, own_names, control);
    };
    const bool started = start_unwaited_job<ShownListing>(list, show);
    if (!started && !relisting) {
        session->window->set_busy(false);
        session->window->set_list_message(QStringLiteral("The shared folder could not be listed."));
    }
    if (started && !relisting)
        session->listing_place = true;
    if (started && relisting)
        session->relisting = true;
}

/// The rows of a place whose rows come at once: the network, a computer, this computer's folders, the sample.
/// None for a folder of another computer on the real network.
std::optional<std::vector<ShareItemRow>> immediate_rows(const SharesWindowSession& session, std::string* message)
{
    const core::BrowsePlace& place = session.browse.current;
    const core::SharesUiState& ui = session.app->shares.browser;
    if (place.level == 0)
        return share_item_rows(ui.computer_list);
    if (place.level == 1) {
        const core::ComputerEntry* computer = shown_computer_by_key(ui, place.computer_key);
        if (!computer)
            return std::vector<ShareItemRow>{};
        if (computer->shares.empty() && message)
            *message = computer->note;
        return share_item_rows(computer->shares);
    }
    if (place.on_this_computer) {
        auto listed = core::list_local_folder(place.share_path, place.folders);
        if (!listed.value) {
            if (message)
                *message = listed.error;
            return std::vector<ShareItemRow>{};
        }
        return share_item_rows(*listed.value);
    }
    if (!session.live)
        return share_item_rows(sample_folder_items(place.folders.empty()));
    return std::nullopt;
}

class SessionPlaceView final : public SharesPlaceView
{
public:
    explicit SessionPlaceView(const std::shared_ptr<SharesWindowSession>& session)
        : m_session(session)
    {
    }
    void set_place_title_text(const QString& value) override
    {
        m_session->window->set_place_title(value);
    }
    void set_place_is_local_folder(bool value) override
    {
        m_session->window->set_browsing_this_computer(value);
    }
    void set_browser_status_text(const QString& value) override
    {
        m_session->window->set_status_text(value);
    }
    void show_shares_place(core::SharesBrowseState&, bool) override
    {
        lib::show_shares_place(m_session);
    }

private:
    const std::shared_ptr<SharesWindowSession>& m_session;
};

void start_subfolder_job(const std::shared_ptr<SharesWindowSession>& session, core::SubfolderListing listing)
{
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    auto apply = [weak](const std::string& key, core::Result<std::vector<core::FolderItem>> listed) {
        return [weak, key, listed = std::move(listed)](SharesWindow& window) {
            if (const auto alive = weak.lock())
                store_folder_listing(alive, key, folder_names(listed));
            window.invoke_refresh_sidebar();
        };
    };
    if (!listing.live && !listing.on_this_computer) {
        core::Result<std::vector<core::FolderItem>> sample;
        sample.value = sample_folder_items(listing.folders.empty());
        post_to_ui_thread(target, apply(listing.place_text, std::move(sample)));
        return;
    }
    using Listed = core::Result<std::vector<core::FolderItem>>;
    const bool started = start_unwaited_job<Listed>(
        [listing](const core::JobControl& control) {
            if (listing.on_this_computer)
                return core::list_local_folder(listing.share.path, listing.folders);
            const auto address = core::split_place_text(listing.place_text).front();
            return list_remote_folder({address, listing.share.name, listing.folders, listing.sign_in}, false, control)
                .listed;
        },
        [target, apply, place_text = listing.place_text](Listed listed) {
            post_to_ui_thread(target, apply(place_text, std::move(listed)));
        });
    if (!started)
        session->app->shares.browser.requested_folder_listings.erase(listing.place_text);
}

void start_computer_listing(const std::shared_ptr<SharesWindowSession>& session, const std::string& key)
{
    SharesWindowParts& app = *session->app;
    const core::ComputerEntry* computer = shown_computer_by_key(app.shares.browser, key);
    if (!session->live || !computer || computer->is_this_computer || computer->address.empty())
        return;
    if (!app.shares.computers_being_listed.insert(key).second)
        return;
    std::optional<core::SignIn> sign_in;
    if (const auto it = app.shares.browser.remembered_sign_ins.find(computer->address);
        it != app.shares.browser.remembered_sign_ins.end())
        sign_in = it->second;
    std::weak_ptr<SharesWindowSession> weak = session;
    QPointer<SharesWindow> target(session->window);
    using Checked = std::optional<core::ComputerShares>;
    const bool started = start_unwaited_job<Checked>(
        [name = computer->name, address = computer->address, sign_in](const core::JobControl& control) {
            return core::check_computer_sharing(name, address, false, sign_in, control);
        },
        [weak, target, key, address = computer->address](Checked checked) {
            post_to_ui_thread(target, [weak, key, address, checked = std::move(checked)](SharesWindow& window) {
                const auto alive = weak.lock();
                if (!alive)
                    return;
                alive->app->shares.computers_being_listed.erase(key);
                if (checked && checked->message.empty())
                    set_computer_shares(alive->app->shares.browser, address, checked->shares);
                window.invoke_refresh_sidebar();
            });
        });
    if (!started)
        app.shares.computers_being_listed.erase(key);
}

} // namespace

std::optional<PlaceComputer> place_computer_and_share(const core::BrowsePlace& place, const core::SharesUiState& ui)
{
    if (place.on_this_computer || place.level == 0)
        return std::nullopt;
    if (place.level == 1) {
        for (const core::ComputerEntry& computer : ui.computer_list) {
            if (computer.key == place.computer_key && !computer.is_this_computer)
                return PlaceComputer{computer.address, computer.name};
        }
        return std::nullopt;
    }
    if (place.address.empty())
        return std::nullopt;
    return PlaceComputer{place.address, place.computer_label};
}

std::string place_key(const core::BrowsePlace& place)
{
    if (place.level == 0)
        return {};
    std::string key = place.computer_key;
    if (place.level == 1)
        return key;
    key += core::place_separator;
    key += place.share;
    for (const std::string& folder : place.folders) {
        key += core::place_separator;
        key += folder;
    }
    return key;
}

std::vector<core::FolderItem> sample_folder_items(bool at_share_top)
{
    if (at_share_top)
        return {{"Albums", 0, true},
            {"Podcasts", 0, true},
            {"playlist.m3u", 2048, false},
            {"Summer mix.mp3", 7340032, false}};
    return {{"Track 01.mp3", 4194304, false}, {"Track 02.mp3", 5242880, false}};
}

void show_shares_place(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow* window = session ? session->window : nullptr;
    if (!window)
        return;
    SharesWindowParts& app = *session->app;
    const core::SharesUiState& ui = app.shares.browser;
    const core::BrowsePlace& place = session->browse.current;
    ++session->listing_generation;
    session->relisting = false;
    session->relisting_held = false;
    session->listing_place = false;

    const auto computer = place_computer_and_share(place, ui);
    window->set_on_other_computer(computer.has_value());
    std::string user;
    if (computer) {
        if (const auto it = ui.remembered_sign_ins.find(computer->address); it != ui.remembered_sign_ins.end())
            user = it->second.user;
    }
    window->set_signed_in_user(to_qstring(user));
    if (place.level == 1)
        window->set_status_text(
            computer && user.empty() ? to_qstring(guests_only_text(ui, computer->address)) : QString());
    window->set_hint_text(to_qstring(hint_for(place, ui)));
    window->set_path_parts(path_part_rows(session->browse, ui));
    window->set_can_go_up(place.level == 1 || (place.level == 2 && (!place.folders.empty() || place.up_to_computer)));
    window->set_at_network_list(place.level == 0);
    window->set_can_go_back(!session->browse.back.empty());
    window->set_can_go_forward(!session->browse.forward.empty());
    window->set_selected_count(0);

    std::string message = place.level < 2 ? app.shares.computer_list_note : std::string();
    watch_shown_folder(*session);
    if (auto rows = immediate_rows(*session, &message)) {
        window->set_items(std::move(*rows));
        session->rows_place = place;
        window->set_list_message(to_qstring(message));
        window->set_busy(place.level < 2 && app.shares.searching);
    } else {
        window->set_list_message(QString());
        window->set_busy(true);
        start_remote_listing(session, false);
    }
    refresh_all_computer_shares(session);
    window->invoke_refresh_sidebar();
}

void show_shares_items(SharesWindow& window, std::vector<ShareItemRow> rows)
{
    RowModel<ShareItemRow>* model = window.items();
    const std::vector<ShareItemRow> current = model ? model->rows() : std::vector<ShareItemRow>{};
    // A set, so a folder of thousands with thousands picked keeps its picks at each relisting without a stall.
    QSet<QString> picked;
    for (const ShareItemRow& row : current) {
        if (row.flag_three)
            picked.insert(row.name_text);
    }
    for (ShareItemRow& row : rows)
        row.flag_three = !picked.isEmpty() && picked.contains(row.name_text);
    if (same_rows(current, rows))
        return;
    const auto count = std::count_if(rows.begin(), rows.end(), [](const ShareItemRow& row) {
        return row.flag_three;
    });
    window.set_items(std::move(rows));
    window.set_selected_count(static_cast<int>(count));
}

void refresh_shares_listing(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow* window = session ? session->window : nullptr;
    if (!window || session->relisting || window->busy() || !window->dialog_kind().isEmpty() || window->menu_open()
        || window->sign_in_open() || window->open_with_open() || !window->list_message().isEmpty())
        return;
    // A copy from or into the folder is not slowed by listings of it on the same server or disk, each of which would
    // show it half done: the folder is listed once the copy has ended.
    if (relisting_waits_for_transfers(session))
        return;
    session->relisting_held = false;
    watch_shown_folder(*session);
    if (auto rows = immediate_rows(*session, nullptr)) {
        show_shares_items(*window, std::move(*rows));
        return;
    }
    start_remote_listing(session, true);
}

void start_computer_shares_job(const std::shared_ptr<SharesWindowSession>& session, const std::string& key)
{
    if (key.find(core::place_separator) == std::string::npos) {
        start_computer_listing(session, key);
        return;
    }
    core::SharesUiState& ui = session->app->shares.browser;
    (void)core::start_subfolder_listing(ui, key, session->live, [&](core::SubfolderListing listing) {
        start_subfolder_job(session, std::move(listing));
    });
}

void refresh_all_computer_shares(const std::shared_ptr<SharesWindowSession>& session, bool known_computers)
{
    if (session->listing_place)
        return;
    const core::SharesUiState& ui = session->app->shares.browser;
    const std::set<std::string> keys = ui.expanded_sidebar_places;
    for (const std::string& key : keys) {
        const bool is_folder = key.find(core::place_separator) != std::string::npos;
        // A folder's subfolders are known from when it was shown or listed for the sidebar.
        if (is_folder && ui.sidebar_folder_listings.contains(key))
            continue;
        const core::ComputerEntry* computer = is_folder ? nullptr : shown_computer_by_key(ui, key);
        if (!known_computers && computer && !computer->shares.empty())
            continue;
        start_computer_shares_job(session, key);
    }
}

void open_shares_place(const std::shared_ptr<SharesWindowSession>& session, const std::string& key)
{
    SessionPlaceView view(session);
    lib::open_place(view, session->browse, session->app->shares.browser, key, session->live);
}

void show_current_place(const std::shared_ptr<SharesWindowSession>& session)
{
    SessionPlaceView view(session);
    lib::show_place(view, session->browse, session->app->shares.browser, session->live);
}

void set_computer_shares(core::SharesUiState& ui,
    const std::string& address,
    const std::vector<core::ShareEntry>& shares)
{
    for (core::ComputerEntry& computer : ui.computer_list) {
        if (computer.address == address && !computer.is_this_computer) {
            computer.shares = shares;
            computer.note = core::share_computer_note(!shares.empty(), computer.saved_sign_in_refused);
            return;
        }
    }
}

} // namespace lib
