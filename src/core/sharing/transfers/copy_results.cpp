#include "core/sharing/transfers/copy_results.h"

#include "core/sharing/transfers/transfer_list.h"

#include <utility>

namespace core
{

CopiedCount copy_failed(std::string sentence)
{
    // A step that failed after the cancel failed from the stop (`cancelled_or`).
    if (current_transfer_cancelled())
        return cancelled_result<std::size_t>();
    return {std::nullopt, std::move(sentence)};
}

std::optional<std::string> cancelled_or(std::string sentence)
{
    if (current_transfer_cancelled())
        return cancelled_text;
    return sentence;
}

} // namespace core
