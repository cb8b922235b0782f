#pragma once

#include "core/install/install.h"

#include <filesystem>
#include <string>
#include <vector>

namespace core
{

/// Files of one kind that the program makes for its user on a Linux desktop, all in one folder.
struct MadeFiles {
    /// What one of them is called, and what several are ("menu entry", "menu entries").
    std::string one;
    std::string several;
    std::vector<std::filesystem::path> files;
};

/// Everything the program makes for its user on a Linux desktop, whether it is there now or not, in the order the
/// removal names them: the menu entries, their icons, the desktop icons and the start-at-login entry. A kind whose
/// folder is unknown (no HOME) is left out.
[[nodiscard]] std::vector<MadeFiles> linux_made_files();

/// The Linux "--uninstall": of the files linux_made_files names, removes those the program made that still hold
/// what it wrote (made_files.h), and a link put in the place of one, and says what was removed and what was kept.
/// An install's entries and icons in the user's own data folder, and the user's own files, stay, and so does an
/// icon of the program's that an entry which stays shows. The program itself, the user's settings and saved
/// sign-ins stay. Blocking.
[[nodiscard]] InstallOutcome remove_linux_made_files();

/// The outcome's sentence for what was removed, what could not be (`left`, a failure), what was kept as not the
/// program's (`kept`) and what was kept as the icon of an entry that stays (`in_use`). Pure.
[[nodiscard]] InstallOutcome linux_removal_outcome(const std::vector<MadeFiles>& removed,
    const std::vector<std::filesystem::path>& left,
    const std::vector<std::filesystem::path>& kept = {},
    const std::vector<std::filesystem::path>& in_use = {});

} // namespace core
