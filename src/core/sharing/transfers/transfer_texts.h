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

/// The transfers window's detail line of a job, as it reads at `now`. Pure.
[[nodiscard]] std::string transfer_summary_text(const TransferJob& job, std::chrono::steady_clock::time_point now);

/// The row's progress: 1 finished, a share of the total while running with an exact total, -1 unknown, else 0.
/// Pure.
[[nodiscard]] float transfer_progress(const TransferJob& job);

} // namespace core
