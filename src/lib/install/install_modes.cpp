#include "lib/install/install_modes.h"

#include "core/install/desktop_shortcuts.h"
#include "core/install/install.h"
#include "core/install/uninstall.h"
#include "lib/install/install_flow.h"
#include "lib/start/display_check.h"
#include "lib/start/session_bus.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <string>

namespace lib
{

namespace
{

void write_to(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

std::string resource_bytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

int report(const core::InstallOutcome& outcome)
{
    write_to(stdout, outcome.message + "\n");
    core::show_result_box(outcome.message);
    return outcome.failed ? 1 : 0;
}

} // namespace

core::EntryIcons entry_icon_pictures()
{
    return {resource_bytes(QStringLiteral(":/zorvik/program-icon.png")),
        resource_bytes(QStringLiteral(":/zorvik/zorvik-network-share.png"))};
}

int run_install_for_mode(bool everyone)
{
    return report(core::install_for(everyone));
}

int run_uninstall_mode()
{
    return report(core::uninstall_all());
}

int run_add_icons_mode()
{
    const auto outcome = core::add_desktop_icons(false, entry_icon_pictures());
    if (!outcome.value) {
        write_to(stderr, outcome.error + "\n");
        return 1;
    }
    if (*outcome.value == 0)
        write_to(stdout, "The icons are already on the desktop.\n");
    else
        write_to(stdout, "Added " + std::to_string(*outcome.value) + " icon(s) to the desktop.\n");
    return 0;
}

int run_install_window_mode(char* program_path)
{
    if (const auto reason = display_unavailable_reason()) {
        write_to(stderr, "Error: " + *reason + "\n");
        return 1;
    }
    keep_session_bus_from_autolaunching();
    int qt_argc = 1;
    char* qt_argv[] = {program_path, nullptr};
    QApplication app(qt_argc, qt_argv);
    QApplication::setApplicationName(QStringLiteral("Zorvik Network Manager"));
    QString error;
    const int code = install_window_run(&error);
    if (code != 0)
        write_to(stderr, "Error: " + error.toStdString() + "\n");
    return code;
}

} // namespace lib
