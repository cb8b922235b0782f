#include "lib/application.h"

#include "lib/handoff.h"
#include "lib/main_window.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace lib {

std::unique_ptr<AppState> start_application(MainWindow& window, StartOptions options)
{
    auto state = std::make_unique<AppState>();
    state->config_path = std::move(options.config_path);
    state->data_folder = std::move(options.data_folder);
    state->speed_url = std::move(options.speed_url);
    state->real_network = options.real_network;
    state->link_enabled = options.link_enabled;
    if (!state->real_network)
        state->public_address = "203.0.113.25";
    window.set_main_page(3);
    return state;
}

std::optional<QString> run_event_loop(MainWindow& window, bool real_network, bool background)
{
    // The loop must outlive a hidden window; it ends only on an explicit quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickWindow* root = window.window();
    if (!root)
        return QStringLiteral("the main window is gone");

    HandoffListener listener;
    if (real_network) {
        listener.start();
        QObject::connect(&listener, &HandoffListener::show_requested, &window, [&window] { window.show(); });
        QObject::connect(&listener, &HandoffListener::share_requested, &window, [&window] {
            window.show();
            window.open_share_folder_page();
        });
    }

    // Without a tray icon there is no other way back to a hidden window, so closing it ends the program and the
    // window is shown even when the start asked for the background.
    Q_UNUSED(background);
    QObject::connect(root, &QWindow::visibleChanged, root, [](bool visible) {
        if (!visible)
            QCoreApplication::quit();
    });
    window.show();
    QCoreApplication::exec();
    window.hide();
    return std::nullopt;
}

} // namespace lib
