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

/// The Linux "--uninstall": removes what linux_made_files names and says what was removed and what is left. The
/// program itself, the user's settings and saved sign-ins stay. Blocking.
[[nodiscard]] InstallOutcome remove_linux_made_files();

/// The outcome's sentence for what was removed and what could not be. Pure.
[[nodiscard]] InstallOutcome linux_removal_outcome(const std::vector<MadeFiles>& removed,
    const std::vector<std::filesystem::path>& left);

} // namespace core
