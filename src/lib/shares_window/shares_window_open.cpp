#include "lib/shares_window/shares_window_open.h"

#include "lib/main_window/main_window.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_looks.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/window/window_looks.h"

#include <QQuickWindow>

namespace lib
{

void open_folder_window(MainWindow& main_window,
    const std::shared_ptr<const void>& state,
    const SharesWindowParts& parts,
    core::BrowsePlace place)
{
    const QString failed = QStringLiteral("A window to look inside the folder could not be opened.");
    QString error;
    std::unique_ptr<SharesWindow> window = SharesWindow::create(&error);
    if (!window) {
        main_window.set_notice_text(failed);
        return;
    }
    copy_window_looks(main_window.window(), window->window());
    follow_settings_file(set_up_shares_window(*window, state, parts, place, parts.start.real_network));
    window->show();
    if (!window->window() || !window->window()->isVisible()) {
        main_window.set_notice_text(failed);
        return;
    }
    // Closing only hides it; the main window keeps it until it goes itself.
    window->setParent(&main_window);
    (void)window.release();
}

} // namespace lib
