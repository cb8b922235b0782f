#include "core/system/elevation.h"

#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/system/work_folder.h"
#include "core/text/unicode_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace core
{

namespace
{

constexpr std::size_t error_text_limit = 300;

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

// Enough of the inner script's error text for the one line that is shown.
constexpr std::size_t error_file_limit = 64 * 1024;

} // namespace

ElevatedOutcome run_powershell_elevated(const std::string& script, const std::vector<ElevatedValue>& values)
{
    ElevatedOutcome outcome;
    // The value files hold secrets and the error file is read back: both live in a folder of this run's own.
    auto work = WorkFolder::make();
    if (!work)
        return outcome;
    const std::filesystem::path& folder = work->path();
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

    ProcessRequest request = silent_request("powershell.exe", powershell_arguments(outer));
    // The permission window waits for a person, and the script may install software.
    request.limit = long_process_limit;
    outcome.exit_code = run_process(request).exit_code;

    for (const auto& path : value_files)
        remove_quietly(path);
    outcome.error_text =
        one_line_text(utf8_lossy(read_regular_file_no_follow(error_file, error_file_limit)), error_text_limit);
    remove_quietly(error_file);
    return outcome;
}

ElevationCheck elevation_available()
{
    const ProcessResult run = run_process(silent_request("pkexec", {"/bin/sh", "-c", "exit 0"}));
    if (!run.started)
        return {std::nullopt, std::string(no_password_window_text)};
    return {run.exit_code == 0, {}};
}

} // namespace core
