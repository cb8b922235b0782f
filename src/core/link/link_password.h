#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// link-password.json inside `folder`.
[[nodiscard]] std::filesystem::path link_file_path(const std::filesystem::path& folder);

/// The Link password rules: check_new_password with minimum 8 and the label "link password".
[[nodiscard]] std::optional<std::string> check_link_password(std::string_view text);

/// The stored Link password; none when the file is missing, damaged, of an unknown version, cannot be unprotected
/// or breaks the rules. Nothing is reported. Blocking.
[[nodiscard]] std::optional<std::string> link_password_load(const std::filesystem::path& path);

/// Stores the password protected at rest (Windows: the user's data protection; elsewhere an owner-only file,
/// created exclusively); none, a rule's sentence, or "Could not save the link password.". Blocking.
[[nodiscard]] std::optional<std::string> link_password_save(const std::filesystem::path& path,
    std::string_view password);

inline constexpr std::string_view link_password_not_removed_text =
    "Could not remove the link password file. The link password is still set.";

/// Deletes the file; a file already gone counts as removed. None, or link_password_not_removed_text. Blocking.
[[nodiscard]] std::optional<std::string> remove_link_password_file(const std::filesystem::path& path);

} // namespace core
