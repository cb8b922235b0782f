#include "core/sharing/transfers/share_copy_steps.h"

#include "core/sharing/transfers/transfer_list.h"

#include <utility>

namespace core
{

CopiedCount copy_failed(std::string sentence)
{
    return {std::nullopt, std::move(sentence)};
}

RemoteFolder child_of(const RemoteFolder& folder, const std::string& name)
{
    RemoteFolder child = folder;
    child.folders.push_back(name);
    return child;
}

/// Progress of one remote file into the current transfer's piece; answers false once the transfer is cancelled.
TransferProgress piece_progress(bool count)
{
    return [count](std::uint64_t bytes) {
        if (wait_while_transfer_paused())
            return false;
        if (count)
            set_piece_bytes(bytes);
        return !current_transfer_cancelled();
    };
}

std::optional<std::string> cancelled_or(std::string sentence)
{
    if (current_transfer_cancelled())
        return "Cancelled.";
    return sentence;
}

} // namespace core
