#include "core/sharing/transfers/copy_batches.h"

#include "core/sharing/transfers/transfer_list.h"

namespace core
{

/// Progress of one remote file into the current transfer's piece; answers false once the transfer is cancelled.
TransferProgress piece_progress(bool count)
{
    const auto report = [count](std::uint64_t bytes) {
        if (wait_while_transfer_paused())
            return false;
        if (count)
            set_piece_bytes(bytes);
        return !current_transfer_cancelled();
    };
    return TransferProgress(report, current_transfer_pause());
}

BatchPieces::BatchPieces(const std::vector<std::uint64_t>& sizes, bool count)
    : m_sizes(sizes)
    , m_count(count)
{
}

bool BatchPieces::progress(std::size_t index, std::uint64_t bytes)
{
    if (wait_while_transfer_paused())
        return false;
    if (m_count) {
        count_up_to(index);
        set_piece_bytes(bytes);
    }
    return !current_transfer_cancelled();
}

BatchProgress BatchPieces::report()
{
    const auto report = [this](std::size_t index, std::uint64_t bytes) {
        return progress(index, bytes);
    };
    return BatchProgress(report, current_transfer_pause());
}

void BatchPieces::batch_answered()
{
    if (m_count)
        count_up_to(m_sizes.size());
    else
        set_piece_bytes(0);
}

void BatchPieces::count_up_to(std::size_t end)
{
    for (; m_counted < end; ++m_counted) {
        set_piece_bytes(m_sizes[m_counted]);
        commit_piece();
    }
}

std::vector<TransferStep> split_into_batches(const std::vector<BatchCandidate>& items)
{
    // Enough files that smbclient seldom waits for this program between two batches, few enough that a batch's
    // links and answers stay small. A pause or cancel takes hold at once whatever the batch: it stops smbclient.
    constexpr std::size_t files_per_batch = 512;
    constexpr std::uint64_t largest_batched_file = 256 * 1024;
    constexpr std::uint64_t bytes_per_batch = 8 * 1024 * 1024;
    std::vector<TransferStep> steps;
    std::uint64_t batch_bytes = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].batchable || items[i].size >= largest_batched_file) {
            steps.push_back({i, 1, false});
            continue;
        }
        const bool joins = !steps.empty() && steps.back().batch && steps.back().count < files_per_batch
            && batch_bytes < bytes_per_batch;
        if (joins) {
            ++steps.back().count;
        } else {
            steps.push_back({i, 1, true});
            batch_bytes = 0;
        }
        batch_bytes += items[i].size;
    }
    return steps;
}

} // namespace core
