#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// 1 to 255 UTF-8 bytes, not "." or "..", no control character (0-31, 127-159), none of `"*/:<>?\|`, and not
/// ending in a space or a dot. Pure.
[[nodiscard]] bool is_valid_file_name(std::string_view name);

/// The check every file, folder, share and item name passes before a file system or a command sees it. Pure.
[[nodiscard]] bool is_usable_name(std::string_view name);

/// `is_usable_name` and none of `"*;<>?\|`: the names that may stand in an smbclient command. Pure.
[[nodiscard]] bool is_smbclient_safe_name(std::string_view name);

/// `is_smbclient_safe_name`, and no space at either end. Pure.
[[nodiscard]] bool is_valid_new_folder_name(std::string_view name);

/// None when the user name and password may be used, else the sentence to show. Pure.
[[nodiscard]] std::optional<std::string> check_sign_in_text(std::string_view user, std::string_view password);

inline constexpr const char* unusable_name_text = "That name cannot be used here.";
inline constexpr const char* unusable_folder_text = "That folder name cannot be opened here.";
inline constexpr const char* smbclient_unsafe_name_text =
    "A name with quote marks, semicolons, stars or similar characters cannot be copied to or from another "
    "computer from here. Use \"Open in your file manager\" for that one.";

} // namespace core
