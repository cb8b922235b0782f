// The sharing pages wired from the application state: the parts each page takes, and the sample network's or this
// computer's actions, chosen once here.

#include "lib/app/sharing_wiring.h"

#include "lib/app/app_state.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/folder_sharing_actions.h"
#include "lib/sharing/folder_sharing_handlers.h"
#include "lib/sharing/printer_actions.h"
#include "lib/sharing/printer_handlers.h"
#include "lib/sharing/sharing_checks.h"
#include "lib/sharing/sharing_fix.h"

namespace lib
{

namespace
{

void network_sharing_check(MainWindow& window, const SharingFixParts& parts)
{
    start_sharing_check(window, parts.devices, parts.shares, parts.config);
}

void sample_sharing_check(MainWindow& window, const SharingFixParts&)
{
    show_sample_sharing_check(window);
}

} // namespace

void wire_folder_sharing_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<FolderSharingParts> parts(app, {app->admin, app->devices, app->sharing, app->shares});
    wire_folder_sharing_handlers(window,
        parts,
        app->start.real_network ? real_folder_sharing(parts) : sample_folder_sharing());
}

void wire_printer_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<PrinterParts> parts(app, {app->admin, app->devices, app->sharing, *app->shared_config});
    wire_printer_handlers(window, parts, app->start.real_network ? real_printers(parts) : sample_printers());
}

void wire_sharing_fix(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const StateParts<SharingFixParts> parts(app, {app->admin, app->devices, app->shares, *app->shared_config});
    wire_sharing_fix(window, parts, app->start.real_network ? &network_sharing_check : &sample_sharing_check);
}

} // namespace lib
