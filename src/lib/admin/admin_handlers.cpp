#include "lib/admin/admin_handlers.h"

#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_password_submit.h"
#include "lib/main_window/main_window.h"
#include "lib/start/window_timer.h"
#include "lib/state/admin_gate.h"

#include <QPointer>

#include <chrono>

namespace lib
{

void wire_admin_handlers(MainWindow& window, const StateParts<AdminParts>& parts)
{
    // The opener lives in the session it opens the dialog for, so it holds the application weakly.
    parts.run([&](AdminParts& a) {
        a.admin.sign_in_opener = [target = QPointer<MainWindow>(&window), parts](const QString& reason) {
            if (!target)
                return;
            parts.run([&](AdminParts& later) {
                confirm_dialog(*target, later.admin, QStringLiteral("login"), reason, QString());
            });
        };
    });
    window.on_admin_action(
        bound_handler<const QString&>(window, parts, [parts](MainWindow& w, AdminParts& a, const QString& word) {
            run_admin_command(w, parts, a, word);
        }));
    window.on_dialog_first_pressed(bound_handler<>(window, parts, [parts](MainWindow& w, AdminParts& a) {
        admin_password_dialog_submit(w, parts, a);
    }));
    window.on_dialog_second_pressed(bound_handler<>(window, parts, [parts](MainWindow& w, AdminParts& a) {
        confirm_dialog_second_button(w, parts, a);
    }));
    window.on_dialog_closed(bound_handler<>(window, parts, [](MainWindow& w, AdminParts& a) {
        close_confirm_dialog(w, a.admin);
    }));
    parts.run([&](AdminParts& a) {
        // A sign-in that runs out raises no event; the line catches up within one tick.
        start_window_timer(window,
            parts,
            a.timers,
            "admin_status_timer",
            std::chrono::seconds(5),
            false,
            [](MainWindow& w, AdminParts& p) {
                show_password_states(w, p.admin, p.link);
            });
        show_password_states(window, a.admin, a.link);
    });
}

} // namespace lib
