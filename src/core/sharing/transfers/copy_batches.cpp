#include "core/sharing/transfers/copy_batches.h"

#include <algorithm>

namespace core
{

TransferProgress piece_progress(const TransferContext& transfer)
{
    return [transfer](std::uint64_t bytes) {
        transfer.set_piece_bytes(bytes);
    };
}

BatchPieces::BatchPieces(const TransferContext& transfer, const std::vector<std::uint64_t>& sizes)
    : m_transfer(transfer)
    , m_sizes(sizes)
    , m_reported(sizes.size(), 0)
{
}

void BatchPieces::progress(std::size_t index, std::uint64_t bytes)
{
    if (index < m_reported.size()) {
        m_piece = m_piece - m_reported[index] + bytes;
        m_reported[index] = bytes;
        m_transfer.set_piece_bytes(m_piece);
    }
}

BatchProgress BatchPieces::report()
{
    return [this](std::size_t index, std::uint64_t bytes) {
        progress(index, bytes);
    };
}

void BatchPieces::batch_answered(const std::vector<Result<Done>>& results)
{
    if (!m_transfer.counts())
        return;
    std::uint64_t arrived = 0;
    for (std::size_t i = 0; i < std::min(results.size(), m_sizes.size()); ++i) {
        if (results[i].ok())
            arrived += m_sizes[i];
    }
    m_transfer.set_piece_bytes(arrived);
    m_transfer.commit_piece();
    m_reported.assign(m_reported.size(), 0);
    m_piece = 0;
}

std::vector<TransferStep> split_into_batches(const std::vector<BatchCandidate>& items, LargeFiles large)
{
    // Enough files that smbclient seldom waits for this program between two batches, few enough that a batch's
    // links and answers stay small. A pause or cancel takes hold at once whatever the batch: it stops smbclient.
    constexpr std::size_t files_per_batch = 512;
    constexpr std::uint64_t bytes_per_batch = 8 * 1024 * 1024;
    std::vector<TransferStep> steps;
    std::uint64_t batch_bytes = 0;
    bool batch_of_large = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool is_large = items[i].size >= smallest_large_file;
        if (!items[i].batchable || (is_large && large == LargeFiles::alone)) {
            steps.push_back({i, 1, false});
            continue;
        }
        // A batch of large files is bounded by its count alone: each file's own time dwarfs the wait between two.
        const bool joins = !steps.empty() && steps.back().batch && batch_of_large == is_large
            && steps.back().count < files_per_batch && (is_large || batch_bytes < bytes_per_batch);
        if (joins) {
            ++steps.back().count;
        } else {
            steps.push_back({i, 1, true});
            batch_bytes = 0;
            batch_of_large = is_large;
        }
        batch_bytes += items[i].size;
    }
    return steps;
}

} // namespace core
