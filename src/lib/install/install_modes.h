#pragma once

#include "core/install/linux_desktop.h"

namespace lib
{

/// The two desktop entries' icons as the program carries them, for the user's icon folder. Any thread.
[[nodiscard]] core::EntryIcons entry_icon_pictures();

/// "--install-for-me" / "--install-for-everyone": installs, prints the outcome and shows it in a message box;
/// 1 when it failed, else 0.
[[nodiscard]] int run_install_for_mode(bool everyone);

/// "--uninstall" (and "--uninstall-everyone" without "--elevated"): the same for the removal.
[[nodiscard]] int run_uninstall_mode();

/// "--add-icons": the current user's missing icons; 0, or 1 with the reason on standard error.
[[nodiscard]] int run_add_icons_mode();

/// "--install": the install window; 0 after it closes, 1 with "Error: ..." when it could not be shown.
[[nodiscard]] int run_install_window_mode(char* program_path);

} // namespace lib
