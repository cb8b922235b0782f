#include "lib/shares_window/shares_open.h"

#include "core/install/install_places.h"
#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/opening/open_items.h"
#include "core/sharing/opening/open_with.h"
#include "core/sharing/share_texts.h"
#include "core/system/desktop_open.h"
#include "lib/shares_window/shares_item_basics.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QMimeDatabase>

#include <algorithm>

namespace lib
{

namespace
{

const char* const sample_network_text = "The sample network is for looking only.";

/// Fetches and opens on a worker; without a program the desktop's own choice opens it.
void start_open(const std::shared_ptr<SharesWindowSession>& session,
    const std::string& name,
    std::optional<core::DesktopProgram> program)
{
    SharesWindow& window = *session->window;
    set_status(window, "Opening " + name + "... Large files can take a little while, please wait.");
    window.set_busy(true);
    const QPointer<SharesWindow> target = window_handle(*session);
    const bool started =
        start_job([target, place = rows_copy_place(*session), name, program](const core::JobControl& control) {
            auto remote = shares_remote_ops(control);
            const std::optional<std::string> failure = program
                ? core::open_share_item_with(*remote, place, name, *program)
                : core::open_share_item(*remote, place, name);
            post_to_ui_thread(target, [name, failure](SharesWindow& shown) {
                shown.set_busy(false);
                set_status(shown, failure ? *failure : "Opened " + name + ".");
            });
        });
    if (!started) {
        window.set_busy(false);
        set_status(window, "Not done: the program could not start the work.");
    }
}

std::optional<int> chosen_row(const SharesWindow& window)
{
    const auto& rows = window.items()->rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [](const ShareItemRow& row) {
        return row.flag_three;
    });
    if (found == rows.end())
        return std::nullopt;
    return static_cast<int>(found - rows.begin());
}

/// At a computer: its chosen share, as a local folder of this computer or an "smb://" address.
std::optional<std::string> chosen_share_location(const SharesWindowSession& session)
{
    const SharesWindow& window = *session.window;
    const auto row = chosen_row(window);
    if (!row)
        return std::nullopt;
    const std::string share = to_std(window.items()->rows()[static_cast<std::size_t>(*row)].name_text);
    const core::BrowsePlace& place = session.browse.current;
    const auto& computers = session.app->shares.browser.computer_list;
    const auto computer = std::find_if(computers.begin(), computers.end(), [&place](const core::ComputerEntry& entry) {
        return entry.key == place.computer_key;
    });
    if (computer == computers.end())
        return std::nullopt;
    const auto entry = std::find_if(computer->shares.begin(), computer->shares.end(), [&share](const auto& s) {
        return s.name == share;
    });
    if (entry == computer->shares.end())
        return std::nullopt;
    if (computer->is_this_computer)
        return entry->path;
    return core::smb_address(computer->address, entry->name);
}

} // namespace

void start_open_item(const std::shared_ptr<SharesWindowSession>& session, const std::string& name)
{
    if (!session->live) {
        set_status(*session->window, sample_network_text);
        return;
    }
    start_open(session, name, std::nullopt);
}

void show_open_with_chooser(const std::shared_ptr<SharesWindowSession>& session, int row)
{
    SharesWindow& window = *session->window;
    const auto& rows = window.items()->rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || rows[static_cast<std::size_t>(row)].opens_inward
        || !rows_inside_a_share(*session))
        return;
    const std::string name = to_std(rows[static_cast<std::size_t>(row)].name_text);
    const QString mime_type = QMimeDatabase().mimeTypeForFile(to_qstring(name), QMimeDatabase::MatchExtension).name();
    core::ProgramChoice choice = core::choose_open_program(name, to_std(mime_type));
    std::vector<TextRow> names;
    for (const core::DesktopProgram& program : choice.programs)
        names.push_back({to_qstring(program.name)});
    session->app->shares.open_with_choices = {name, std::move(choice.programs)};
    window.set_open_with_file(to_qstring(name));
    window.set_open_with_programs(std::move(names));
    window.set_open_with_suggested_count(static_cast<int>(choice.suggested));
    window.set_open_with_open(true);
}

void open_with_chosen_program(const std::shared_ptr<SharesWindowSession>& session, int row)
{
    const OpenWithChoices& choices = session->app->shares.open_with_choices;
    const bool found = row >= 0 && static_cast<std::size_t>(row) < choices.programs.size();
    if (!session->live) {
        set_status(*session->window, sample_network_text);
        return;
    }
    if (found)
        start_open(session, choices.item, choices.programs[static_cast<std::size_t>(row)]);
}

void open_place_in_file_manager(const std::shared_ptr<SharesWindowSession>& session)
{
    SharesWindow& window = *session->window;
    const core::BrowsePlace& place = session->browse.current;
    std::optional<std::string> location;
    if (inside_a_share(*session)) {
        location = core::place_folder_path(session->browse);
    } else if (place.level == 1) {
        location = chosen_share_location(*session);
        if (!location) {
            window.set_list_message(QStringLiteral("Pick one of the shared folders first, then press Open."));
            return;
        }
    } else {
        return;
    }
    if (!session->live) {
        set_status(window, sample_network_text);
        return;
    }
    // The file manager asks for a sign-in itself; the address carries no password. The openers are waited for on
    // a worker.
    (void)start_job([target = window_handle(*session), location = std::move(*location)] {
        if (auto failure = core::open_location(location))
            post_to_ui_thread(target, [failure = std::move(*failure)](SharesWindow& shown) {
                shown.set_list_message(to_qstring(failure));
            });
    });
}

void open_product_link(const std::shared_ptr<SharesWindowSession>& session, const QString& address)
{
    const std::string text = to_std(address);
    if (text != core::maker_web_site)
        return;
    if (!session->live) {
        set_status(*session->window, "This would open " + text);
        return;
    }
    (void)core::open_in_browser(text);
}

} // namespace lib
