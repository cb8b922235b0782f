#include "lib/main_window/main_window.h"
#include "lib/sharing/printer_actions.h"
#include "lib/sharing/printer_handlers.h"
#include "lib/sharing/printer_rows.h"

#include <algorithm>

namespace lib
{

namespace
{

class SamplePrinters final : public PrinterActions
{
public:
    void refresh(MainWindow& window, PrinterParts& parts) override
    {
        show_printers_state(window, parts.sharing.sample_printers);
    }

    void set_up_printing(MainWindow& window, PrinterParts&) override
    {
        set_printer_message(window, QStringLiteral("The sample network already has printing set up."), true);
    }

    void switch_on_sharing(MainWindow& window, PrinterParts&) override
    {
        set_printer_message(window, QStringLiteral("The sample network already has printer sharing on."), true);
    }

    void set_shared(MainWindow& window, PrinterParts& parts, const std::string& name, bool shared) override
    {
        for (core::LocalPrinter& local : parts.sharing.sample_printers.printers) {
            if (local.name == name)
                local.sharing = shared ? core::PrinterSharing::Shared : core::PrinterSharing::NotShared;
        }
        show_printers_state(window, parts.sharing.sample_printers);
        set_printer_message(window,
            quoted_printer_name(name)
                + (shared ? QStringLiteral(" is now shared with your network.")
                          : QStringLiteral(" is no longer shared.")),
            true);
    }

    void remove(MainWindow& window, PrinterParts& parts, const std::string& name, const QString& success) override
    {
        std::erase_if(parts.sharing.sample_printers.printers, [&name](const core::LocalPrinter& local) {
            return local.name == name;
        });
        show_printers_state(window, parts.sharing.sample_printers);
        set_printer_message(window, success, true);
    }

    void print_test_page(MainWindow& window, const std::string& name) override
    {
        set_printer_message(window,
            QStringLiteral("Sample network: a test page would go to ") + quoted_printer_name(name) + QLatin1Char('.'),
            true);
    }

    void search(MainWindow& window, PrinterParts& parts) override
    {
        show_network_printers_result(window, parts.sharing, sample_found_printers());
    }

    void add_found(MainWindow& window,
        PrinterParts& parts,
        const core::FoundPrinter& printer,
        const std::string& shown) override
    {
        mark_found_printer(window, parts.sharing, printer.connection, true);
        set_printer_message(window, quoted_printer_name(shown) + QStringLiteral(" was added to this computer."), true);
    }

    void remove_found(MainWindow& window,
        PrinterParts& parts,
        const core::FoundPrinter& printer,
        const QString& success) override
    {
        mark_found_printer(window, parts.sharing, printer.connection, false);
        set_printer_message(window, success, true);
    }
};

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

std::shared_ptr<PrinterActions> sample_printers()
{
    return std::make_shared<SamplePrinters>();
}

} // namespace lib
