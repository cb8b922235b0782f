#include "lib/sharing/printer_handlers.h"

#include "core/sharing/ipp_printers.h"
#include "core/sharing/local_printers.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/printer_rows.h"
#include "lib/state/admin_gate.h"
#include "lib/state/window_wiring.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <algorithm>
#include <optional>

namespace lib
{

namespace
{

const QString long_wait =
    QStringLiteral("Please wait. A password window will ask for permission, then this can take a minute or so...");
const QString short_wait = QStringLiteral("Please wait. A password window will ask for permission...");

QString quoted(const std::string& name)
{
    return QLatin1Char('"') + to_qstring(name) + QLatin1Char('"');
}

/// A protected printer action's gate; the held call is re-raised with what `rerun` makes of the window then.
template <class Rerun>
bool pass_gate(MainWindow& window, AppState& app, const char* reason, Rerun rerun)
{
    return require_admin_then(app.admin, QString::fromUtf8(reason), HeldAction(window, std::move(rerun)));
}

void set_message(MainWindow& window, const QString& text, bool ok)
{
    window.set_printer_message(text);
    window.set_printer_message_ok(ok);
}

/// Runs an action, then reads the printers again; the result shows both, the action's sentence first.
template <class Work>
void start_printer_action(MainWindow& window, bool setup, QString success, Work work)
{
    if (setup)
        window.set_printer_setup_busy(true);
    else
        window.set_printer_busy(true);
    const bool started = start_job([target = QPointer<MainWindow>(&window), setup, success, work = std::move(work)] {
        std::optional<std::string> failed = work();
        core::PrintersAnswer answer = core::printers_state();
        post_to_ui_thread(target,
            [setup, success, failed = std::move(failed), answer = std::move(answer)](MainWindow& w) {
                if (setup)
                    w.set_printer_setup_busy(false);
                else
                    w.set_printer_busy(false);
                set_message(w, failed ? to_qstring(*failed) : success, !failed);
                show_printers_state(w, answer);
            });
    });
    if (!started) {
        if (setup)
            window.set_printer_setup_busy(false);
        else
            window.set_printer_busy(false);
    }
}

std::optional<std::size_t> row_of(const AppState& app, const std::string& connection)
{
    const auto& list = app.sharing.found_printers;
    const auto it = std::find_if(list.begin(), list.end(), [&connection](const core::FoundPrinter& printer) {
        return printer.connection == connection;
    });
    if (it == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

void mark_added(MainWindow& window, AppState& app, const std::string& connection, bool added)
{
    if (const auto row = row_of(app, connection)) {
        app.sharing.found_printers[*row].is_added = added;
        window.set_network_printer_list(network_printer_rows(app.sharing.found_printers));
    }
}

/// A held add or remove keeps the printer's address, and finds its row again when it runs.
template <class Invoke>
auto held_by_connection(const std::weak_ptr<AppState>& weak, std::string connection, Invoke invoke)
{
    return [weak, connection = std::move(connection), invoke](MainWindow& again) {
        const auto app = weak.lock();
        if (!app)
            return;
        if (const auto row = row_of(*app, connection))
            invoke(again, static_cast<int>(*row));
    };
}

void refresh(MainWindow& window, AppState& app)
{
    if (!app.start.real_network) {
        show_printers_state(window, app.sharing.sample_printers);
        return;
    }
    (void)start_job([target = QPointer<MainWindow>(&window)] {
        core::PrintersAnswer answer = core::printers_state();
        post_to_ui_thread(target, [answer = std::move(answer)](MainWindow& w) {
            show_printers_state(w, answer);
        });
    });
}

void setup_printing(MainWindow& window, AppState& app)
{
    if (!pass_gate(window, app, "Setting up printer sharing needs an admin.", [](MainWindow& again) {
            again.invoke_printing_setup_requested();
        }))
        return;
    if (window.printer_setup_busy())
        return;
    if (!app.start.real_network) {
        set_message(window, QStringLiteral("The sample network already has printing set up."), true);
        return;
    }
    set_message(window, long_wait, true);
    start_printer_action(window, true, QStringLiteral("Printing is set up."), [] {
        return core::start_printing();
    });
}

void sharing_on(MainWindow& window, AppState& app)
{
    if (!pass_gate(window, app, "Switching on printer sharing needs an admin.", [](MainWindow& again) {
            again.invoke_printer_sharing_on_requested();
        }))
        return;
    if (window.printer_setup_busy())
        return;
    if (!app.start.real_network) {
        set_message(window, QStringLiteral("The sample network already has printer sharing on."), true);
        return;
    }
    set_message(window, long_wait, true);
    start_printer_action(window,
        true,
        QStringLiteral("Done. Printer sharing is on, and your home network can reach it. Press \"Share with "
                       "network\" beside a printer to share it."),
        [] {
            return core::switch_on_printer_sharing();
        });
}

void sharing_changed(MainWindow& window, AppState& app, const QString& printer, bool shared)
{
    if (!pass_gate(window, app, "Changing printer sharing needs an admin.", [printer, shared](MainWindow& again) {
            again.invoke_printer_sharing_changed(printer, shared);
        }))
        return;
    if (window.printer_busy())
        return;
    const std::string name = to_std(printer);
    if (!app.start.real_network) {
        for (core::LocalPrinter& local : app.sharing.sample_printers.printers) {
            if (local.name == name)
                local.sharing = shared ? core::PrinterSharing::Shared : core::PrinterSharing::NotShared;
        }
        show_printers_state(window, app.sharing.sample_printers);
        set_message(window,
            quoted(name)
                + (shared ? QStringLiteral(" is now shared with your network.")
                          : QStringLiteral(" is no longer shared.")),
            true);
        return;
    }
    set_message(window, long_wait, true);
    start_printer_action(window,
        false,
        quoted(name)
            + (shared ? QStringLiteral(
                   " is now shared. Other computers on your home network can find it and print to it.")
                      : QStringLiteral(" is no longer shared.")),
        [name, shared] {
            return core::set_printer_shared(name, shared);
        });
}

void removed(MainWindow& window, AppState& app, const QString& printer)
{
    if (!pass_gate(window, app, "Removing a printer needs an admin.", [printer](MainWindow& again) {
            again.invoke_printer_removed(printer);
        }))
        return;
    if (window.printer_busy())
        return;
    const std::string name = to_std(printer);
    const QString success = quoted(name) + QStringLiteral(" was removed from this computer.");
    if (!app.start.real_network) {
        std::erase_if(app.sharing.sample_printers.printers, [&name](const core::LocalPrinter& local) {
            return local.name == name;
        });
        show_printers_state(window, app.sharing.sample_printers);
        set_message(window, success, true);
        return;
    }
    set_message(window, short_wait, true);
    start_printer_action(window, false, success, [name] {
        return core::remove_printer(name);
    });
}

void test_page(MainWindow& window, AppState& app, const QString& printer)
{
    const std::string name = to_std(printer);
    if (!app.start.real_network) {
        set_message(window,
            QStringLiteral("Sample network: a test page would go to ") + quoted(name) + QLatin1Char('.'),
            true);
        return;
    }
    window.set_printer_busy(true);
    const bool started = start_job([target = QPointer<MainWindow>(&window), name] {
        std::optional<std::string> failed = core::print_test_page(name);
        post_to_ui_thread(target, [name, failed = std::move(failed)](MainWindow& w) {
            w.set_printer_busy(false);
            set_message(w,
                failed ? to_qstring(*failed)
                       : QStringLiteral("A test page was sent to ") + quoted(name) + QLatin1Char('.'),
                !failed);
        });
    });
    if (!started)
        window.set_printer_busy(false);
}

void search(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak)
{
    if (window.printer_search_busy())
        return;
    window.set_printer_search_busy(true);
    window.set_printer_search_text(QString());
    if (!app.start.real_network) {
        show_network_printers_result(window, app, sample_found_printers());
        return;
    }
    std::vector<core::PrinterSearchDevice> devices;
    for (const core::DeviceEntry& entry : app.devices.entries) {
        if (entry.kind != "internet" && entry.kind != "this-pc" && !entry.address.empty())
            devices.push_back({entry.name.empty() ? entry.address : entry.name, entry.address});
    }
    const bool started = start_job([target = QPointer<MainWindow>(&window), weak, devices = std::move(devices)] {
        std::vector<core::FoundPrinter> found = core::find_network_printers(devices);
        post_to_ui_thread(target, [weak, found = std::move(found)](MainWindow& w) mutable {
            if (const auto a = weak.lock())
                show_network_printers_result(w, *a, std::move(found));
        });
    });
    if (!started)
        window.set_printer_search_busy(false);
}

void network_added(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak, int row)
{
    const auto& list = app.sharing.found_printers;
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < list.size();
    const std::string connection = inside ? list[static_cast<std::size_t>(row)].connection : std::string();
    if (!pass_gate(window,
            app,
            "Adding a printer needs an admin.",
            held_by_connection(weak, connection, [](MainWindow& w, int again) {
                w.invoke_network_printer_added(again);
            })))
        return;
    if (window.printer_busy() || !inside)
        return;
    const core::FoundPrinter printer = list[static_cast<std::size_t>(row)];
    const std::string shown = printer_name_for_adding(printer);
    if (!app.start.real_network) {
        mark_added(window, app, connection, true);
        set_message(window, quoted(shown) + QStringLiteral(" was added to this computer."), true);
        return;
    }
    set_message(window, long_wait, true);
    window.set_printer_busy(true);
    const bool started = start_job([target = QPointer<MainWindow>(&window), weak, shown, connection] {
        std::optional<std::string> failed = core::add_printer(shown, connection);
        core::PrintersAnswer answer = core::printers_state();
        post_to_ui_thread(target,
            [weak, shown, connection, failed = std::move(failed), answer = std::move(answer)](MainWindow& w) {
                w.set_printer_busy(false);
                set_message(w,
                    failed ? to_qstring(*failed)
                           : quoted(shown)
                            + QStringLiteral(" was added to this computer. You can print to it from any program now."),
                    !failed);
                if (const auto a = weak.lock(); a && !failed)
                    mark_added(w, *a, connection, true);
                show_printers_state(w, answer);
            });
    });
    if (!started)
        window.set_printer_busy(false);
}

void network_removed(MainWindow& window, AppState& app, const std::weak_ptr<AppState>& weak, int row)
{
    const auto& list = app.sharing.found_printers;
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < list.size();
    const std::string connection = inside ? list[static_cast<std::size_t>(row)].connection : std::string();
    if (!pass_gate(window,
            app,
            "Removing a printer needs an admin.",
            held_by_connection(weak, connection, [](MainWindow& w, int again) {
                w.invoke_network_printer_removed(again);
            })))
        return;
    if (window.printer_busy() || !inside)
        return;
    const core::FoundPrinter printer = list[static_cast<std::size_t>(row)];
    const std::string shown = printer_name_for_removing(printer);
    const QString success = quoted(shown) + QStringLiteral(" was removed from this computer.");
    if (!app.start.real_network) {
        mark_added(window, app, connection, false);
        set_message(window, success, true);
        return;
    }
    set_message(window, short_wait, true);
    window.set_printer_busy(true);
    const bool started = start_job([target = QPointer<MainWindow>(&window),
                                       weak,
                                       success,
                                       connection,
                                       address = printer.address,
                                       queue = printer.share_name] {
        std::optional<std::string> failed = core::remove_network_printer(address, queue);
        core::PrintersAnswer answer = core::printers_state();
        post_to_ui_thread(target,
            [weak, success, connection, failed = std::move(failed), answer = std::move(answer)](MainWindow& w) {
                w.set_printer_busy(false);
                set_message(w, failed ? to_qstring(*failed) : success, !failed);
                if (const auto a = weak.lock(); a && !failed)
                    mark_added(w, *a, connection, false);
                show_printers_state(w, answer);
            });
    });
    if (!started)
        window.set_printer_busy(false);
}

} // namespace

std::vector<core::FoundPrinter> sample_found_printers()
{
    return {
        {"Old Media Box",
            "Old Media Box",
            "Family_Printer",
            "192.168.1.62",
            false,
            "ipp://192.168.1.62:631/printers/Family_Printer"},
        {"Brother HL-L2350", "Brother HL-L2350", "", "192.168.1.71", true, "ipp://192.168.1.71:631/ipp/print"},
    };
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

void show_network_printers_result(MainWindow& window, AppState& app, std::vector<core::FoundPrinter> printers)
{
    app.sharing.found_printers = std::move(printers);
    window.set_printer_search_text(app.sharing.found_printers.empty()
            ? QStringLiteral("No other printers were found on your network right now. A printer that is switched off, "
                             "or has no network sharing, does not show.")
            : QString());
    window.set_network_printer_list(network_printer_rows(app.sharing.found_printers));
    window.set_printer_search_busy(false);
}

void wire_printer_handlers(MainWindow& window, const std::shared_ptr<AppState>& app)
{
    const std::weak_ptr<AppState> weak = app;
    window.on_printers_refresh(bound_handler<>(window, app, refresh));
    window.on_printing_setup_requested(bound_handler<>(window, app, setup_printing));
    window.on_printer_sharing_on_requested(bound_handler<>(window, app, sharing_on));
    window.on_printer_sharing_changed(bound_handler<const QString&, bool>(window, app, sharing_changed));
    window.on_printer_removed(bound_handler<const QString&>(window, app, removed));
    window.on_test_page_requested(bound_handler<const QString&>(window, app, test_page));
    window.on_printer_search_requested(bound_handler<>(window, app, [weak](MainWindow& w, AppState& a) {
        search(w, a, weak);
    }));
    window.on_network_printer_added(bound_handler<int>(window, app, [weak](MainWindow& w, AppState& a, int row) {
        network_added(w, a, weak, row);
    }));
    window.on_network_printer_removed(bound_handler<int>(window, app, [weak](MainWindow& w, AppState& a, int row) {
        network_removed(w, a, weak, row);
    }));
}

} // namespace lib
