#pragma once

#include "core/install/install.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace lib
{

class InstallWindow;

/// What the install window shows before the user chooses.
struct InstallWindowFacts {
    QString version;
    QString everyone_folder;
    QString installed_note;
    int installed_kind = -1;
    std::optional<int> selected_kind;
};

/// The facts for the kinds found installed (just for me first) and the folder for everyone. Pure.
[[nodiscard]] InstallWindowFacts install_window_facts(const std::vector<bool>& installed,
    const std::optional<std::filesystem::path>& everyone_folder);

void show_install_window_facts(InstallWindow& window, const InstallWindowFacts& facts);

/// The install itself, given `everyone`; the program's is core::install_for.
using InstallAction = std::function<core::InstallOutcome(bool everyone)>;

/// The one install a window starts, on a thread of its own. Going away waits for it, so an install that runs
/// when the window closes still finishes its copy, shortcuts and entry.
class InstallJob
{
public:
    explicit InstallJob(InstallAction action);
    ~InstallJob();
    InstallJob(const InstallJob&) = delete;
    InstallJob& operator=(const InstallJob&) = delete;

    /// Installs the window's handlers: `install` starts the job (once) and `close_requested` ends the event loop.
    void wire(InstallWindow& window);

    /// Waits until a started install has ended.
    void wait();

private:
    InstallAction m_action;
    std::jthread m_thread;
};

/// The "--install" mode: shows the install window and runs the event loop until it closes. 0 after a normal
/// close; 1 with the reason in `error` when the window could not be made or shown. Needs the application object.
[[nodiscard]] int install_window_run(QString* error);

} // namespace lib
