#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace setup
{

inline constexpr std::string_view error_title = "Zorvik Network Manager Setup";
inline constexpr std::string_view unpack_failed =
    "Setup could not unpack the program. Check that the disk has room, and that your security program is not "
    "blocking it, then try again.";
inline constexpr std::string_view start_failed =
    "Setup could not start the install window. Your security program may have blocked it.";

/// Exit codes: the child's own code is never passed on; only setup's own failures are not 0.
inline constexpr int exit_done = 0;
inline constexpr int exit_unpack_failed = 1;
inline constexpr int exit_start_failed = 2;

/// Unpacks `payload` as the program file into a fresh work folder in `temporary_folder`, runs it with "--install"
/// alone and waits for it, then removes the folder. The file is held so that nothing else can change or delete it
/// until the child has started. A failure is shown with `show_setup_error` before the folder goes.
[[nodiscard]] int run_setup(std::span<const std::byte> payload, const std::filesystem::path& temporary_folder);

/// The system's temporary folder for this user.
[[nodiscard]] std::filesystem::path system_temporary_folder();

/// A modal error box (Windows) or a line on standard error.
void show_setup_error(std::string_view text);

} // namespace setup
