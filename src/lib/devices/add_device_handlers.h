#pragma once

#include "lib/state/app_state.h"

#include <QString>

#include <memory>

namespace lib
{

class MainWindow;

/// Builds the guide of a kind and way of joining and, on the first choice since the page started over, remembers
/// the devices known now, so that the ones that appear later are listed as new.
void choose_add_device_kind(MainWindow& window, AppState& app, const QString& kind, bool by_cable);

/// Forgets the remembered devices and takes a shown Wi-Fi password and its join code off the window.
void reset_add_device(MainWindow& window, AppState& app);

/// Installs the handlers of the Add a Device page's kind choice and start over.
void wire_add_device_handlers(MainWindow& window, const std::shared_ptr<AppState>& app);

} // namespace lib
