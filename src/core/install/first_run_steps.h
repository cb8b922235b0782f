#pragma once

#include "core/install/linux_desktop.h"

#include <filesystem>
#include <string_view>

namespace core
{

class StartAtLoginCache;

/// Marker files of the data folder; each says its first-run step has run.
inline constexpr std::string_view desktop_icons_marker = "desktop-icons-offered";
inline constexpr std::string_view shared_icons_marker = "shared-icons-tidied-2";
inline constexpr std::string_view panel_and_tray_marker = "panel-and-tray-offered";

/// The script that takes away the current user's own shortcuts of the program (desktop and Start menu) and then
/// the Start-menu folder when it is empty.
[[nodiscard]] std::string_view remove_user_shortcuts_script();

/// Makes the current user's missing shortcuts once. Every failure is ignored. Blocking.
void desktop_icons_offer_once(const std::filesystem::path& data_folder, const EntryIcons& icons);

/// Once, when the program runs from the install for everyone, takes away the user's own shortcuts. Every failure
/// is ignored. Blocking.
void tidy_shared_icons_once(const std::filesystem::path& data_folder);

/// Turns start at login on once; a user who turns it off later keeps it off. Every failure is ignored. Blocking.
void panel_and_tray_offer_once(const std::filesystem::path& data_folder, StartAtLoginCache& start_at_login);

/// The three steps in their order; a start in the background makes no shortcuts. Blocking.
void run_first_run_steps(const std::filesystem::path& data_folder,
    bool background,
    StartAtLoginCache& start_at_login,
    const EntryIcons& icons);

} // namespace core
