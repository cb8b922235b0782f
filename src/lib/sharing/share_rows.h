#pragma once

#include "core/sharing/share_records.h"
#include "core/sharing/this_computer/sharing_facts.h"
#include "core/sharing/transfers/transfer_job.h"
#include "lib/rows/local_share_row.h"
#include "lib/rows/share_item_row.h"
#include "lib/rows/transfer_row.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

class MainWindow;
struct SharesCells;

/// "{} shared folder" or "{} shared folders". Pure.
[[nodiscard]] QString share_count_text(std::size_t shares);

/// The item rows of computers, of one computer's shares, or of a folder's items, in the given order. Pure.
[[nodiscard]] std::vector<ShareItemRow> share_item_rows(const std::vector<core::ComputerEntry>& computers);
[[nodiscard]] std::vector<ShareItemRow> share_item_rows(const std::vector<core::ShareEntry>& shares);
[[nodiscard]] std::vector<ShareItemRow> share_item_rows(const std::vector<core::FolderItem>& items);

/// This computer's shares as the shares browser lists them. Pure.
[[nodiscard]] std::vector<core::ShareEntry> local_share_rows(const std::vector<core::LocalShare>& shares);

/// "{who}, {what}". Pure.
[[nodiscard]] QString share_access_words(bool everyone, bool can_change);

/// The Share a Folder page's row of one of this computer's shares. Pure.
[[nodiscard]] LocalShareRow local_share_row(const core::LocalShare& share);

/// What one transfer job shows, taken under the transfer list's lock.
struct TransferRowTexts {
    std::string title;
    std::string log_text;
    std::uint64_t job_id = 0;
    float progress = 0.0F;
    bool is_active = false;
    bool paused = false;
    core::TransferState state = core::TransferState::Waiting;
};
/// `log_text` is the job's own summary line. With `now`, a copy of unknown size that nothing has reached for a while
/// (`core::transfer_stalled`) shows a track at rest (progress 0) instead of a sweeping strip: while its words stand
/// still, its row draws nothing. Pure.
[[nodiscard]] TransferRowTexts transfer_row_texts(const core::TransferJob& job,
    std::string log_text,
    std::optional<std::chrono::steady_clock::time_point> now = std::nullopt);
[[nodiscard]] TransferRow transfer_row(const TransferRowTexts& texts);

/// (name, is a folder) of the selected item rows, in model order. Pure.
[[nodiscard]] std::vector<std::pair<QString, bool>> folder_item_rows(const std::vector<ShareItemRow>& rows);

/// The sample network's sharing facts: the file server runs, sharing is switched on on either system, and this
/// computer shares `shares`. Pure.
[[nodiscard]] core::SharingFacts sample_sharing_facts(std::vector<core::LocalShare> shares);

/// Puts this computer's sharing state (the card's, from the facts) and its shared folders on the Share a Folder and
/// Shared Folders pages, and keeps the folders in the cells.
void show_folder_sharing_state(MainWindow& window, SharesCells& cells, const core::SharingFacts& facts);

} // namespace lib
