#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/printers/local_printers.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/printer_actions.h"
#include "lib/sharing/printer_handlers.h"
#include "lib/sharing/printer_rows.h"
#include "lib/window/job_post.h"
#include "lib/window/qt_text.h"

#include <QPointer>

#include <optional>

namespace lib
{

namespace
{

const QString long_wait =
    QStringLiteral("Please wait. A password window will ask for permission, then this can take a minute or so...");
const QString short_wait = QStringLiteral("Please wait. A password window will ask for permission...");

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
                set_printer_message(w, failed ? to_qstring(*failed) : success, !failed);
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

class RealPrinters final : public PrinterActions
{
public:
    explicit RealPrinters(const StateParts<PrinterParts>& parts)
        : m_parts(parts)
    {
    }

    void refresh(MainWindow& window, PrinterParts&) override
    {
        (void)start_job([target = QPointer<MainWindow>(&window)] {
            core::PrintersAnswer answer = core::printers_state();
            post_to_ui_thread(target, [answer = std::move(answer)](MainWindow& w) {
                show_printers_state(w, answer);
            });
        });
    }

    void set_up_printing(MainWindow& window, PrinterParts&) override
    {
        set_printer_message(window, long_wait, true);
        start_printer_action(window, true, QStringLiteral("Printing is set up."), [] {
            return core::start_printing();
        });
    }

    void switch_on_sharing(MainWindow& window, PrinterParts&) override
    {
        set_printer_message(window, long_wait, true);
        start_printer_action(window,
            true,
            QStringLiteral("Done. Printer sharing is on, and your home network can reach it. Press \"Share with "
                           "network\" beside a printer to share it."),
            [] {
                return core::switch_on_printer_sharing();
            });
    }

    void set_shared(MainWindow& window, PrinterParts&, const std::string& name, bool shared) override
    {
        set_printer_message(window, long_wait, true);
        start_printer_action(window,
            false,
            quoted_printer_name(name)
                + (shared ? QStringLiteral(
                       " is now shared. Other computers on your home network can find it and print to it.")
                          : QStringLiteral(" is no longer shared.")),
            [name, shared] {
                return core::set_printer_shared(name, shared);
            });
    }

    void remove(MainWindow& window, PrinterParts&, const std::string& name, const QString& success) override
    {
        set_printer_message(window, short_wait, true);
        start_printer_action(window, false, success, [name] {
            return core::remove_printer(name);
        });
    }

    void print_test_page(MainWindow& window, const std::string& name) override
    {
        window.set_printer_busy(true);
        const bool started = start_job([target = QPointer<MainWindow>(&window), name] {
            std::optional<std::string> failed = core::print_test_page(name);
            post_to_ui_thread(target, [name, failed = std::move(failed)](MainWindow& w) {
                w.set_printer_busy(false);
                set_printer_message(w,
                    failed ? to_qstring(*failed)
                           : QStringLiteral("A test page was sent to ") + quoted_printer_name(name) + QLatin1Char('.'),
                    !failed);
            });
        });
        if (!started)
            window.set_printer_busy(false);
    }

    void search(MainWindow& window, PrinterParts& parts) override
    {
        std::vector<core::PrinterSearchDevice> devices = printer_search_devices(parts.devices, parts.config);
        const bool started =
            start_job([target = QPointer<MainWindow>(&window), handle = m_parts, devices = std::move(devices)] {
                std::vector<core::FoundPrinter> found = core::find_network_printers(devices);
                post_to_ui_thread(target, [handle, found = std::move(found)](MainWindow& w) mutable {
                    handle.run([&](PrinterParts& p) {
                        show_network_printers_result(w, p.sharing, std::move(found));
                    });
                });
            });
        if (!started)
            window.set_printer_search_busy(false);
    }

    void
    add_found(MainWindow& window, PrinterParts&, const core::FoundPrinter& printer, const std::string& shown) override
    {
        set_printer_message(window, long_wait, true);
        window.set_printer_busy(true);
        const bool started = start_job(
            [target = QPointer<MainWindow>(&window), handle = m_parts, shown, connection = printer.connection] {
                std::optional<std::string> failed = core::add_printer(shown, connection);
                core::PrintersAnswer answer = core::printers_state();
                post_to_ui_thread(target,
                    [handle, shown, connection, failed = std::move(failed), answer = std::move(answer)](MainWindow& w) {
                        w.set_printer_busy(false);
                        set_printer_message(w,
                            failed ? to_qstring(*failed)
                                   : quoted_printer_name(shown)
                                    + QStringLiteral(
                                        " was added to this computer. You can print to it from any program now."),
                            !failed);
                        if (!failed)
                            mark_found(w, handle, connection, true);
                        show_printers_state(w, answer);
                    });
            });
        if (!started)
            window.set_printer_busy(false);
    }

    void
    remove_found(MainWindow& window, PrinterParts&, const core::FoundPrinter& printer, const QString& success) override
    {
        set_printer_message(window, short_wait, true);
        window.set_printer_busy(true);
        const bool started = start_job([target = QPointer<MainWindow>(&window),
                                           handle = m_parts,
                                           success,
                                           connection = printer.connection,
                                           address = printer.address,
                                           queue = printer.share_name] {
            std::optional<std::string> failed = core::remove_network_printer(address, queue);
            core::PrintersAnswer answer = core::printers_state();
            post_to_ui_thread(target,
                [handle, success, connection, failed = std::move(failed), answer = std::move(answer)](MainWindow& w) {
                    w.set_printer_busy(false);
                    set_printer_message(w, failed ? to_qstring(*failed) : success, !failed);
                    if (!failed)
                        mark_found(w, handle, connection, false);
                    show_printers_state(w, answer);
                });
        });
        if (!started)
            window.set_printer_busy(false);
    }

private:
    static void
    mark_found(MainWindow& window, const StateParts<PrinterParts>& handle, const std::string& connection, bool added)
    {
        handle.run([&](PrinterParts& p) {
            mark_found_printer(window, p.sharing, connection, added);
        });
    }

    StateParts<PrinterParts> m_parts;
};

} // namespace

std::shared_ptr<PrinterActions> real_printers(const StateParts<PrinterParts>& parts)
{
    return std::make_shared<RealPrinters>(parts);
}

} // namespace lib
