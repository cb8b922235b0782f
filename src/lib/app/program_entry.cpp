#include "lib/app/program_entry.h"

#include "core/install/install.h"
#include "core/install/uninstall.h"
#include "core/network/network_snapshot.h"
#include "core/store/data_folder.h"
#include "core/system/deps.h"
#include "lib/app/application.h"
#include "lib/app/shares_window_entry.h"
#include "lib/install/install_modes.h"
#include "lib/main_window/main_window.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/start/command_line.h"
#include "lib/start/display_check.h"
#include "lib/start/handoff.h"
#include "lib/start/keyring_report.h"
#include "lib/start/quit_signals.h"
#include "lib/start/session_bus.h"
#include "lib/start/start_log.h"

#include <QApplication>

#include <cstdio>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace lib
{

namespace
{

void write_out(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void write_err(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void attach_parent_console()
{
#ifdef Q_OS_WIN
    // A windowed program has no console of its own; borrow the one it was typed in, if any.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

int run_acting_option(const ActingRequest& request, char* program_path)
{
    switch (request.option) {
    case ActingOption::Help:
        write_out(usage_text());
        return ExitSuccess;
    case ActingOption::CheckKeyring:
        write_out(check_keyring_report());
        return ExitSuccess;
    case ActingOption::Install:
        return run_install_window_mode(program_path);
    case ActingOption::InstallForMe:
        return run_install_for_mode(false);
    case ActingOption::InstallForEveryone:
        return run_install_for_mode(true);
    case ActingOption::InstallForEveryoneElevated:
        return core::install_elevated_for_everyone();
    case ActingOption::Uninstall:
        return run_uninstall_mode();
    case ActingOption::UninstallEveryoneElevated:
        return core::uninstall_elevated_for_everyone();
    case ActingOption::AddIcons:
        return run_add_icons_mode();
    case ActingOption::CheckDeps:
        write_out(core::check_dependencies());
        return ExitSuccess;
    case ActingOption::InstallDeps: {
        const auto outcome = core::install_dependencies();
        if (outcome.value) {
            write_out(*outcome.value + "\n");
            return ExitSuccess;
        }
        write_err(outcome.error + "\n");
        return ExitFailure;
    }
    }
    return ExitFailure;
}

StartOptions start_options_from(const CommandLineValues& values)
{
    StartOptions options;
    options.speed_url = values.speed_url;
    if (values.network_file)
        options.config_path = values.network_file;
    else if (values.real_network)
        options.config_path = core::default_config_path();
    if (values.real_network)
        options.data_folder = core::data_folder();
    options.real_network = values.real_network;
    options.link_enabled = values.link_on && values.real_network;
    return options;
}

// The missing-parts report sits between the two lines, since a missing system part is the usual cause.
int window_could_not_be_opened(const std::string& description)
{
    write_err("The window could not be opened: " + description + "\n\n");
    write_err(core::check_dependencies());
    write_err("Error: " + description + "\n");
    return ExitFailure;
}

int run_normal_start(char* program_path, const CommandLineValues& values)
{
    if (const auto reason = display_unavailable_reason())
        return window_could_not_be_opened(*reason);
    keep_session_bus_from_autolaunching();
    // The sample network writes nothing outside the program's memory: neither Qt's cache of compiled shaders nor
    // the graphics driver's (Mesa's, under either of its names, and NVIDIA's), which the driver reads from the
    // environment when the first window is drawn.
    if (!values.real_network) {
        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
        for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"})
            qputenv(name, "true");
        qputenv("__GL_SHADER_DISK_CACHE", "0");
    }

    // Qt reads its own options from the argument vector; ours were read already, so it gets only the path.
    int qt_argc = 1;
    char* qt_argv[] = {program_path, nullptr};
    QApplication app(qt_argc, qt_argv);
    QApplication::setApplicationName(QStringLiteral("Zorvik Network Manager"));
    QApplication::setDesktopFileName(QStringLiteral("zorvik-network-manager"));
    // An end signal during the start ends the run as Quit does once its loop runs, and no first-run step starts.
    quit_on_end_signals();

    StartOptions options = start_options_from(values);

    if (values.shares_only) {
        std::string error;
        const int code = shares_window_standalone(options, &error);
        if (!error.empty())
            return window_could_not_be_opened(error);
        return code;
    }

    if (values.real_network && handoff_to_running_copy(values.share_folder ? "share" : "show"))
        return ExitSuccess;

    // The first network snapshot, which the start reads for the device list, is gathered while the window is made
    // instead of after it; the start waits for this query rather than starting its own.
    std::future<void> first_snapshot;
    if (values.real_network) {
        try {
            first_snapshot = std::async(std::launch::async, [] {
                (void)core::get_network_snapshot();
            });
        } catch (const std::system_error&) {
            // No thread: the start gathers it itself.
        }
    }

    QString error;
    std::unique_ptr<MainWindow> window = MainWindow::create(&error);
    if (!window)
        return window_could_not_be_opened(error.toStdString());

    if (options.data_folder) {
        if (const auto folder_error = core::make_private_data_folder(*options.data_folder))
            qCWarning(start_log) << "the data folder could not be made private:"
                                 << QString::fromStdString(folder_error.message());
    }

    const bool real_network = options.real_network;
    auto started = start_application(*window, std::move(options));
    if (!started.ok()) {
        write_err("Error: " + started.error + "\n");
        return ExitFailure;
    }
    const std::shared_ptr<AppState> state = std::move(*started.value);
    if (values.share_folder)
        window->open_share_folder_page();

    const auto loop_error = run_event_loop(*window, state->switches, real_network, values.background);
    // A transfer still going is cancelled, and what transfers left on other computers goes while they answer.
    (void)end_transfers_at_exit();
    // Every job ends before the window and the application they report to go.
    state->jobs->shut_down();
    if (loop_error) {
        write_err("Error: " + loop_error->toStdString() + "\n");
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace

int run_program(int argc, char** argv)
{
    attach_parent_console();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    const CommandLine command_line = parse_command_line(arguments);
    if (const auto* bad = std::get_if<CommandLineError>(&command_line)) {
        write_err(bad->message);
        return ExitBadCommandLine;
    }
    char empty_path[] = "zorvik-network-manager";
    char* program_path = argc > 0 ? argv[0] : empty_path;
    if (const auto* acting = std::get_if<ActingRequest>(&command_line))
        return run_acting_option(*acting, program_path);

    return run_normal_start(program_path, std::get<CommandLineValues>(command_line));
}

} // namespace lib
