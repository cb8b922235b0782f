#include "lib/shares_window/shares_window_looks.h"

#include "lib/looks/look_settings.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/window/window_looks.h"

#include <QQuickWindow>

#include <chrono>

namespace lib
{

namespace
{

constexpr std::chrono::milliseconds settings_follow_interval{800};

} // namespace

void apply_look_theme_to_shares_window(SharesWindow& window, const core::Settings& settings)
{
    write_window_looks(root_looks_object(window.window()), window_look_values(window_settings_of(settings)));
}

void apply_stored_look_theme(SharesWindow& window, const std::optional<std::filesystem::path>& data_folder)
{
    apply_look_theme_to_shares_window(window,
        data_folder ? core::settings_load(core::settings_path(*data_folder)) : core::default_look_settings());
}

SettingsFileSeen look_at_settings_file(const std::filesystem::path& file)
{
    SettingsFileSeen seen{file, std::nullopt};
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (!error)
        seen.written = written;
    return seen;
}

void follow_settings_file(const std::shared_ptr<SharesWindowSession>& session)
{
    if (!session->app->start.data_folder)
        return;
    session->settings_seen = look_at_settings_file(core::settings_path(*session->app->start.data_folder));
    session->settings_follow_timer = make_session_timer(session, settings_follow_interval, [](const auto& alive) {
        (void)follow_settings_tick(*alive);
    });
}

bool follow_settings_tick(SharesWindowSession& session)
{
    if (!session.window || !session.settings_seen)
        return false;
    SettingsFileSeen now = look_at_settings_file(session.settings_seen->file);
    if (now.written == session.settings_seen->written)
        return false;
    session.settings_seen = std::move(now);
    // Loaded as at start-up: a missing or damaged file gives the default colours, as a new window would show.
    apply_look_theme_to_shares_window(*session.window, core::settings_load(session.settings_seen->file));
    return true;
}

} // namespace lib
