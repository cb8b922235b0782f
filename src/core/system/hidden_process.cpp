#include "core/system/hidden_process.h"

#include "core/system/process_setup.h"

#include "core/text/unicode_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds poll_interval{40};
constexpr std::size_t error_text_limit = 300;

const std::vector<std::string> powershell_arguments{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass"};

std::string to_std_string(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<std::string> powershell_command(const std::string& script)
{
    std::vector<std::string> arguments = powershell_arguments;
    arguments.push_back("-EncodedCommand");
    arguments.push_back(encode_powershell_command(script));
    return arguments;
}

std::string base_file_name()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    return "qzx-" + std::to_string(QCoreApplication::applicationPid()) + "-"
        + std::to_string(nanoseconds > 0 ? nanoseconds : 0);
}

// Owner-only from the moment it exists, and never an existing file (someone else's, or a planted link).
bool write_owner_only_file(const std::filesystem::path& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written =
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
        && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

void remove_quietly(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

std::string read_text_file(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return utf8_lossy(to_std_string(file.readAll()));
}

} // namespace

std::string encode_powershell_command(std::string_view script)
{
    std::string bytes;
    for (const char32_t c : decode_utf8(utf8_lossy(script))) {
        const auto put = [&](char16_t unit) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        };
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            put(static_cast<char16_t>(0xD800 + (v >> 10)));
            put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            put(static_cast<char16_t>(c));
        }
    }
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded.push_back(alphabet[(group >> 18) & 0x3F]);
        encoded.push_back(alphabet[(group >> 12) & 0x3F]);
        encoded.push_back(left > 1 ? alphabet[(group >> 6) & 0x3F] : '=');
        encoded.push_back(left > 2 ? alphabet[group & 0x3F] : '=');
    }
    return encoded;
}

std::string powershell_quote(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '\'')
            quoted.push_back('\'');
    }
    quoted.push_back('\'');
    return quoted;
}

HiddenExit run_hidden(const std::string& program, const std::vector<std::string>& arguments)
{
    HiddenExit result;
    QProcess process;
    hide_console(process);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Standard error goes to the null device and QProcess drains standard output as it fills, so the child
    // cannot stall on a full pipe.
    process.start(QString::fromStdString(program), to_qt_arguments(arguments));
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit)
        result.exit_code = process.exitCode();
    result.output = to_std_string(process.readAllStandardOutput());
    return result;
}

bool run_quietly_to_end(const std::string& program, const std::vector<std::string>& arguments)
{
    QProcess process;
    hide_console(process);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), to_qt_arguments(arguments));
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    return true;
}

std::optional<std::string> run_hidden_capture(const std::string& program, const std::vector<std::string>& arguments)
{
    HiddenExit run = run_hidden(program, arguments);
    if (!run.started || run.exit_code != 0)
        return std::nullopt;
    return utf8_lossy(run.output);
}

std::optional<CapturedOutput> run_hidden_with_input(const std::string& program,
    const std::vector<std::string>& arguments,
    const std::optional<std::string>& input,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit)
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
        // QProcess writes from its buffer while we wait below; a child that never reads, or has already ended,
        // cannot block this thread. Closing lets the child see the end of its input.
        process.write(input->data(), static_cast<qint64>(input->size()));
        process.closeWriteChannel();
    }

    CapturedOutput captured;
    for (;;) {
        if (process.state() == QProcess::NotRunning) {
            captured.succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
            break;
        }
        const auto elapsed = std::chrono::nanoseconds(clock.nsecsElapsed());
        if (elapsed >= limit) {
            process.kill();
            process.waitForFinished(-1);
            captured.succeeded = false;
            break;
        }
        // Waiting in slices of at most 40 ms drains both pipes meanwhile and notices the limit in time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - elapsed);
        process.waitForFinished(static_cast<int>(std::min(left, poll_interval).count()));
    }
    captured.text = utf8_lossy(to_std_string(process.readAllStandardOutput()))
        + utf8_lossy(to_std_string(process.readAllStandardError()));
    return captured;
}

std::optional<std::string> run_powershell(const std::string& script)
{
    return run_hidden_capture("powershell.exe", powershell_command(script));
}

std::optional<CapturedOutput> run_powershell_with_env(const std::string& script,
    const std::vector<EnvironmentEntry>& environment,
    std::chrono::nanoseconds limit)
{
    return run_hidden_with_input("powershell.exe", powershell_command(script), std::nullopt, environment, limit);
}

ElevatedOutcome run_powershell_elevated(const std::string& script, const std::vector<ElevatedValue>& values)
{
    ElevatedOutcome outcome;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec)
        return outcome;
    const std::string base = base_file_name();

    std::vector<std::filesystem::path> value_files;
    std::string prelude;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto path = folder / (base + "-" + std::to_string(i) + ".tmp");
        if (!write_owner_only_file(path, values[i].second)) {
            for (const auto& written : value_files)
                remove_quietly(written);
            return outcome;
        }
        value_files.push_back(path);
        const std::string quoted = powershell_quote(path.string());
        prelude += "$env:" + values[i].first + " = [System.IO.File]::ReadAllText(" + quoted
            + "); Remove-Item -LiteralPath " + quoted + " -Force; ";
    }
    const auto error_file = folder / (base + "-err.txt");
    const std::string inner = prelude + "try { " + script + " } catch { [System.IO.File]::WriteAllText("
        + powershell_quote(error_file.string()) + ", ($_ | Out-String)); exit 1 }";
    const std::string outer = "try { $p = Start-Process -FilePath powershell.exe -Verb RunAs -Wait -PassThru "
                              "-WindowStyle Hidden -ArgumentList '-NoProfile','-NonInteractive','-ExecutionPolicy',"
                              "'Bypass','-EncodedCommand','"
        + encode_powershell_command(inner) + "'; exit $p.ExitCode } catch { exit 126 }";

    {
        QProcess process;
        hide_console(process);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral("powershell.exe"), to_qt_arguments(powershell_command(outer)));
        if (process.waitForStarted(-1)) {
            process.waitForFinished(-1);
            if (process.exitStatus() == QProcess::NormalExit)
                outcome.exit_code = process.exitCode();
        }
    }

    for (const auto& path : value_files)
        remove_quietly(path);
    outcome.error_text = one_line_text(read_text_file(error_file), error_text_limit);
    remove_quietly(error_file);
    return outcome;
}

ElevationCheck elevation_available()
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("pkexec"),
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 0")});
    if (!process.waitForStarted(-1))
        return {std::nullopt, std::string(no_password_window_text)};
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, {}};
}

} // namespace core
