#include "core/system/process_run.h"

#include "core/text/unicode_text.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds poll_interval{40};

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

// False when some of `bytes` did not fit under the cap.
bool keep_up_to(std::string& kept, const QByteArray& bytes, std::size_t cap)
{
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const std::size_t room = kept.size() >= cap ? 0 : cap - kept.size();
    kept.append(bytes.constData(), std::min(room, size));
    return size <= room;
}

void set_up_streams(QProcess& process, const ProcessRequest& request)
{
    if (request.mode == ProcessMode::Attached) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (request.forward_input)
            process.setInputChannelMode(QProcess::ForwardedInputChannel);
        else
            process.setStandardInputFile(QProcess::nullDevice());
        return;
    }
    hide_console(process);
    if (!request.input || request.mode == ProcessMode::Detached)
        process.setStandardInputFile(QProcess::nullDevice());
    if (request.output == OutputUse::Drop)
        process.setStandardOutputFile(QProcess::nullDevice());
    if (request.errors == OutputUse::Drop)
        process.setStandardErrorFile(QProcess::nullDevice());
}

ProcessRequest named_request(std::string program, std::vector<std::string> arguments)
{
    ProcessRequest request;
    request.program = std::move(program);
    request.arguments = std::move(arguments);
    return request;
}

ProcessResult start_detached(QProcess& process)
{
    ProcessResult result;
    result.started = process.startDetached();
    if (!result.started)
        result.start_error = process.errorString().toStdString();
    return result;
}

} // namespace

std::optional<std::string> ProcessResult::output_on_success() const
{
    if (!started || !succeeded())
        return std::nullopt;
    return utf8_lossy(out);
}

ProcessResult run_process(const ProcessRequest& request)
{
    QProcess process;
    set_up_streams(process, request);
    add_environment(process, request.environment);
    process.setProgram(QString::fromStdString(request.program));
    process.setArguments(to_qt_arguments(request.arguments));
    if (request.working_folder)
        process.setWorkingDirectory(QString::fromStdString(request.working_folder->string()));
    if (request.mode == ProcessMode::Detached)
        return start_detached(process);

    ProcessResult result;
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(-1)) {
        result.start_error = process.errorString().toStdString();
        return result;
    }
    result.started = true;
    if (request.input && request.mode == ProcessMode::Hidden) {
        // QProcess writes from its buffer while we wait below; a child that never reads, or has already ended,
        // cannot block this thread. Closing lets the child see the end of its input.
        process.write(request.input->data(), static_cast<qint64>(request.input->size()));
        process.closeWriteChannel();
    }

    // A dropped stream is not open for reading: asking it would only warn on every round.
    const auto drain_output = [&] {
        if (request.output != OutputUse::Drop
            && !keep_up_to(result.out, process.readAllStandardOutput(), request.output_cap))
            result.output_cut = true;
    };
    const auto drain_errors = [&] {
        if (request.errors != OutputUse::Drop
            && !keep_up_to(result.err, process.readAllStandardError(), request.output_cap))
            result.output_cut = true;
    };
    const auto drain = [&] {
        drain_output();
        drain_errors();
    };
    // Each piece is taken as soon as it is read from the pipe, also while waiting below, so no more than the cap
    // and one pipe's worth is ever held, however fast the child writes.
    const QMetaObject::Connection output_ready =
        QObject::connect(&process, &QProcess::readyReadStandardOutput, drain_output);
    const QMetaObject::Connection errors_ready =
        QObject::connect(&process, &QProcess::readyReadStandardError, drain_errors);
    for (;;) {
        drain();
        if (process.state() == QProcess::NotRunning)
            break;
        if (result.output_cut) {
            // Its answer is incomplete whatever comes next.
            process.kill();
            process.waitForFinished(-1);
            break;
        }
        auto slice = poll_interval;
        if (request.limit) {
            const auto elapsed = std::chrono::nanoseconds(clock.nsecsElapsed());
            if (elapsed >= *request.limit) {
                process.kill();
                process.waitForFinished(-1);
                result.timed_out = true;
                break;
            }
            slice = std::min(slice, std::chrono::ceil<std::chrono::milliseconds>(*request.limit - elapsed));
        }
        // Waiting in short slices drains both pipes meanwhile, so a chatty child cannot fill one and stall, and
        // notices the limit in time.
        process.waitForFinished(static_cast<int>(slice.count()));
        if (request.on_tick && process.state() != QProcess::NotRunning
            && !request.on_tick(static_cast<std::int64_t>(process.processId()))) {
            process.kill();
            process.waitForFinished(-1);
            result.stopped = true;
            break;
        }
    }
    drain();
    QObject::disconnect(output_ready);
    QObject::disconnect(errors_ready);
    if (!result.timed_out && !result.stopped && !result.output_cut && process.exitStatus() == QProcess::NormalExit)
        result.exit_code = process.exitCode();
    return result;
}

std::string output_cut_text(std::string_view program, std::size_t cap)
{
    return "The program \"" + std::string(program) + "\" gave a longer answer than "
        + std::to_string(cap / (1024 * 1024)) + " MiB, so it was stopped and its answer was not used.";
}

ProcessRequest output_request(std::string program, std::vector<std::string> arguments)
{
    ProcessRequest request = named_request(std::move(program), std::move(arguments));
    request.errors = OutputUse::Drop;
    return request;
}

ProcessRequest silent_request(std::string program, std::vector<std::string> arguments)
{
    ProcessRequest request = output_request(std::move(program), std::move(arguments));
    request.output = OutputUse::Drop;
    return request;
}

ProcessRequest attached_request(std::string program, std::vector<std::string> arguments, bool forward_input)
{
    ProcessRequest request = named_request(std::move(program), std::move(arguments));
    request.mode = ProcessMode::Attached;
    request.forward_input = forward_input;
    request.limit = long_process_limit;
    return request;
}

ProcessRequest tool_request(std::string program, std::vector<std::string> arguments, std::chrono::nanoseconds limit)
{
    ProcessRequest request = named_request(std::move(program), std::move(arguments));
    request.limit = limit;
    request.output_cap = tool_output_cap;
    return request;
}

} // namespace core
