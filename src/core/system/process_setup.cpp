#include "core/system/process_setup.h"

#include <QProcessEnvironment>
#include <QString>

namespace core
{

QStringList to_qt_arguments(const std::vector<std::string>& arguments)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(arguments.size()));
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

void hide_console(QProcess& process)
{
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= 0x08000000; // CREATE_NO_WINDOW
    });
#else
    Q_UNUSED(process);
#endif
}

void add_environment(QProcess& process, const std::vector<EnvironmentEntry>& environment)
{
    if (environment.empty())
        return;
    QProcessEnvironment child_environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        child_environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(child_environment);
}

} // namespace core
