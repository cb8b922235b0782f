#pragma once

#include "core/devices/map_layout.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test
{

/// The map layout as it was written first: every pass and every trial spot looks at every other device. The
/// program's layout must give exactly its positions, whatever it skips to be quicker.
[[nodiscard]] core::MapLayout map_layout_all_pairs(std::span<const std::string_view> kinds,
    const std::vector<std::optional<std::string>>& groups,
    const std::vector<bool>& server_flags,
    bool collapse);

} // namespace test
