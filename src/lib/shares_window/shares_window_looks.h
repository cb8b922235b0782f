#pragma once

#include "core/store/settings_file.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace lib
{

class SharesWindow;
struct SharesWindowSession;

/// What the settings follow last saw of settings.json: the file, and its last-write time (none while that could not
/// be read).
struct SettingsFileSeen {
    std::filesystem::path file;
    std::optional<std::filesystem::file_time_type> written;
};

/// Fills the window's looks from the colour theme of `settings`, with the values the main window gets from it.
void apply_look_theme_to_shares_window(SharesWindow& window, const core::Settings& settings);

/// Gives the window the stored colour theme: settings.json of the data folder, or the default looks without one.
/// Blocking (one small file).
void apply_stored_look_theme(SharesWindow& window, const std::optional<std::filesystem::path>& data_folder);

/// settings.json as it is now: its last-write time, or none when that cannot be read. Blocking (one file status).
[[nodiscard]] SettingsFileSeen look_at_settings_file(const std::filesystem::path& file);

/// Makes the window follow settings.json of the data folder: every 0.8 s, a changed last-write time re-applies its
/// colour theme. Nothing without a data folder (the sample network has none). UI thread.
void follow_settings_file(const std::shared_ptr<SharesWindowSession>& session);

/// One step of that follow: when settings.json's last-write time, or whether it can be read, differs from what was
/// last seen, remembers it and applies the file's colour theme (the default colours for a missing or damaged file).
/// Whether the colours were applied. UI thread.
bool follow_settings_tick(SharesWindowSession& session);

} // namespace lib
