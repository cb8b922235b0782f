#pragma once

namespace lib
{

struct StartFacts;
struct WindowSettings;

/// Writes settings.json from the window's settings when the start found a data folder. Silent.
void save_current_settings(const StartFacts& start, const WindowSettings& settings);

} // namespace lib
