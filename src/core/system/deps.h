#pragma once

#include "core/common/result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

enum class PackageFamily : std::uint8_t {
    Apt = 0,
    Pacman = 1,
    Dnf = 2,
    Zypper = 3,
    Unknown = 4,
};

/// A system part the program needs: its files (names, or absolute paths) and its package per family.
struct DependencyEntry {
    std::string description;
    std::vector<std::string> files;
    /// apt, pacman, dnf, zypper.
    std::array<std::string, 4> packages;
    bool display = false;
};

[[nodiscard]] const std::vector<DependencyEntry>& dependency_libraries();
[[nodiscard]] const std::vector<DependencyEntry>& dependency_programs();

/// The usual library and program folders, in search order.
[[nodiscard]] const std::vector<std::filesystem::path>& library_folder_candidates();
[[nodiscard]] const std::vector<std::filesystem::path>& program_folder_candidates();

/// Whether a program of that name is an executable file in a folder of PATH or among the usual program folders.
/// Reads the file system.
[[nodiscard]] bool program_installed(std::string_view name);

/// The family named by an os-release text ("ID" and "ID_LIKE"); none reads as Unknown. Pure.
[[nodiscard]] PackageFamily family_from_os_release(const std::optional<std::string>& text);

/// The family of this computer from /etc/os-release.
[[nodiscard]] PackageFamily os_release_id();

/// Missing unless an absolute path among its files exists below `root` (an absolute folder), or a plain name is a
/// file in a folder of PATH or of `program_folders`; an entry without files is missing.
[[nodiscard]] bool dependency_missing(const DependencyEntry& entry,
    const std::vector<std::filesystem::path>& program_folders,
    const std::filesystem::path& root = "/");

/// The missing library entries, with the display served by Wayland or X11 when either group is complete.
[[nodiscard]] std::vector<const DependencyEntry*> missing_libraries(
    const std::vector<std::filesystem::path>& library_folders);

/// Where to look: the package family, the folders that exist, and the folder the entries' absolute paths (the
/// keyring module's) are found below.
struct DependencyPlaces {
    PackageFamily family = PackageFamily::Unknown;
    std::vector<std::filesystem::path> library_folders;
    std::vector<std::filesystem::path> program_folders;
    std::filesystem::path root = "/";
};

/// This computer's places.
[[nodiscard]] DependencyPlaces dependency_places();

/// The missing entries, libraries first, in table order.
[[nodiscard]] std::vector<const DependencyEntry*> missing_dependencies(const DependencyPlaces& places);

/// The report text for missing entries. Pure.
[[nodiscard]] std::string dependency_report(PackageFamily family, const std::vector<const DependencyEntry*>& missing);

/// The report of missing system parts, each line ended by a line feed. Blocking (file checks).
[[nodiscard]] std::string check_dependencies();

/// "pkexec" and its arguments installing `names`; none for no names or an unknown family. Pure.
[[nodiscard]] std::optional<std::vector<std::string>> build_install_command(PackageFamily family,
    const std::vector<std::string>& names);

/// The sorted package names, each once, for the missing entries. Pure.
[[nodiscard]] std::vector<std::string> install_package_names(PackageFamily family,
    const std::vector<const DependencyEntry*>& missing);

/// Installs the missing parts with the package tool through pkexec on this terminal: the success sentence, or the
/// failure sentence as the error. Blocking.
[[nodiscard]] Result<std::string> install_dependencies();
/// The same with the places `find_places` gives, asked before the install and again after it.
[[nodiscard]] Result<std::string> install_dependencies(const std::function<DependencyPlaces()>& find_places);

} // namespace core
