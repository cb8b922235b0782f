#include "core/system/tool_run.h"

#include "core/system/process_setup.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds poll_interval{50};

void keep_up_to(std::string& kept, const QByteArray& bytes, std::size_t cap)
{
    if (kept.size() >= cap)
        return;
    const std::size_t room = cap - kept.size();
    kept.append(bytes.constData(), std::min(room, static_cast<std::size_t>(bytes.size())));
}

} // namespace

std::optional<ToolRun> run_tool(const std::string& program,
    const std::vector<std::string>& arguments,
    std::chrono::milliseconds limit,
    const std::optional<std::string>& input,
    const std::vector<EnvironmentEntry>& environment,
    std::size_t cap)
{
    QProcess process;
    hide_console(process);
    add_environment(process, environment);
    if (!input)
        process.setStandardInputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start(QString::fromStdString(program), to_qt_arguments(arguments));
    if (!process.waitForStarted(-1))
        return std::nullopt;
    if (input) {
        process.write(input->data(), static_cast<qint64>(input->size()));
        process.closeWriteChannel();
    }

    ToolRun run;
    const auto drain = [&] {
        keep_up_to(run.out, process.readAllStandardOutput(), cap);
        keep_up_to(run.err, process.readAllStandardError(), cap);
    };
    for (;;) {
        drain();
        if (process.state() == QProcess::NotRunning)
            break;
        if (std::chrono::milliseconds(clock.elapsed()) >= limit) {
            process.kill();
            process.waitForFinished(-1);
            run.timed_out = true;
            break;
        }
        // Waiting in short slices drains both pipes meanwhile, so a chatty tool cannot fill one and stall.
        process.waitForFinished(static_cast<int>(poll_interval.count()));
    }
    drain();
    if (!run.timed_out && process.exitStatus() == QProcess::NormalExit)
        run.exit_code = process.exitCode();
    return run;
}

AttachedExit run_attached(const std::string& program, const std::vector<std::string>& arguments, bool forward_input)
{
    AttachedExit result;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (forward_input)
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
    else
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), to_qt_arguments(arguments));
    if (!process.waitForStarted(-1)) {
        result.error = process.errorString().toStdString();
        return result;
    }
    result.started = true;
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit)
        result.exit_code = process.exitCode();
    return result;
}

} // namespace core
