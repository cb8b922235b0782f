#include "lib/sharing/share_rows.h"

#include "core/common/platform.h"
#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/this_computer/sharing_status.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "core/system/this_computer.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/shared_folders_lists.h"
#include "lib/state/shares_cells.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace lib
{

QString share_count_text(std::size_t shares)
{
    return QStringLiteral("%1 shared %2")
        .arg(shares)
        .arg(shares == 1 ? QStringLiteral("folder") : QStringLiteral("folders"));
}

std::vector<ShareItemRow> share_item_rows(const std::vector<core::ComputerEntry>& computers)
{
    std::vector<ShareItemRow> rows;
    rows.reserve(computers.size());
    for (const core::ComputerEntry& computer : computers) {
        ShareItemRow row;
        row.detail_text = computer.saved_sign_in_refused ? QStringLiteral("Saved sign-in not accepted")
            : computer.shares.empty()                    ? QStringLiteral("Needs a password")
                                                         : share_count_text(computer.shares.size());
        row.second_text = to_qstring(computer.kind);
        row.name_text = to_qstring(computer.name);
        row.opens_inward = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ShareItemRow> share_item_rows(const std::vector<core::ShareEntry>& shares)
{
    std::vector<ShareItemRow> rows;
    rows.reserve(shares.size());
    for (const core::ShareEntry& share : shares) {
        ShareItemRow row;
        row.detail_text = share.comment.empty() ? QStringLiteral("Shared folder") : to_qstring(share.comment);
        row.name_text = to_qstring(share.name);
        row.opens_inward = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ShareItemRow> share_item_rows(const std::vector<core::FolderItem>& items)
{
    // The few kinds and the repeated sizes are made once and shared by their rows, so a folder of thousands of
    // files holds one copy of each text.
    std::unordered_map<std::string, QString> texts;
    const auto shared_text = [&texts](std::string text) -> const QString& {
        auto found = texts.find(text);
        if (found == texts.end()) {
            QString made = to_qstring(text);
            found = texts.emplace(std::move(text), std::move(made)).first;
        }
        return found->second;
    };
    std::vector<ShareItemRow> rows;
    rows.reserve(items.size());
    for (const core::FolderItem& item : items) {
        ShareItemRow row;
        row.detail_text = item.is_folder ? QStringLiteral("Folder") : shared_text(core::size_text(item.size));
        if (!item.is_folder)
            row.second_text = shared_text(core::file_kind_of_name(item.name));
        row.name_text = to_qstring(item.name);
        row.opens_inward = item.is_folder;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<core::ShareEntry> local_share_rows(const std::vector<core::LocalShare>& shares)
{
    std::vector<core::ShareEntry> entries;
    entries.reserve(shares.size());
    for (const core::LocalShare& share : shares)
        entries.push_back({share.name, "Shared from this computer", share.path});
    return entries;
}

QString share_access_words(bool everyone, bool can_change)
{
    return QStringLiteral("%1, %2").arg(everyone ? QStringLiteral("Anyone on the network")
                                                 : QStringLiteral("People who sign in"),
        can_change ? QStringLiteral("can change files") : QStringLiteral("can only read"));
}

LocalShareRow local_share_row(const core::LocalShare& share)
{
    return {share_access_words(share.guest_ok, share.writable),
        to_qstring(share.name),
        to_qstring(share.path),
        share.can_stop};
}

TransferRowTexts transfer_row_texts(const core::TransferJob& job,
    std::string log_text,
    std::optional<std::chrono::steady_clock::time_point> now)
{
    TransferRowTexts texts;
    texts.title = job.title;
    texts.log_text = std::move(log_text);
    texts.job_id = job.id;
    texts.state = job.state;
    texts.is_active = job.unfinished();
    texts.paused = texts.is_active && job.paused();
    texts.progress = core::transfer_progress(job);
    // A strip that sweeps on while nothing comes redraws the window many times a second and tells nothing.
    if (texts.progress < 0.0F && now && core::transfer_stalled(job, *now))
        texts.progress = 0.0F;
    return texts;
}

TransferRow transfer_row(const TransferRowTexts& texts)
{
    TransferRow row;
    row.detail_text = to_qstring(texts.log_text);
    row.title_text = to_qstring(texts.title);
    row.progress = texts.progress;
    row.job_id = static_cast<int>(texts.job_id);
    row.state = texts.paused ? 5 : static_cast<int>(texts.state);
    row.is_active = texts.is_active;
    return row;
}

std::vector<std::pair<QString, bool>> folder_item_rows(const std::vector<ShareItemRow>& rows)
{
    std::vector<std::pair<QString, bool>> picked;
    for (const ShareItemRow& row : rows) {
        if (row.flag_three)
            picked.emplace_back(row.name_text, row.opens_inward);
    }
    return picked;
}

core::SharingFacts sample_sharing_facts(std::vector<core::LocalShare> shares)
{
    core::SharingFacts facts;
    facts.answered = true;
    facts.server = core::FileServerState::Running;
    facts.usershares_readable = true;
    facts.sharing_rules_on = true;
    facts.shared_folders = std::move(shares);
    return facts;
}

void show_folder_sharing_state(MainWindow& window, SharesCells& cells, const core::SharingFacts& facts)
{
    std::vector<LocalShareRow> mine;
    for (const core::LocalShare& share : facts.shared_folders)
        mine.push_back(local_share_row(share));
    cells.shared_folders_state.own_shares = facts.shared_folders;
    rebuild_shared_folders_list(window, cells);
    const core::SharingCardState card = core::sharing_card_state(facts, core::on_windows);
    window.set_sharing_ready(card.ready);
    window.set_sharing_checked(card.checked);
    window.set_sharing_state_text(to_qstring(card.text));
    window.set_my_share_rows(std::move(mine));
}

} // namespace lib
