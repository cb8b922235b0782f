#pragma once

#include "core/system/environment_entry.h"

#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

namespace core
{

/// The argument vector as Qt takes it (UTF-8 texts).
[[nodiscard]] QStringList to_qt_arguments(const std::vector<std::string>& arguments);

/// Starts the child without a console window on Windows; nothing elsewhere.
void hide_console(QProcess& process);

/// The child inherits this process's environment with the given entries added or replaced.
void add_environment(QProcess& process, const std::vector<EnvironmentEntry>& environment);

} // namespace core
