#pragma once

#include "core/sharing/remote_file_ops.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core
{

/// Progress of one remote file into the transfer's piece.
[[nodiscard]] TransferProgress piece_progress(const TransferContext& transfer);

/// Progress of a batch of files into the transfer's piece: while the batch runs, the piece is the bytes last
/// reported for each of its files; once it answered, only the files that arrived count as done, at their `sizes`.
class BatchPieces
{
public:
    BatchPieces(const TransferContext& transfer, const std::vector<std::uint64_t>& sizes);

    void progress(std::size_t index, std::uint64_t bytes);
    /// `progress` as a batch's report. Lives no longer than this object.
    [[nodiscard]] BatchProgress report();
    /// Counts the files whose `results` (in the order of the sizes) are whole as done, and no other: after a stop
    /// or a failure, what did not arrive is not counted.
    void batch_answered(const std::vector<Result<Done>>& results);

private:
    TransferContext m_transfer;
    const std::vector<std::uint64_t>& m_sizes;
    std::vector<std::uint64_t> m_reported;
    std::uint64_t m_piece = 0;
};

/// An item of a list to send or bring down: whether it may go in a batch (a plain file with nothing of its name in
/// the way) and its size.
struct BatchCandidate {
    bool batchable = false;
    std::uint64_t size = 0;
};

/// From this size a file is large: it goes alone, or in a batch of large files only.
inline constexpr std::uint64_t smallest_large_file = 256 * 1024;

/// Items of a list that go in one step: several files together in one batch, or one item alone.
struct TransferStep {
    std::size_t first = 0;
    std::size_t count = 1;
    /// Files that go together; an item alone is false.
    bool batch = false;
};

/// What becomes of a list's large batchable files: each goes alone (a sending, whose files each take their own name
/// as they arrive), or those in a row go together in batches of their own (a download), which two conversations
/// can share, each bringing one file while the other brings the next.
enum class LargeFiles { alone, together };

/// Splits a list, in its order, into steps: small batchable files together, at most 512 to a batch and only so many
/// bytes; large ones (`smallest_large_file`) as `large` says, at most 512 to a batch; every other item alone. Small
/// and large files never share a batch. The one way every copy splits its lists, a folder's files and the items the
/// user picked alike. Pure.
[[nodiscard]] std::vector<TransferStep> split_into_batches(const std::vector<BatchCandidate>& items,
    LargeFiles large = LargeFiles::alone);

} // namespace core
