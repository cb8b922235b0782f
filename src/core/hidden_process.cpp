#include "core/hidden_process.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace core
{

namespace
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

} // namespace

std::optional<std::string> run_hidden_capture(const std::string& program, const std::vector<std::string>& arguments)
{
    QProcess process;
    hide_console(process);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Standard error goes to the null device and QProcess drains standard output as it fills, so the child
    // cannot stall on a full pipe.
    process.start(QString::fromStdString(program), to_qt_arguments(arguments));
    if (!process.waitForStarted(-1))
        return std::nullopt;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

} // namespace core
