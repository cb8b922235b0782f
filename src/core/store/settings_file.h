#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace core
{

/// The user's look and behaviour choices (settings.json); fields in written order.
struct Settings {
    bool probe = true;
    bool external_ip = true;
    std::string theme = "green";
    bool bright_eye = false;
    std::string pad = "silver";
    std::string folder = "yellow";
    std::string buttons = "pastel";
    std::string main_buttons = "pastel";
    std::uint32_t look_version = 0;
    std::string map_bg;
    bool stars_anim = false;
    bool show_offline = false;
    bool admin_prompted = false;

    bool operator==(const Settings&) const = default;
};

/// The look settings version the program writes.
inline constexpr std::uint32_t current_look_version = 2;

/// settings.json inside `folder`.
[[nodiscard]] std::filesystem::path settings_path(const std::filesystem::path& folder);

/// The record used when there is no readable file: the defaults with look_version 2.
[[nodiscard]] Settings default_look_settings();

/// Reads settings.json: missing keys take their defaults, a missing or unreadable file gives
/// default_look_settings, look_version 0 or 1 is migrated in memory (the file is not written). Never fails.
[[nodiscard]] Settings settings_load(const std::filesystem::path& path);

/// The pretty JSON text of a settings record.
[[nodiscard]] std::string settings_to_json(const Settings& settings);

/// Writes settings.json through write_file_atomically; a failure is dropped. A file there that does not read as
/// settings is moved aside as ".bad" first, and left unwritten when it cannot be. Blocking.
void settings_save(const Settings& settings, const std::filesystem::path& path);

} // namespace core
