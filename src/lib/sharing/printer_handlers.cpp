#include "lib/sharing/printer_handlers.h"

#include "core/sharing/printers/ipp_printers.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/printer_actions.h"
#include "lib/sharing/printer_rows.h"
#include "lib/state/admin_gate.h"
#include "lib/view/device_entry_queries.h"
#include "lib/window/qt_text.h"

#include <algorithm>
#include <map>
#include <optional>

namespace lib
{

namespace
{

/// A protected printer action's gate; the held call is re-raised with what `rerun` makes of the window then.
template <class Rerun>
bool pass_gate(MainWindow& window, PrinterParts& parts, const char* reason, Rerun rerun)
{
    return require_admin_then(parts.admin, QString::fromUtf8(reason), HeldAction(window, std::move(rerun)));
}

std::optional<std::size_t> row_of(const SharingState& sharing, const std::string& connection)
{
    const auto& list = sharing.found_printers;
    const auto it = std::find_if(list.begin(), list.end(), [&connection](const core::FoundPrinter& printer) {
        return printer.connection == connection;
    });
    if (it == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

/// A held add or remove keeps the printer's address, and finds its row again when it runs.
template <class Invoke>
auto held_by_connection(const StateParts<PrinterParts>& handle, std::string connection, Invoke invoke)
{
    return [handle, connection = std::move(connection), invoke](MainWindow& again) {
        handle.run([&](PrinterParts& parts) {
            if (const auto row = row_of(parts.sharing, connection))
                invoke(again, static_cast<int>(*row));
        });
    };
}

void setup_printing(MainWindow& window, PrinterParts& parts, PrinterActions& actions)
{
    if (!pass_gate(window, parts, "Setting up printer sharing needs an admin.", [](MainWindow& again) {
            again.invoke_printing_setup_requested();
        }))
        return;
    if (window.printer_setup_busy())
        return;
    actions.set_up_printing(window, parts);
}

void sharing_on(MainWindow& window, PrinterParts& parts, PrinterActions& actions)
{
    if (!pass_gate(window, parts, "Switching on printer sharing needs an admin.", [](MainWindow& again) {
            again.invoke_printer_sharing_on_requested();
        }))
        return;
    if (window.printer_setup_busy())
        return;
    actions.switch_on_sharing(window, parts);
}

void sharing_changed(MainWindow& window,
    PrinterParts& parts,
    PrinterActions& actions,
    const QString& printer,
    bool shared)
{
    if (!pass_gate(window, parts, "Changing printer sharing needs an admin.", [printer, shared](MainWindow& again) {
            again.invoke_printer_sharing_changed(printer, shared);
        }))
        return;
    if (window.printer_busy())
        return;
    actions.set_shared(window, parts, to_std(printer), shared);
}

void removed(MainWindow& window, PrinterParts& parts, PrinterActions& actions, const QString& printer)
{
    if (!pass_gate(window, parts, "Removing a printer needs an admin.", [printer](MainWindow& again) {
            again.invoke_printer_removed(printer);
        }))
        return;
    if (window.printer_busy())
        return;
    const std::string name = to_std(printer);
    actions.remove(window, parts, name, quoted_printer_name(name) + QStringLiteral(" was removed from this computer."));
}

void search_printers(MainWindow& window, PrinterParts& parts, PrinterActions& actions)
{
    if (window.printer_search_busy())
        return;
    window.set_printer_search_busy(true);
    window.set_printer_search_text(QString());
    actions.search(window, parts);
}

/// The found printer at `row` once the admin gate let the call pass and no printer action runs; none otherwise. A
/// held call keeps the printer's address and finds its row again when it runs.
template <class Invoke>
std::optional<core::FoundPrinter> gated_found_printer(MainWindow& window,
    PrinterParts& parts,
    const StateParts<PrinterParts>& handle,
    int row,
    const char* reason,
    Invoke invoke)
{
    const auto& list = parts.sharing.found_printers;
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < list.size();
    const std::string connection = inside ? list[static_cast<std::size_t>(row)].connection : std::string();
    if (!pass_gate(window, parts, reason, held_by_connection(handle, connection, invoke)))
        return std::nullopt;
    if (window.printer_busy() || !inside)
        return std::nullopt;
    return list[static_cast<std::size_t>(row)];
}

void raise_network_printer_added(MainWindow& window, int row)
{
    window.invoke_network_printer_added(row);
}

void raise_network_printer_removed(MainWindow& window, int row)
{
    window.invoke_network_printer_removed(row);
}

} // namespace

void set_printer_message(MainWindow& window, const QString& text, bool ok)
{
    window.set_printer_message(text);
    window.set_printer_message_ok(ok);
}

QString quoted_printer_name(const std::string& name)
{
    return QLatin1Char('"') + to_qstring(name) + QLatin1Char('"');
}

void mark_found_printer(MainWindow& window, SharingState& sharing, const std::string& connection, bool added)
{
    if (const auto row = row_of(sharing, connection)) {
        sharing.found_printers[*row].is_added = added;
        window.set_network_printer_list(network_printer_rows(sharing.found_printers));
    }
}

std::string printer_name_for_adding(const core::FoundPrinter& printer)
{
    return core::clean_printer_name(printer.share_name.empty() ? printer.name : printer.share_name);
}

std::string printer_name_for_removing(const core::FoundPrinter& printer)
{
    if (printer.share_name.empty())
        return printer.name;
    std::string shown = printer.share_name;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown + " on " + printer.name;
}

std::vector<core::PrinterSearchDevice> printer_search_devices(const DeviceView& devices, core::SharedConfig& config)
{
    std::map<std::string, std::string> kinds;
    std::vector<core::PrinterSearchDevice> found;
    for (NetworkComputer& device : list_network_computers(devices, &config, kinds)) {
        std::string name = device.display_name.empty() ? device.address : std::move(device.display_name);
        found.push_back({std::move(name), std::move(device.address)});
    }
    return found;
}

void show_network_printers_result(MainWindow& window, SharingState& sharing, std::vector<core::FoundPrinter> printers)
{
    sharing.found_printers = std::move(printers);
    window.set_printer_search_text(sharing.found_printers.empty()
            ? QStringLiteral("No other printers were found on your network right now. A printer that is switched off, "
                             "or has no network sharing, does not show.")
            : QString());
    window.set_network_printer_list(network_printer_rows(sharing.found_printers));
    window.set_printer_search_busy(false);
}

void wire_printer_handlers(MainWindow& window,
    const StateParts<PrinterParts>& parts,
    std::shared_ptr<PrinterActions> actions)
{
    window.on_printers_refresh(bound_handler<>(window, parts, [actions](MainWindow& w, PrinterParts& p) {
        actions->refresh(w, p);
    }));
    window.on_printing_setup_requested(bound_handler<>(window, parts, [actions](MainWindow& w, PrinterParts& p) {
        setup_printing(w, p, *actions);
    }));
    window.on_printer_sharing_on_requested(bound_handler<>(window, parts, [actions](MainWindow& w, PrinterParts& p) {
        sharing_on(w, p, *actions);
    }));
    window.on_printer_sharing_changed(bound_handler<const QString&, bool>(window,
        parts,
        [actions](MainWindow& w, PrinterParts& p, const QString& printer, bool shared) {
            sharing_changed(w, p, *actions, printer, shared);
        }));
    window.on_printer_removed(
        bound_handler<const QString&>(window, parts, [actions](MainWindow& w, PrinterParts& p, const QString& printer) {
            removed(w, p, *actions, printer);
        }));
    window.on_test_page_requested(
        bound_handler<const QString&>(window, parts, [actions](MainWindow& w, PrinterParts&, const QString& printer) {
            actions->print_test_page(w, to_std(printer));
        }));
    window.on_printer_search_requested(bound_handler<>(window, parts, [actions](MainWindow& w, PrinterParts& p) {
        search_printers(w, p, *actions);
    }));
    window.on_network_printer_added(
        bound_handler<int>(window, parts, [parts, actions](MainWindow& w, PrinterParts& p, int row) {
            const char* reason = "Adding a printer needs an admin.";
            if (const auto printer = gated_found_printer(w, p, parts, row, reason, &raise_network_printer_added))
                actions->add_found(w, p, *printer, printer_name_for_adding(*printer));
        }));
    window.on_network_printer_removed(
        bound_handler<int>(window, parts, [parts, actions](MainWindow& w, PrinterParts& p, int row) {
            const char* reason = "Removing a printer needs an admin.";
            if (const auto printer = gated_found_printer(w, p, parts, row, reason, &raise_network_printer_removed))
                actions->remove_found(w,
                    p,
                    *printer,
                    quoted_printer_name(printer_name_for_removing(*printer))
                        + QStringLiteral(" was removed from this computer."));
        }));
}

} // namespace lib
