#pragma once

#include "core/common/result.h"
#include "core/sharing/transfers/transfer_context.h"

#include <cstddef>
#include <optional>
#include <string>

namespace core
{

/// How many files a step of a copy carried, or why it failed.
using CopiedCount = Result<std::size_t>;

/// A step of a copy that failed with `sentence`, or a cancel (`cancelled_result`) once the transfer was cancelled.
[[nodiscard]] CopiedCount copy_failed(const TransferContext& transfer, std::string sentence);

/// `cancelled_text` when the transfer was cancelled (the failure came from the stop), else `sentence`.
[[nodiscard]] std::optional<std::string> cancelled_or(const TransferContext& transfer, std::string sentence);

} // namespace core
