#pragma once

#include "lib/state/shares_cells.h"
#include "lib/window/window_binding.h"

#include <chrono>
#include <memory>

namespace core
{
class TransferList;
}

namespace lib
{

/// What the transfers window's refresh and opening use of the application state: the shares state, which keeps the
/// window and its timer.
struct TransfersParts {
    SharesCells& shares;
};

/// What the transfers window's refresh keeps from tick to tick.
struct TransfersTicker {
    /// 0 while nothing moves (no job runs unpaused, or each such job's bytes have stood still for
    /// `core::stalled_after`), else 1, 2, 3 in turn.
    int phase = 0;
    /// Ticks in a row on which every listed transfer had finished successfully.
    int done_ticks = 0;
};

/// Every-done ticks after which the finished transfers are cleared and the window hides (2.4 s at 0.3 s a tick).
inline constexpr int transfers_done_ticks_to_hide = 8;

/// One tick at `now`: the window's rows, activity phase and all-paused switch from `list`, shown or hidden alike, of
/// which only what changed reaches the window (nothing while every transfer stands still, a running one that moves
/// no byte too); after `transfers_done_ticks_to_hide` ticks on which everything had finished successfully, clears the
/// finished transfers and hides the window. Nothing without a transfers window made on this thread. UI thread.
void refresh_transfers_window(SharesCells& cells,
    core::TransferList& list,
    TransfersTicker& ticker,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

/// Starts the 0.3 s refresh of the transfers window from the process-wide transfer list, once per application
/// state (its `shares.transfers_timer`); later calls do nothing. The timer runs until the state goes. UI thread.
void start_transfers_timer(const StateParts<TransfersParts>& parts);

} // namespace lib
