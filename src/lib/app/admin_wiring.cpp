// The admin dialog wired from the application state: the parts its handlers take.

#include "lib/app/admin_wiring.h"

#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_handlers.h"
#include "lib/app/app_state.h"

namespace lib
{

namespace
{

AdminParts admin_parts(AppState& app)
{
    return AdminParts{app.admin, app.link, app.settings, app.start, app.timers};
}

} // namespace

void wire_admin_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_admin_handlers(window, StateParts<AdminParts>(app, admin_parts(*app)));
}

void lock_admin(MainWindow& window, AppState& app)
{
    AdminParts parts = admin_parts(app);
    lock_admin(window, parts);
}

} // namespace lib
