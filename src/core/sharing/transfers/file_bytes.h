#pragma once

#include "core/sharing/transfers/transfer_context.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace core
{

/// How the copy of a file's bytes ended.
enum class FileBytesEnd : std::uint8_t { Whole, Cancelled, ReadFailed, WriteFailed };

/// Copies everything left of `from` (just opened, nothing read) to the end of `to` (just opened, nothing written),
/// a chunk of at most `copy_chunk_bytes` at a time: each reported to the transfer, and its pause and cancel heeded
/// before each. On Linux the system copies the bytes itself where it can (copy_file_range); otherwise they pass
/// through one buffer no larger than the file (`size`, when known). Neither file is closed. Blocking.
[[nodiscard]] FileBytesEnd
copy_file_bytes(const TransferContext& transfer, std::FILE* from, std::FILE* to, std::optional<std::uint64_t> size);

} // namespace core
