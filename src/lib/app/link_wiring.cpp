// The Link page and the Link timers wired from the application state: the parts they take.

#include "lib/app/link_wiring.h"

#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/link/link_handlers.h"
#include "lib/link/link_timers.h"

namespace lib
{

namespace
{

LinkParts link_parts(AppState& app)
{
    return LinkParts{app.admin, app.start, app.link, app.devices, *app.jobs, network_updates(app)};
}

} // namespace

void wire_link_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    wire_link_handlers(window, StateParts<LinkParts>(app, link_parts(*app)));
}

void start_link_search(MainWindow& window, AppState& app, bool repeated)
{
    LinkParts parts = link_parts(app);
    start_link_search(window, parts, repeated);
}

void poll_join_status(MainWindow& window, AppState& app)
{
    LinkParts parts = link_parts(app);
    poll_join_status(window, parts);
}

void refresh_joinable_links(MainWindow& window, AppState& app)
{
    LinkParts parts = link_parts(app);
    refresh_joinable_links(window, parts);
}

} // namespace lib
