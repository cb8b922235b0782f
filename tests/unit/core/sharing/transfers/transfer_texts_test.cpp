#include "core/sharing/transfers/transfer_texts.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using core::TransferState;

TEST(TransferSizeText, UnitsAndDecimals)
{
    struct Case {
        const char* name;
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {"nothing", 0, "0 bytes"},
        {"last plain byte count", 1023, "1023 bytes"},
        {"first kilobyte", 1024, "1 KB"},
        {"half a kilobyte rounds to even", 1536, "2 KB"},
        {"two and a half kilobytes round to even", 2560, "2 KB"},
        {"one and a half megabytes", 1'572'864, "1.5 MB"},
        {"first megabyte", 1'048'576, "1.0 MB"},
        {"gigabytes take two decimals", 1'073'741'824, "1.00 GB"},
        {"a quarter past two gigabytes", 2'415'919'104, "2.25 GB"},
        {"largest count", UINT64_MAX, "17179869184.00 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::transfer_size_text(c.bytes), c.text);
    }
}

TEST(TransferDurationText, SecondsMinutesHours)
{
    struct Case {
        const char* name;
        std::uint64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {"under a minute", 59, "59 sec"},
        {"one minute", 60, "1 min 0 sec"},
        {"just under an hour", 3599, "59 min 59 sec"},
        {"one hour drops seconds", 3600, "1 h 0 min"},
        {"hours and minutes", 7322, "2 h 2 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::transfer_duration_text(c.seconds), c.text);
    }
}

TEST(TransferSummaryText, EveryStateReadsAsTheListShowsIt)
{
    const auto now = std::chrono::steady_clock::now();
    constexpr std::uint64_t mib = 1024 * 1024;
    struct Case {
        const char* name;
        TransferState state;
        bool paused;
        std::chrono::steady_clock::duration running_for;
        std::uint64_t done;
        std::uint64_t total;
        bool inexact;
        double speed;
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {"waiting",
            TransferState::Waiting,
            false,
            0s,
            0,
            0,
            false,
            0,
            "Waiting",
            "Waiting for another transfer to finish"},
        {"paused while waiting", TransferState::Waiting, true, 0s, 0, 0, false, 0, "Waiting", "Paused (waiting)"},
        {"paused before any byte", TransferState::Running, true, 3s, 0, 10 * mib, false, 0, "", "Paused at the start"},
        {"paused part way", TransferState::Running, true, 3s, 2 * mib, 10 * mib, false, 0, "", "Paused at 2.0 MB"},
        {"just started", TransferState::Running, false, 0s, 0, 10 * mib, true, 0, "", "Working..."},
        {"two seconds in with a known total",
            TransferState::Running,
            false,
            2s,
            2 * mib,
            10 * mib,
            false,
            0,
            "",
            "2.0 MB of 10.0 MB, 1.0 MB/s, working out the time left"},
        {"five seconds in, speed and time left from the average before the first sample",
            TransferState::Running,
            false,
            5s,
            5 * mib,
            10 * mib,
            false,
            0,
            "",
            "5.0 MB of 10.0 MB, 1.0 MB/s, 5 sec left"},
        {"speed and time left from the recent speed",
            TransferState::Running,
            false,
            5s,
            5 * mib,
            10 * mib,
            false,
            512.0 * 1024,
            "",
            "5.0 MB of 10.0 MB, 512 KB/s, 10 sec left"},
        {"unknown total shows only what is done",
            TransferState::Running,
            false,
            4s,
            4 * mib,
            10 * mib,
            true,
            0,
            "",
            "4.0 MB, 1.0 MB/s"},
        {"finished",
            TransferState::Finished,
            false,
            9s,
            1,
            10,
            false,
            0,
            "3 items copied.",
            "Finished. 3 items copied."},
        {"finished with nothing to add ends at the full stop",
            TransferState::Finished,
            false,
            9s,
            1,
            10,
            false,
            0,
            "",
            "Finished."},
        {"not done",
            TransferState::NotDone,
            false,
            9s,
            1,
            10,
            false,
            0,
            "A file could not be read.",
            "Not done: A file could not be read."},
        {"cancelled", TransferState::Cancelled, true, 9s, 1, 10, false, 0, "Cancelled.", "Cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferJob job;
        job.state = c.state;
        job.pause_flag->store(c.paused);
        if (c.state != TransferState::Waiting)
            job.started = now - c.running_for;
        // The bytes have just moved.
        job.moved_at = now;
        job.done_bytes = c.done;
        job.total_bytes = c.total;
        job.total_inexact = c.inexact;
        job.speed = c.speed;
        job.message = c.message;
        EXPECT_EQ(core::transfer_summary_text(job, now), c.text);
    }
}

// A running job's row: the speed of the last few seconds rather than the average since the start, nothing about
// speed or time while nothing moves, and no time left past a day.
TEST(TransferSummaryText, ARunningRowTellsTheRecentSpeedAndAStall)
{
    const auto now = std::chrono::steady_clock::now();
    constexpr std::uint64_t mib = 1024 * 1024;
    constexpr std::uint64_t copy_total = 1536 * mib;
    constexpr std::uint64_t half_way = 784 * mib;
    struct Case {
        const char* name;
        std::chrono::steady_clock::duration running_for;
        /// Since the bytes last moved; none when they never did.
        std::optional<std::chrono::steady_clock::duration> moved_ago;
        bool paused;
        bool other_computer;
        std::uint64_t done;
        std::uint64_t total;
        double speed;
        const char* text;
    };
    const Case cases[] = {
        {"another computer's file that stopped coming waits for it, with no speed and no time left",
            2min,
            10s,
            false,
            true,
            half_way,
            copy_total,
            13.0 * mib,
            "784.0 MB of 1.50 GB, waiting for the other computer"},
        {"a stall long after the speed fell to nothing still shows no time left",
            20min,
            15min,
            false,
            true,
            half_way,
            copy_total,
            0.00001,
            "784.0 MB of 1.50 GB, waiting for the other computer"},
        {"a stall of a job of unknown size that moved nothing yet",
            30s,
            std::nullopt,
            false,
            true,
            0,
            0,
            0,
            "Waiting for the other computer"},
        {"a stall of a copy on this computer does not blame another one",
            2min,
            10s,
            false,
            false,
            half_way,
            copy_total,
            13.0 * mib,
            "784.0 MB of 1.50 GB"},
        {"a pause is no stall", 2min, 10s, true, true, half_way, copy_total, 13.0 * mib, "Paused at 784.0 MB"},
        {"bytes that moved a moment ago are no stall",
            2min,
            4s,
            false,
            true,
            half_way,
            copy_total,
            4.0 * mib,
            "784.0 MB of 1.50 GB, 4.0 MB/s, 3 min 8 sec left"},
        {"after a fast start then slow, the speed and time left are the recent ones",
            100s,
            0s,
            false,
            true,
            900 * mib,
            1000 * mib,
            1.0 * mib,
            "900.0 MB of 1000.0 MB, 1.0 MB/s, 1 min 40 sec left"},
        {"a time left just under a day is shown",
            1min,
            0s,
            false,
            true,
            mib,
            mib + 86'340 * 10'240,
            10'240.0,
            "1.0 MB of 844.2 MB, 10 KB/s, 23 h 59 min left"},
        {"a time left past a day is not",
            1min,
            0s,
            false,
            true,
            mib,
            mib + 86'401 * 10'240,
            10'240.0,
            "1.0 MB of 844.8 MB, 10 KB/s"},
        {"a speed that fell near nothing gives no absurd time left",
            1min,
            0s,
            false,
            true,
            half_way,
            copy_total,
            0.0001,
            "784.0 MB of 1.50 GB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferJob job;
        job.state = TransferState::Running;
        job.pause_flag->store(c.paused);
        job.started = now - c.running_for;
        if (c.moved_ago)
            job.moved_at = now - *c.moved_ago;
        job.other_computer = c.other_computer;
        job.done_bytes = c.done;
        job.total_bytes = c.total;
        job.speed = c.speed;
        EXPECT_EQ(core::transfer_summary_text(job, now), c.text);
        const bool moved_lately = c.moved_ago && *c.moved_ago < core::stalled_after;
        EXPECT_EQ(core::transfer_stalled(job, now), !c.paused && !moved_lately);
    }
}

TEST(TransferSummaryText, AnEndedJobStopsItsClock)
{
    const auto now = std::chrono::steady_clock::now();
    core::TransferJob job;
    job.state = TransferState::Running;
    job.started = now - 100s;
    job.ended = now - 98s;
    job.done_bytes = 2 * 1024 * 1024;
    EXPECT_EQ(core::transfer_summary_text(job, now), "2.0 MB, 1.0 MB/s");
}

} // namespace
