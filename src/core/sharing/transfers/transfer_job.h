#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace core
{

/// 0 waiting, 1 running, 2 finished, 3 not done, 4 cancelled; 2 and above are final.
enum class TransferState : std::uint8_t { Waiting = 0, Running = 1, Finished = 2, NotDone = 3, Cancelled = 4 };

/// One entry of the transfer list; every field is read and written under the list's lock.
struct TransferJob {
    using Instant = std::chrono::steady_clock::time_point;

    std::string title;
    /// "Waiting" when added, empty while running, the outcome text once ended.
    std::string message;
    std::optional<Instant> sample_time;
    std::uint64_t sample_bytes = 0;
    /// Moved forward by every pause, so elapsed time and speed leave pauses out.
    std::optional<Instant> started;
    /// When the job's bytes last changed; none before the first change (then `started` stands for it). Moved
    /// forward by every pause, as `started` is.
    std::optional<Instant> moved_at;
    std::optional<Instant> ended;
    std::optional<Instant> paused_at;
    /// Asked to stop by a Cancel; the stop of the job's control (`JobControl`), which every wait of its work sees.
    std::stop_source cancel;
    /// Set while the user holds the job paused; the pause of the job's control.
    std::shared_ptr<std::atomic<bool>> pause_flag = std::make_shared<std::atomic<bool>>(false);
    std::uint64_t id = 0;
    /// Bytes of finished pieces.
    std::uint64_t done_bytes = 0;
    /// Bytes so far of the piece in progress (a child copy program).
    std::uint64_t piece_bytes = 0;
    /// Bytes per second of the last few seconds, smoothed; 0 until the first sample.
    double speed = 0.0;
    std::uint64_t total_bytes = 0;
    /// Some part has an unknown size, so `total_bytes` is not a true total.
    bool total_inexact = false;
    /// Files of another computer have been under way (pieces are reported only for those): when nothing moves, the
    /// job waits for that computer.
    bool other_computer = false;
    TransferState state = TransferState::Waiting;

    [[nodiscard]] bool paused() const
    {
        return pause_flag->load();
    }
    [[nodiscard]] bool unfinished() const
    {
        return state == TransferState::Waiting || state == TransferState::Running;
    }
    /// `done_bytes` + `piece_bytes`, stopping at the largest count instead of wrapping.
    [[nodiscard]] std::uint64_t bytes_now() const
    {
        constexpr auto most = std::numeric_limits<std::uint64_t>::max();
        return piece_bytes > most - done_bytes ? most : done_bytes + piece_bytes;
    }
};

} // namespace core
