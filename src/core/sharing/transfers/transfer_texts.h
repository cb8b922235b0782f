#pragma once

#include "core/sharing/share_records.h"
#include "core/sharing/transfers/transfer_job.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace core
{

/// "{n} bytes" up to 1023, whole KB, MB with one decimal, GB with two (units of 1024, ties to even). Pure.
[[nodiscard]] std::string transfer_size_text(std::uint64_t bytes);

/// "{s} sec", "{m} min {s} sec", or from an hour on "{h} h {m} min". Pure.
[[nodiscard]] std::string transfer_duration_text(std::uint64_t seconds);

/// How long a running job that is not paused may move no byte before its row says it waits.
inline constexpr std::chrono::seconds stalled_after{5};

/// The longest time left a row shows; past it the time left means nothing (a speed that fell near nothing).
inline constexpr std::chrono::hours longest_time_left{24};

/// The job runs, is not paused, and its bytes have not moved for `stalled_after` at `now`. Pure.
[[nodiscard]] bool transfer_stalled(const TransferJob& job, std::chrono::steady_clock::time_point now);

/// The transfers window's detail line of a job, as it reads at `now`: while it runs, the bytes so far, the speed of
/// the last few seconds and the time left up to `longest_time_left`; once stalled, no speed and no time left, and
/// for a job with another computer's files, that it waits for that computer. Pure.
[[nodiscard]] std::string transfer_summary_text(const TransferJob& job, std::chrono::steady_clock::time_point now);

/// The row's progress: 1 finished, a share of the total while running with an exact total, -1 unknown, else 0.
/// Pure.
[[nodiscard]] float transfer_progress(const TransferJob& job);

} // namespace core
