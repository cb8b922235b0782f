#pragma once

#include "core/sharing/transfers/transfer_context.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace core
{

/// How the copy of a file's bytes ended.
enum class FileBytesEnd : std::uint8_t { Whole, Cancelled, ReadFailed, WriteFailed };

/// What a copy needs to know of the open file it copies.
struct OpenFileFacts {
    /// Its permission bits, for its copy.
    unsigned mode = 0666;
    std::optional<std::uint64_t> size;
    /// When it was last written, in nanoseconds since the epoch: with its size, what tells that it was written to
    /// while it was copied.
    std::optional<std::int64_t> written;
    friend bool operator==(const OpenFileFacts&, const OpenFileFacts&) = default;
};

/// The mode and size of the open file `file`, as one look at it gives them; the defaults when it cannot be looked at.
[[nodiscard]] OpenFileFacts open_file_facts(std::FILE* file);

#ifndef _WIN32
/// The same facts from a look the caller already took (an fstat of the open file). Pure.
[[nodiscard]] OpenFileFacts open_file_facts(const struct stat& info);
#endif

/// Copies everything left of `from` (just opened, nothing read) to the end of `to` (just opened, nothing written),
/// a chunk of at most `copy_chunk_bytes` at a time: each reported to the transfer, and its pause and cancel heeded
/// before each. On Linux the system copies the bytes itself where it can (copy_file_range); otherwise they pass
/// through one buffer no larger than the file (`size`, when known). Neither file is closed. Blocking.
[[nodiscard]] FileBytesEnd
copy_file_bytes(const TransferContext& transfer, std::FILE* from, std::FILE* to, std::optional<std::uint64_t> size);

} // namespace core
