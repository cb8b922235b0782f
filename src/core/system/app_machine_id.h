#pragma once

#include <string>
#include <string_view>

namespace core
{

/// The id this program shows and stores for the machine on Linux: a keyed hash (HMAC-SHA-256 under a fixed key of
/// this program) of the machine id, as 32 lower-case hex digits. The same machine id always gives the same value,
/// while the machine id itself, which other programs may treat as a secret of the machine, cannot be read back
/// from it or matched with other programs' ids. Pure and thread-safe.
[[nodiscard]] std::string app_specific_machine_id(std::string_view machine_id);

} // namespace core
