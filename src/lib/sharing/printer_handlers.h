#pragma once

#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/share_records.h"
#include "lib/sharing/sharing_parts.h"

#include <QString>

#include <memory>
#include <vector>

namespace lib
{

class MainWindow;
class PrinterActions;

/// The two printers the sample network finds. Pure.
[[nodiscard]] std::vector<core::FoundPrinter> sample_found_printers();

/// The name a found printer is added under: its queue, else its device's name, cleaned. Pure.
[[nodiscard]] std::string printer_name_for_adding(const core::FoundPrinter& printer);
/// The name a found printer is removed under: "Family Printer on Old Media Box", or the device's name. Pure.
[[nodiscard]] std::string printer_name_for_removing(const core::FoundPrinter& printer);

/// The devices the network printer search looks at: the network's other devices as the Devices page shows them
/// (`list_network_computers`: online, with an address, in device-list order, named with the names the user gave
/// in `config`'s records of the current network). Takes the configuration's lock; otherwise pure.
[[nodiscard]] std::vector<core::PrinterSearchDevice> printer_search_devices(const DeviceView& devices,
    core::SharedConfig& config);

/// Puts a search result on the page and keeps it for the add and remove handlers.
void show_network_printers_result(MainWindow& window, SharingState& sharing, std::vector<core::FoundPrinter> printers);

/// Installs the Share a Printer page's handlers, which act through `actions`.
void wire_printer_handlers(MainWindow& window,
    const StateParts<PrinterParts>& parts,
    std::shared_ptr<PrinterActions> actions);

} // namespace lib
