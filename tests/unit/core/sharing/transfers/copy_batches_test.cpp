#include "core/sharing/transfers/copy_batches.h"

#include <cstdint>
#include <string>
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
// files and about 8 MiB to a batch, everything else alone, in the list's order.
TEST(SplitIntoBatches, SmallFilesGoTogetherAndEverythingElseAlone)
{
    const BatchCandidate folder{false, 0};
    const BatchCandidate large{true, 256 * 1024};
    const BatchCandidate almost_large{true, 256 * 1024 - 1};
    struct Case {
        const char* name;
        std::vector<BatchCandidate> items;
        std::string steps;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TransferStep> steps = core::split_into_batches(c.items);
        std::size_t next = 0;
        for (const TransferStep& step : steps) {
            EXPECT_EQ(step.first, next) << "in order, nothing left out: " << shown(steps);
            EXPECT_GE(step.count, 1U);
            EXPECT_LE(step.count, 512U);
            EXPECT_TRUE(step.batch || step.count == 1U);
            std::uint64_t bytes = 0;
            for (std::size_t i = step.first; i < step.first + step.count; ++i) {
                EXPECT_EQ(step.batch, c.items[i].batchable && c.items[i].size < 256 * 1024) << shown(steps);
                bytes += c.items[i].size;
            }
            EXPECT_LT(bytes - c.items[step.first + step.count - 1].size, 8U * 1024U * 1024U) << "about 8 MiB at most";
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

} // namespace
