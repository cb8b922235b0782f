#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace core
{

/// The record of the files the program wrote for its user on a Linux desktop (menu entries, their icons, desktop
/// copies, the start-at-login entry) and what each held: "made-files" in the data folder, one line per file, the
/// SHA-256 of its content in hex, a space, then its path. An install, or the user, may put files of the same names
/// in the same folders; only the record tells the program's own apart. None without a data folder.
[[nodiscard]] std::optional<std::filesystem::path> made_files_record();

/// Notes that the program wrote `content` to `file`, replacing what the record said of it before; lines of files
/// that are gone are dropped. Whether it was noted. Blocking.
bool note_made_file(const std::filesystem::path& file, std::string_view content);

/// Drops the record's lines of these files. Blocking.
void forget_made_files(const std::vector<std::filesystem::path>& files);

/// Whether the record names `file`, whatever stands there now. Reads the record.
[[nodiscard]] bool noted_as_made(const std::filesystem::path& file);

/// Whether `file` is a plain file (not a link) that the program made and that still holds what it wrote. Reads the
/// record and the file.
[[nodiscard]] bool made_and_unchanged(const std::filesystem::path& file);

/// Whether the program may write `file`: nothing stands there, or only its own unchanged file. Reads the record and
/// the file system.
[[nodiscard]] bool free_for_the_program(const std::filesystem::path& file);

} // namespace core
