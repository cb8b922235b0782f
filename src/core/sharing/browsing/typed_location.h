#pragma once

#include "core/sharing/share_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The place text that a location typed into the shares browser names: "smb://" or "SMB://" addresses, the
/// Windows backslash form, "computer › share › folder", "Shares on your network", or a "/" path below one of this
/// computer's shared folders. None when it names no listed computer or share. Pure.
[[nodiscard]] std::optional<std::string> open_typed_location(std::string_view text,
    const std::vector<ComputerEntry>& computers);

} // namespace core
