#pragma once

#include "core/system/clipboard_files.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace lib
{

/// Most files read back from the clipboard, as on Windows.
inline constexpr std::size_t clipboard_file_cap = core::clipboard_files_limit;

/// The clipboard content that file managers read as copied or cut files: text/uri-list, GNOME's
/// "x-special/gnome-copied-files" and KDE's cut mark. Pure.
[[nodiscard]] std::unique_ptr<QMimeData> clipboard_mime_data(const std::vector<std::filesystem::path>& paths, bool cut);

/// The local files in clipboard content (the first `clipboard_file_cap` of them, and those past it apart) and
/// whether they were cut; anything else reads as an empty list. Pure.
[[nodiscard]] core::ClipboardFiles clipboard_files_from(const QMimeData& data);

/// Puts a file list on the system clipboard, marked as cut or copied: QClipboard where the program has a
/// clipboard of its own (Linux), the Windows clipboard through PowerShell elsewhere. None on success, else a
/// sentence. UI thread.
[[nodiscard]] std::optional<std::string> clipboard_put_files(const std::vector<std::filesystem::path>& paths, bool cut);

/// The file list on the system clipboard; an empty list when there is none. UI thread.
[[nodiscard]] core::ClipboardFiles clipboard_get_files();

/// Empties the system clipboard. UI thread.
void clipboard_empty();

/// Whether `offered` is exactly `paths`, in order, the paths past the read's limit too. Pure.
[[nodiscard]] bool clipboard_offers_exactly(const core::ClipboardFiles& offered,
    const std::vector<std::filesystem::path>& paths);

/// Empties the system clipboard only while it offers exactly `paths` (`clipboard_offers_exactly`), or, with
/// `unread_past_limit`, `paths` as the files read and that many past the read's limit: whatever was put there since
/// stays. Whether it emptied it. UI thread.
bool clipboard_empty_if_offering(const std::vector<std::filesystem::path>& paths, std::size_t unread_past_limit = 0);

} // namespace lib
