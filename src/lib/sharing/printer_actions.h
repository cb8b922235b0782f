#pragma once

#include "core/sharing/share_records.h"
#include "lib/sharing/sharing_parts.h"

#include <QString>

#include <memory>
#include <string>

namespace lib
{

class MainWindow;

/// What the Share a Printer page does once its admin gate and busy checks have passed: this computer's real
/// printing, or the sample network's printers. One is chosen at start-up; each shows its outcome on the page.
class PrinterActions
{
public:
    virtual ~PrinterActions() = default;

    /// Shows this computer's printers.
    virtual void refresh(MainWindow& window, PrinterParts& parts) = 0;
    virtual void set_up_printing(MainWindow& window, PrinterParts& parts) = 0;
    virtual void switch_on_sharing(MainWindow& window, PrinterParts& parts) = 0;
    virtual void set_shared(MainWindow& window, PrinterParts& parts, const std::string& name, bool shared) = 0;
    /// Removes a printer of this computer; `success` is the sentence when it went.
    virtual void remove(MainWindow& window, PrinterParts& parts, const std::string& name, const QString& success) = 0;
    virtual void print_test_page(MainWindow& window, const std::string& name) = 0;
    /// Looks for the printers of the network; the page is already marked busy.
    virtual void search(MainWindow& window, PrinterParts& parts) = 0;
    /// Adds a found printer under the name `shown`.
    virtual void
    add_found(MainWindow& window, PrinterParts& parts, const core::FoundPrinter& printer, const std::string& shown) = 0;
    /// Removes a found printer that was added; `success` is the sentence when it went.
    virtual void remove_found(MainWindow& window,
        PrinterParts& parts,
        const core::FoundPrinter& printer,
        const QString& success) = 0;
};

/// This computer's printing: each action runs as a job, then reads the printers again; a search asks the devices
/// of the list. Found printers are marked while `parts` still exist.
[[nodiscard]] std::shared_ptr<PrinterActions> real_printers(const StateParts<PrinterParts>& parts);

/// The sample network's printers: they change in place and nothing on this computer is touched.
[[nodiscard]] std::shared_ptr<PrinterActions> sample_printers();

/// Puts `text` under the page's buttons, as a success or a failure.
void set_printer_message(MainWindow& window, const QString& text, bool ok);

/// A printer name in double quotes.
[[nodiscard]] QString quoted_printer_name(const std::string& name);

/// Marks the found printer at `connection` added or not, and shows the list again; nothing when it is gone.
void mark_found_printer(MainWindow& window, SharingState& sharing, const std::string& connection, bool added);

} // namespace lib
