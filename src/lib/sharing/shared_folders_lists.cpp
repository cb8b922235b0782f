#include "lib/sharing/shared_folders_lists.h"

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/share_texts.h"
#include "core/text/natural_order.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/share_rows.h"
#include "lib/state/shares_cells.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace lib
{

namespace
{

std::string kind_of(const std::map<std::string, std::string>& kinds, const std::string& address)
{
    const auto found = kinds.find(address);
    return found == kinds.end() || found->second.empty() ? std::string("pc") : found->second;
}

QString display_name_of(const QString& own_computer_name)
{
    return own_computer_name.isEmpty() ? QStringLiteral("This computer") : own_computer_name;
}

} // namespace

bool is_server_kind(const std::string& kind)
{
    return kind == "server" || kind == "nas";
}

void sort_share_computers(std::vector<core::ComputerShares>& computers,
    const std::map<std::string, std::string>& kinds_by_address)
{
    std::stable_sort(computers.begin(),
        computers.end(),
        [&kinds_by_address](const core::ComputerShares& a, const core::ComputerShares& b) {
            const bool a_server = is_server_kind(kind_of(kinds_by_address, a.address));
            const bool b_server = is_server_kind(kind_of(kinds_by_address, b.address));
            if (a_server != b_server)
                return a_server;
            if (const auto by_name = core::natural_compare(a.name, b.name); by_name != 0)
                return by_name < 0;
            return core::natural_compare(a.address, b.address) < 0;
        });
}

ShareGroupFolderRow own_folder_row(const core::LocalShare& share, const QString& display_name)
{
    ShareGroupFolderRow row;
    row.access = share_access_words(share.guest_ok, share.writable);
    row.computer = display_name;
    row.name = to_qstring(share.name);
    row.path = to_qstring(share.path);
    row.location = row.path;
    row.local = true;
    row.known = share.can_stop;
    return row;
}

ShareGroupFolderRow network_folder_row(const core::ShareEntry& share, const core::ComputerShares& computer)
{
    ShareGroupFolderRow row;
    row.computer = to_qstring(computer.name);
    row.comment = to_qstring(share.comment);
    row.address = to_qstring(computer.address);
    row.name = to_qstring(share.name);
    row.location = to_qstring(core::smb_address(computer.address, share.name));
    return row;
}

std::vector<ShareGroupRow> share_group_rows(const SharedFoldersState& state,
    const QString& own_computer_name,
    const std::map<std::string, std::string>& kinds_by_address,
    const std::map<std::string, core::SignIn>& sign_ins)
{
    const QString display_name = display_name_of(own_computer_name);
    std::vector<ShareGroupRow> groups;
    ShareGroupRow own;
    if (state.own_shares.empty())
        own.note = QStringLiteral("Nothing is shared from this computer yet. Use \"Share a folder\" on the right.");
    own.kind = QStringLiteral("this-pc");
    own.title = display_name + QStringLiteral(" (This Computer)");
    own.this_computer = true;
    std::vector<ShareGroupFolderRow> own_folders;
    for (const core::LocalShare& share : state.own_shares)
        own_folders.push_back(own_folder_row(share, display_name));
    own.folders = NestedRows<ShareGroupFolderRow>::of(std::move(own_folders));
    groups.push_back(std::move(own));

    for (const core::ComputerShares& computer : state.computers) {
        ShareGroupRow group;
        if (!computer.message.empty())
            group.note = to_qstring(computer.address + ": " + computer.message);
        group.kind = to_qstring(kind_of(kinds_by_address, computer.address));
        group.address = to_qstring(computer.address);
        if (const auto signed_in = sign_ins.find(computer.address); signed_in != sign_ins.end())
            group.user = to_qstring(signed_in->second.user);
        group.title = to_qstring(computer.name);
        std::vector<ShareGroupFolderRow> folders;
        for (const core::ShareEntry& share : computer.shares)
            folders.push_back(network_folder_row(share, computer));
        group.folders = NestedRows<ShareGroupFolderRow>::of(std::move(folders));
        groups.push_back(std::move(group));
    }
    return groups;
}

void rebuild_shared_folders_list(MainWindow& window, const SharesCells& cells)
{
    window.set_share_groups(share_group_rows(cells.shared_folders_state,
        window.own_computer_name(),
        cells.device_kinds_by_address,
        cells.browser.remembered_sign_ins));
}

std::vector<NetworkShareRow> network_share_rows(const std::vector<core::ComputerShares>& computers,
    const std::set<std::string>& expanded)
{
    std::vector<NetworkShareRow> rows;
    rows.reserve(computers.size());
    for (const core::ComputerShares& computer : computers) {
        NetworkShareRow row;
        const QString address = to_qstring(computer.address);
        // A note tells more than a count: it is why the folders may be missing.
        if (!computer.message.empty())
            row.detail = address + QStringLiteral("  (") + to_qstring(computer.message) + QStringLiteral(")");
        else if (!computer.shares.empty())
            row.detail = share_count_text(computer.shares.size()) + QStringLiteral("   \u00B7   ") + address;
        else
            row.detail = address;
        row.name = to_qstring(computer.name);
        row.address = address;
        std::vector<ShareGroupFolderRow> folders;
        for (const core::ShareEntry& share : computer.shares)
            folders.push_back(network_folder_row(share, computer));
        row.folders = NestedRows<ShareGroupFolderRow>::of(std::move(folders));
        row.expanded = !computer.shares.empty() && expanded.contains(computer.address);
        rows.push_back(std::move(row));
    }
    return rows;
}

void rebuild_network_share_rows(MainWindow& window, const SharesCells& cells)
{
    window.set_network_share_rows(network_share_rows(cells.shared_folders_state.computers, cells.expanded_computers));
}

void toggle_share_computer(MainWindow& window, SharesCells& cells, const std::string& address)
{
    if (!cells.expanded_computers.erase(address))
        cells.expanded_computers.insert(address);
    rebuild_network_share_rows(window, cells);
}

void show_network_shares_result(MainWindow& window,
    SharesCells& cells,
    const core::Result<std::vector<core::ComputerShares>>& outcome)
{
    cells.shared_folders_state.computers = outcome.ok() ? *outcome.value : std::vector<core::ComputerShares>();
    sort_share_computers(cells.shared_folders_state.computers, cells.device_kinds_by_address);
    rebuild_shared_folders_list(window, cells);
    rebuild_network_share_rows(window, cells);
    if (!outcome.ok())
        window.set_share_search_text(to_qstring(outcome.error));
    else if (outcome.value->empty())
        window.set_share_search_text(QStringLiteral("No other computers are sharing folders right now."));
    else
        window.set_share_search_text(QString());
    window.set_share_search_busy(false);
}

void replace_share_computer(MainWindow& window, SharesCells& cells, core::ComputerShares computer)
{
    auto& computers = cells.shared_folders_state.computers;
    const auto same = std::find_if(computers.begin(), computers.end(), [&computer](const core::ComputerShares& c) {
        return c.address == computer.address;
    });
    if (same != computers.end())
        *same = std::move(computer);
    else
        computers.push_back(std::move(computer));
    sort_share_computers(computers, cells.device_kinds_by_address);
    rebuild_shared_folders_list(window, cells);
    rebuild_network_share_rows(window, cells);
}

} // namespace lib
