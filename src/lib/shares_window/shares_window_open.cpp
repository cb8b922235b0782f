#include "lib/shares_window/shares_window_open.h"

#include <QtGlobal>

namespace lib
{

int shares_window_standalone(const StartOptions& options)
{
    Q_UNUSED(options);
    return 1;
}

void open_folder_window(MainWindow& main_window, const std::shared_ptr<AppState>& app, core::BrowsePlace place)
{
    Q_UNUSED(main_window);
    Q_UNUSED(app);
    Q_UNUSED(place);
}

} // namespace lib
