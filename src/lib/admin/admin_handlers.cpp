#include "lib/admin/admin_handlers.h"

#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_password_submit.h"
#include "lib/main_window/main_window.h"
#include "lib/start/window_timer.h"
#include "lib/state/admin_gate.h"
#include "lib/state/app_state.h"
#include "lib/state/window_wiring.h"

#include <chrono>

namespace lib
{

namespace
{

/// A handler that hands its body the state's shared handle, for bodies that start jobs.
template <class... Args, class Body>
std::function<void(Args...)> shared_state_handler(MainWindow& window, const std::shared_ptr<AppState>& app, Body body)
{
    return bound_handler<Args...>(window,
        app,
        [weak = std::weak_ptr<AppState>(app), body](MainWindow& w, AppState&, Args... args) {
            if (const auto a = weak.lock())
                body(w, a, args...);
        });
}

} // namespace

void wire_admin_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    // The opener lives in the session it opens the dialog for, so it holds the application weakly.
    app->admin.sign_in_opener = [target = QPointer<MainWindow>(&window), weak = std::weak_ptr<AppState>(app)](
                                    const QString& reason) {
        if (const auto a = weak.lock(); target && a)
            confirm_dialog(*target, a->admin, QStringLiteral("login"), reason, QString());
    };
    window.on_admin_action(shared_state_handler<const QString&>(window,
        app,
        [](MainWindow& w, const std::shared_ptr<AppState>& a, const QString& word) {
            run_admin_command(w, a, word);
        }));
    window.on_dialog_first_pressed(
        shared_state_handler<>(window, app, [](MainWindow& w, const std::shared_ptr<AppState>& a) {
            admin_password_dialog_submit(w, a);
        }));
    window.on_dialog_second_pressed(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        confirm_dialog_second_button(w, a);
    }));
    window.on_dialog_closed(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        close_confirm_dialog(w, a.admin);
    }));
    window.on_admin_reset_checked(bound_handler<bool, const QString&>(window,
        app,
        [](MainWindow& w, AppState& a, bool confirmed, const QString& error) {
            finish_admin_reset_check(w, a, confirmed, error);
        }));
    // A sign-in that runs out raises no event; the line catches up within one tick.
    start_window_timer(window,
        app,
        "admin_status_timer",
        std::chrono::seconds(5),
        false,
        [](MainWindow& w, AppState& a) {
            show_password_states(w, a);
        });
    show_password_states(window, *app);
}

} // namespace lib
