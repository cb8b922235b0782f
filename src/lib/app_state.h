#pragma once

#include "lib/start_options.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>

namespace lib {

/// The one application state of the UI thread. Later parts of the program add their members here; only the UI
/// thread touches it.
struct AppState {
    std::optional<std::filesystem::path> config_path;
    std::optional<std::filesystem::path> data_folder;
    std::string speed_url;
    bool real_network = true;
    bool link_enabled = true;
    bool scanning = false;
    int connection_filter = 0;
    std::string public_address;
    std::string internet_problem_text;
    std::string firewall_problem_text;
    /// Every timer started for the window; they stop when the state is dropped.
    QList<QPointer<QTimer>> timers;
};

} // namespace lib
