#include "lib/view_refresh.h"

#include "lib/app_state.h"
#include "lib/main_window.h"

#include <algorithm>

namespace lib
{

void refresh_network_view(MainWindow& window, AppState& app)
{
    Q_UNUSED(window);
    Q_UNUSED(app);
}

std::string device_key_at(const AppState& app, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= app.shown_device_keys.size())
        return {};
    return app.shown_device_keys[static_cast<std::size_t>(row)];
}

int device_row_of(const AppState& app, const std::string& key)
{
    if (key.empty())
        return -1;
    const auto found = std::find(app.shown_device_keys.begin(), app.shown_device_keys.end(), key);
    if (found == app.shown_device_keys.end())
        return -1;
    return static_cast<int>(found - app.shown_device_keys.begin());
}

} // namespace lib
