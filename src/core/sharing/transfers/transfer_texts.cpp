#include "core/sharing/transfers/transfer_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace core
{

namespace
{

std::string fixed(double value, int decimals)
{
    // printf rounds the exact binary value to the nearest shown digit, ties to even.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

/// Cuts towards zero and stops at 0 and at the largest count.
std::uint64_t whole(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 18446744073709551615.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

} // namespace

bool transfer_stalled(const TransferJob& job, std::chrono::steady_clock::time_point now)
{
    if (job.state != TransferState::Running || job.paused())
        return false;
    const std::optional<TransferJob::Instant> last = job.moved_at ? job.moved_at : job.started;
    return last && job.ended.value_or(now) - *last >= stalled_after;
}

std::string transfer_size_text(std::uint64_t bytes)
{
    const auto value = static_cast<double>(bytes);
    if (bytes <= 1023)
        return std::to_string(bytes) + " bytes";
    if (bytes <= 1'048'575)
        return fixed(value / 1024.0, 0) + " KB";
    if (bytes <= 1'073'741'823)
        return fixed(value / 1'048'576.0, 1) + " MB";
    return fixed(value / 1'073'741'824.0, 2) + " GB";
}

std::string transfer_duration_text(std::uint64_t seconds)
{
    if (seconds <= 59)
        return std::to_string(seconds) + " sec";
    if (seconds < 3600)
        return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " sec";
    return std::to_string(seconds / 3600) + " h " + std::to_string(seconds % 3600 / 60) + " min";
}

std::string transfer_summary_text(const TransferJob& job, std::chrono::steady_clock::time_point now)
{
    const bool paused = job.paused();
    switch (job.state) {
    case TransferState::Waiting:
        return paused ? "Paused (waiting)" : "Waiting for another transfer to finish";
    case TransferState::Finished:
        return job.message.empty() ? std::string("Finished.") : "Finished. " + job.message;
    case TransferState::NotDone:
        return "Not done: " + job.message;
    case TransferState::Cancelled:
        return "Cancelled";
    case TransferState::Running:
        break;
    }
    const std::uint64_t done = job.bytes_now();
    if (paused)
        return "Paused at " + (done == 0 ? std::string("the start") : transfer_size_text(done));

    double elapsed = 0.0;
    if (job.started)
        elapsed = std::max(0.0, std::chrono::duration<double>(job.ended.value_or(now) - *job.started).count());
    const double average = done > 0 && elapsed > 1.0 ? static_cast<double>(done) / elapsed : 0.0;
    const bool exact_total = job.total_bytes != 0 && !job.total_inexact;

    std::string text;
    if (exact_total)
        text = transfer_size_text(done) + " of " + transfer_size_text(job.total_bytes);
    else if (done > 0)
        text = transfer_size_text(done);
    if (transfer_stalled(job, now)) {
        // No speed and no time left: neither means anything while nothing comes.
        if (!job.other_computer)
            return text.empty() ? std::string("Working...") : text;
        return text.empty() ? std::string("Waiting for the other computer") : text + ", waiting for the other computer";
    }
    if (text.empty())
        text = "Working...";
    // The speed of the last few seconds once sampled, the average until then.
    const double rate = job.speed > 0.0 ? job.speed : average;
    if (whole(rate) > 0) {
        text += ", " + transfer_size_text(whole(rate)) + "/s";
        if (exact_total && done < job.total_bytes) {
            const double left = static_cast<double>(job.total_bytes - done) / rate;
            if (elapsed < 5.0)
                text += ", working out the time left";
            else if (left <= std::chrono::duration<double>(longest_time_left).count())
                text += ", " + transfer_duration_text(whole(left)) + " left";
        }
    }
    return text;
}

float transfer_progress(const TransferJob& job)
{
    if (job.state == TransferState::Finished)
        return 1.0F;
    if (job.state != TransferState::Running)
        return 0.0F;
    if (job.total_bytes == 0 || job.total_inexact)
        return -1.0F;
    const double share = static_cast<double>(job.bytes_now()) / static_cast<double>(job.total_bytes);
    return static_cast<float>(std::min(1.0, share));
}

} // namespace core
