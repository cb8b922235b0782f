#include "lib/sharing/sharing_fix.h"

#include "lib/main_window/main_window.h"

namespace lib
{

QString sharing_fix_reason()
{
    return QStringLiteral("Fixing sharing problems changes this computer.");
}

bool allow_sharing_fix(MainWindow& window, AdminSession& admin)
{
    HeldAction held(window, [](MainWindow& again) {
        again.invoke_fix_sharing_problems();
    });
    return require_admin_then(admin, sharing_fix_reason(), std::move(held));
}

void wire_sharing_fix(MainWindow& window, const StateParts<SharingFixParts>& parts, SharingCheck check)
{
    window.on_fix_sharing_problems(bound_handler<>(window, parts, [check](MainWindow& w, SharingFixParts& p) {
        if (!allow_sharing_fix(w, p.admin) || w.sharing_check_busy())
            return;
        w.set_sharing_check_busy(true);
        check(w, p);
    }));
}

} // namespace lib
