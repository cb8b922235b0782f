#pragma once

#include <string_view>

namespace core
{

// The name checks the copy, delete, new-folder and open operations need. They hold the same rules as the
// shares browser's general name checks, kept here so these operations stand on their own.

/// Not empty, not "." or "..", at most 255 bytes, no control character (0-31, 127-159), none of
/// " * / : < > ? \ |, and not ending in a space or a dot. Pure.
[[nodiscard]] bool transfer_name_usable(std::string_view name);

/// `transfer_name_usable` and none of the characters that would break out of a quoted copy-program command:
/// " * ; < > ? \ |. Pure.
[[nodiscard]] bool transfer_name_smbclient_safe(std::string_view name);

/// The refusal sentence of a name that fails `transfer_name_smbclient_safe`.
inline constexpr std::string_view odd_name_sentence =
    "A name with quote marks, semicolons, stars or similar characters cannot be copied to or from another "
    "computer from here. Use \"Open in your file manager\" for that one.";

} // namespace core
