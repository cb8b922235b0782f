#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core
{

/// Cleans a short text from another computer: control characters and bidirectional controls removed (not
/// replaced), Unicode white space
/// trimmed at both ends, then at most `limit` code points kept. Never fails; thread-safe.
[[nodiscard]] std::string clean_peer_text(std::string_view text, std::size_t limit = 64);

} // namespace core
