#pragma once

#include "core/sharing/share_records.h"
#include "lib/rows/network_printer_row.h"
#include "lib/rows/printer_row.h"

#include <vector>

namespace lib
{

class MainWindow;

/// The Share a Printer page's row of one of this computer's printers. Pure.
[[nodiscard]] PrinterRow printer_row(const core::LocalPrinter& printer);
[[nodiscard]] std::vector<PrinterRow> printer_rows(const std::vector<core::LocalPrinter>& printers);

/// The row of one printer found on the network. Pure.
[[nodiscard]] NetworkPrinterRow network_printer_row(const core::FoundPrinter& printer);
[[nodiscard]] std::vector<NetworkPrinterRow> network_printer_rows(const std::vector<core::FoundPrinter>& printers);

/// Puts a printers answer on the Share a Printer page: the ready flag, the sentence and the printer rows.
void show_printers_state(MainWindow& window, const core::PrintersAnswer& answer);

} // namespace lib
