#include "core/sharing/transfers/copy_results.h"

#include <utility>

namespace core
{

CopiedCount copy_failed(const TransferContext& transfer, std::string sentence)
{
    // A step that failed after the cancel failed from the stop (`cancelled_or`).
    if (transfer.cancelled())
        return cancelled_result<std::size_t>();
    return {std::nullopt, std::move(sentence)};
}

std::optional<std::string> cancelled_or(const TransferContext& transfer, std::string sentence)
{
    if (transfer.cancelled())
        return cancelled_text;
    return sentence;
}

} // namespace core
