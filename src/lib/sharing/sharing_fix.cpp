#include "lib/sharing/sharing_fix.h"

#include "lib/main_window/main_window.h"
#include "lib/sharing/sharing_checks.h"
#include "lib/state/admin_gate.h"
#include "lib/state/window_wiring.h"

namespace lib
{

QString sharing_fix_reason()
{
    return QStringLiteral("Fixing sharing problems changes this computer.");
}

bool allow_sharing_fix(MainWindow& window, AppState& app)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_fix_sharing_problems();
    });
    return require_admin_then(app.admin, sharing_fix_reason(), std::move(held));
}

void wire_sharing_fix(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    window.on_fix_sharing_problems(bound_handler<>(window, app, [](MainWindow& w, AppState& a) {
        if (allow_sharing_fix(w, a))
            run_sharing_checks(w, a);
    }));
}

} // namespace lib
