#include "lib/sharing/printer_rows.h"

#include "core/sharing/share_texts.h"
#include "lib/main_window/main_window.h"

#include <algorithm>

namespace lib
{

namespace
{

// Two spaces, a middle dot, two spaces.
const QString separator = QStringLiteral("  \u00B7  ");

QString state_words(const std::string& state)
{
    if (state == "printing")
        return QStringLiteral("Printing now");
    if (state == "stopped")
        return QStringLiteral("Switched off or stopped");
    if (state == "idle")
        return QStringLiteral("Ready");
    return QStringLiteral("Status unknown");
}

QString sharing_words(core::PrinterSharing sharing)
{
    switch (sharing) {
    case core::PrinterSharing::NotShared:
        return QStringLiteral("not shared");
    case core::PrinterSharing::Shared:
        return QStringLiteral("shared with your network");
    case core::PrinterSharing::Unknown:
        break;
    }
    return QStringLiteral("sharing not known");
}

} // namespace

PrinterRow printer_row(const core::LocalPrinter& printer)
{
    PrinterRow row;
    row.status_line = state_words(printer.state) + separator + sharing_words(printer.sharing)
        + (printer.is_default ? separator + QStringLiteral("your usual printer") : QString());
    row.printer_name = QString::fromStdString(printer.name);
    row.sharing_known = printer.sharing != core::PrinterSharing::Unknown;
    row.is_shared = printer.sharing == core::PrinterSharing::Shared;
    return row;
}

std::vector<PrinterRow> printer_rows(const std::vector<core::LocalPrinter>& printers)
{
    std::vector<PrinterRow> rows;
    rows.reserve(printers.size());
    std::transform(printers.begin(), printers.end(), std::back_inserter(rows), printer_row);
    return rows;
}

NetworkPrinterRow network_printer_row(const core::FoundPrinter& printer)
{
    NetworkPrinterRow row;
    QString detail_word;
    if (!printer.share_name.empty()) {
        std::string shown = printer.share_name;
        std::replace(shown.begin(), shown.end(), '_', ' ');
        row.title = QString::fromStdString(shown) + QStringLiteral(" on ") + QString::fromStdString(printer.computer);
        detail_word = QStringLiteral("shared by that computer");
    } else {
        row.title = QString::fromStdString(printer.name);
        detail_word = QStringLiteral("a printer on the network");
    }
    row.detail_line = QString::fromStdString(printer.address) + separator + detail_word;
    row.is_added = printer.is_added;
    return row;
}

std::vector<NetworkPrinterRow> network_printer_rows(const std::vector<core::FoundPrinter>& printers)
{
    std::vector<NetworkPrinterRow> rows;
    rows.reserve(printers.size());
    std::transform(printers.begin(), printers.end(), std::back_inserter(rows), network_printer_row);
    return rows;
}

void show_printers_state(MainWindow& window, const core::PrintersAnswer& answer)
{
    window.set_printing_ready(answer.software_present && answer.spooler_running);
    window.set_printer_status_text(QString::fromStdString(core::printer_sharing_status_text(answer)));
    window.set_printer_list(printer_rows(answer.printers));
}

} // namespace lib
