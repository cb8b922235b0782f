#include "core/sharing/transfers/copy_batches.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using core::BatchCandidate;
using core::TransferStep;

/// `count` small files of `size` bytes each.
std::vector<BatchCandidate> small_files(std::size_t count, std::uint64_t size = 100)
{
    return std::vector<BatchCandidate>(count, BatchCandidate{true, size});
}

std::vector<BatchCandidate> joined(std::vector<std::vector<BatchCandidate>> parts)
{
    std::vector<BatchCandidate> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string shown(const std::vector<TransferStep>& steps)
{
    std::string text;
    for (const TransferStep& step : steps)
        text +=
            (step.batch ? "batch " : "alone ") + std::to_string(step.first) + "+" + std::to_string(step.count) + "; ";
    return text;
}

// Every list, a folder's files or the items the user picked, splits the same way: small files together, at most 512
// files and about 8 MiB to a batch, everything else alone, in the list's order; for a download, large files in a row
// together too, at most 512 to a batch whatever their bytes, never beside small ones.
TEST(SplitIntoBatches, SmallFilesGoTogetherAndEverythingElseAlone)
{
    const BatchCandidate folder{false, 0};
    const BatchCandidate large{true, 256 * 1024};
    const BatchCandidate almost_large{true, 256 * 1024 - 1};
    using core::LargeFiles;
    struct Case {
        const char* name;
        std::vector<BatchCandidate> items;
        std::string steps;
        LargeFiles large = LargeFiles::alone;
    };
    const Case cases[] = {
        {"nothing", {}, ""},
        {"one small file", small_files(1), "batch 0+1; "},
        {"ten thousand small files in batches of 512", small_files(10000), ""},
        {"a folder between small files",
            joined({small_files(3), {folder}, small_files(2)}),
            "batch 0+3; alone 3+1; batch 4+2; "},
        {"a large file alone", joined({small_files(2), {large}, small_files(1)}), "batch 0+2; alone 2+1; batch 3+1; "},
        {"bytes fill a batch before its files do",
            joined({std::vector<BatchCandidate>(33, almost_large), small_files(1)}),
            "batch 0+33; batch 33+1; "},
        {"a new batch counts only its own bytes",
            joined({std::vector<BatchCandidate>(33, almost_large), small_files(3)}),
            "batch 0+33; batch 33+3; "},
        {"two full batches of small files, each counting its own bytes",
            joined({small_files(512, 10 * 1024), small_files(512, 10 * 1024)}),
            "batch 0+512; batch 512+512; "},
        {"large files in a row together, apart from small ones",
            joined({small_files(2), {large, large, large}, small_files(1)}),
            "batch 0+2; batch 2+3; batch 5+1; ",
            LargeFiles::together},
        {"a folder between large files",
            {large, folder, large},
            "batch 0+1; alone 1+1; batch 2+1; ",
            LargeFiles::together},
        {"600 large files: 512 to a batch, whatever their bytes",
            std::vector<BatchCandidate>(600, BatchCandidate{true, 10 * 1024 * 1024}),
            "batch 0+512; batch 512+88; ",
            LargeFiles::together},
        {"small files still by their bytes",
            joined({std::vector<BatchCandidate>(33, almost_large), small_files(1)}),
            "batch 0+33; batch 33+1; ",
            LargeFiles::together},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TransferStep> steps = core::split_into_batches(c.items, c.large);
        std::size_t next = 0;
        for (const TransferStep& step : steps) {
            EXPECT_EQ(step.first, next) << "in order, nothing left out: " << shown(steps);
            EXPECT_GE(step.count, 1U);
            EXPECT_LE(step.count, 512U);
            EXPECT_TRUE(step.batch || step.count == 1U);
            std::uint64_t bytes = 0;
            const bool of_large = c.items[step.first].size >= 256 * 1024;
            for (std::size_t i = step.first; i < step.first + step.count; ++i) {
                const bool is_large = c.items[i].size >= 256 * 1024;
                EXPECT_EQ(step.batch, c.items[i].batchable && (!is_large || c.large == LargeFiles::together))
                    << shown(steps);
                EXPECT_EQ(is_large, of_large) << "small and large apart: " << shown(steps);
                bytes += c.items[i].size;
            }
            if (!of_large) {
                EXPECT_LT(bytes - c.items[step.first + step.count - 1].size, 8U * 1024U * 1024U)
                    << "about 8 MiB at most";
            }
            next = step.first + step.count;
        }
        EXPECT_EQ(next, c.items.size());
        if (!c.steps.empty() || c.items.empty()) {
            EXPECT_EQ(shown(steps), c.steps);
        }
    }
    const auto many = core::split_into_batches(small_files(10000));
    EXPECT_EQ(many.size(), (10000U + 511U) / 512U) << "full batches, no lone files between them";
}

// A batch's files count into the job as they go, and once the batch answered only the ones that arrived count as
// done: after a Cancel or a failure, the row of the job, still running, shows no byte of a file that did not arrive.
TEST(BatchPieces, OnlyTheFilesThatArrivedCountAsDone)
{
    const core::Result<core::Done> arrived{core::Done{}, {}};
    const core::Result<core::Done> stopped = core::cancelled_result<core::Done>();
    const core::Result<core::Done> failed = core::failed<core::Done>("The other computer stopped answering.");
    const core::Result<core::Done> refused =
        core::failed<core::Done>("That file could not be read.", core::Failure::refused);
    const std::vector<std::uint64_t> sizes{100, 200, 300, 400};
    struct Case {
        const char* name;
        /// What the batch reported as it went: a file's index and its bytes so far.
        std::vector<std::pair<std::size_t, std::uint64_t>> reports;
        std::vector<core::Result<core::Done>> results;
        std::uint64_t while_under_way;
        std::uint64_t done;
        const char* row;
    };
    const Case cases[] = {
        {"every file arrived",
            {{0, 50}, {0, 100}, {1, 200}, {2, 300}, {3, 120}, {3, 400}},
            {arrived, arrived, arrived, arrived},
            1000,
            1000,
            "1000 bytes of 1000 bytes"},
        {"a Cancel during the third file",
            {{0, 100}, {1, 200}, {2, 150}},
            {arrived, arrived, stopped, stopped},
            450,
            300,
            "300 bytes of 1000 bytes"},
        {"the server stopped answering during the first file",
            {{0, 60}},
            {failed, stopped, stopped, stopped},
            60,
            0,
            "0 bytes of 1000 bytes"},
        {"a failed file between files that arrived",
            {{0, 100}, {1, 80}, {1, 0}, {2, 300}, {3, 400}},
            {arrived, failed, arrived, arrived},
            800,
            800,
            "800 bytes of 1000 bytes"},
        {"a file refused on its own counts nothing",
            {{0, 100}, {2, 300}, {3, 400}},
            {arrived, refused, arrived, arrived},
            800,
            800,
            "800 bytes of 1000 bytes"},
        {"files that came so fast nothing was reported of them still count once they arrived",
            {{3, 10}},
            {arrived, arrived, arrived, stopped},
            10,
            600,
            "600 bytes of 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TransferList list;
        const std::uint64_t id = list.add_transfer("Copying");
        const core::TransferContext transfer(list, id, list.control_of(id));
        transfer.add_total_bytes(1000, true);
        core::BatchPieces pieces(transfer, sizes);
        const core::BatchProgress report = pieces.report();
        for (const auto& [index, bytes] : c.reports)
            report(index, bytes);
        EXPECT_EQ(list.job(id)->bytes_now(), c.while_under_way) << "what the batch reported so far";
        pieces.batch_answered(c.results);
        core::TransferJob job = *list.job(id);
        EXPECT_EQ(job.done_bytes, c.done);
        EXPECT_EQ(job.piece_bytes, 0U);
        // The row of the job, which goes on after the batch.
        const auto now = std::chrono::steady_clock::now();
        job.state = core::TransferState::Running;
        job.started = now;
        job.moved_at = now;
        EXPECT_EQ(core::transfer_summary_text(job, now), c.row);
    }
}

} // namespace
