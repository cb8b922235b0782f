#pragma once

#include "lib/devices/device_parts.h"

#include <QString>

#include <memory>

namespace lib
{

class MainWindow;

/// Builds the guide of a kind and way of joining and, on the first choice since the page started over, remembers
/// the devices known now, so that the ones that appear later are listed as new.
void choose_add_device_kind(MainWindow& window, AddDeviceParts& parts, const QString& kind, bool by_cable);

/// Forgets the remembered devices and takes a shown Wi-Fi password and its join code off the window.
void reset_add_device(MainWindow& window, AddDeviceParts& parts);

/// Installs the handlers of the Add a Device page's kind choice and start over.
void wire_add_device_handlers(MainWindow& window, const StateParts<AddDeviceParts>& parts);

} // namespace lib
