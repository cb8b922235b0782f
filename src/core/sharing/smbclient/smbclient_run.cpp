#include "core/sharing/smbclient/smbclient_run.h"

#include "core/network/ip_address.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_wait.h"
#include "core/system/child_io.h"
#include "core/system/child_lifetime.h"
#include "core/system/process_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::vector<fs::path> program_folders()
{
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest(path);
#ifdef _WIN32
        constexpr char separator = ';';
#else
        constexpr char separator = ':';
#endif
        while (true) {
            const auto end = rest.find(separator);
            if (!rest.substr(0, end).empty())
                folders.emplace_back(std::string(rest.substr(0, end)));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
    }
    for (const char* extra : {"/usr/sbin", "/sbin", "/usr/local/sbin"})
        folders.emplace_back(extra);
    return folders;
}

struct SmbclientOutcome {
    bool started = false;
    bool stopped = false;
    /// The other computer gave no answer for the limit; smbclient was stopped.
    bool silent = false;
    bool succeeded = false;
    /// The output passed the cap; smbclient was stopped and the output holds only its start.
    bool cut = false;
    std::string output;
};

SmbclientOutcome run_invocation(const SmbclientInvocation& invocation,
    const fs::path& working_folder,
    const JobControl& control,
    const SmbclientWatch& watch,
    std::chrono::milliseconds answer_limit)
{
    SmbclientOutcome outcome;
    // A job asked to stop starts nothing more.
    if (control.stop_requested()) {
        outcome.started = true;
        outcome.stopped = true;
        return outcome;
    }
    QProcess process;
    QStringList arguments;
    for (const std::string& argument : invocation.arguments)
        arguments << QString::fromStdString(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this run's sign-in may reach smbclient; a password left in this program's own environment must not.
    environment.remove(QStringLiteral("PASSWD"));
    environment.remove(QStringLiteral("PASSWD_FD"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Its listings tell times in UTC, which no change of this computer's clock to or from summer time makes twice.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    for (const auto& [name, value] : invocation.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(working_folder.string()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A copy must not go on after this program was killed: it would finish a file nothing then removes.
    end_with_this_program(process);
    process.start(QStringLiteral("smbclient"), arguments);
    if (!process.waitForStarted(static_cast<int>(smbclient_start_limit.count())))
        return outcome;
    outcome.started = true;
    const auto process_id = static_cast<std::int64_t>(process.processId());
    SmbclientWait wait(answer_limit, control);
    // Taken piece by piece as the pipe is read, also while waiting, so at most the cap is ever held.
    const auto take = [&] {
        const QByteArray piece = process.readAll();
        const std::size_t room =
            outcome.output.size() >= smbclient_output_cap ? 0 : smbclient_output_cap - outcome.output.size();
        outcome.output.append(piece.constData(), std::min(room, static_cast<std::size_t>(piece.size())));
        outcome.cut = outcome.cut || static_cast<std::size_t>(piece.size()) > room;
    };
    const QMetaObject::Connection ready = QObject::connect(&process, &QProcess::readyReadStandardOutput, take);
    while (!process.waitForFinished(static_cast<int>(smbclient_look_period.count()))) {
        take();
        const SmbclientWaitEnd end = wait.look(process_id, watch);
        outcome.stopped = end == SmbclientWaitEnd::cancelled;
        outcome.silent = end == SmbclientWaitEnd::silent;
        if (end != SmbclientWaitEnd::going_on || outcome.cut || process.state() == QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
            break;
        }
    }
    take();
    QObject::disconnect(ready);
    outcome.succeeded = !outcome.stopped && !outcome.silent && !outcome.cut
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return outcome;
}

std::vector<std::string> user_arguments(const std::optional<SignIn>& sign_in,
    std::vector<std::pair<std::string, std::string>>& environment)
{
    if (!sign_in)
        return {"-U", "guest%"};
    environment.emplace_back("PASSWD", sign_in->password);
    return {"-U", sign_in->user};
}

} // namespace

std::optional<std::uint64_t> smbclient_activity(std::int64_t process_id)
{
    const std::optional<ChildIo> io = child_io(process_id);
    if (!io)
        return std::nullopt;
    return io->read + io->written;
}

bool find_program(const std::string& name)
{
    std::error_code error;
    for (const fs::path& folder : program_folders()) {
        if (fs::is_regular_file(folder / name, error))
            return true;
    }
    return false;
}

Result<SmbclientInvocation> smbclient_invocation(const RemoteFolder& folder, const std::string& command)
{
    const auto address = canonical_ip_text(folder.address);
    if (!address)
        return {std::nullopt, "That address is not valid."};
    if (!is_usable_name(folder.share))
        return {std::nullopt, unusable_folder_text};
    for (const std::string& name : folder.folders) {
        if (!is_usable_name(name))
            return {std::nullopt, unusable_folder_text};
    }
    SmbclientInvocation invocation;
    invocation.arguments.push_back("//" + *address + "/" + folder.share);
    for (std::string& argument : user_arguments(folder.sign_in, invocation.environment))
        invocation.arguments.push_back(std::move(argument));
    if (!folder.folders.empty()) {
        std::string joined;
        for (const std::string& name : folder.folders)
            joined += (joined.empty() ? "" : "/") + name;
        invocation.arguments.push_back("-D");
        invocation.arguments.push_back(joined);
    }
    // smbclient gives up on a request after 20 s unless told otherwise, and that time runs on while a paused
    // transfer holds it stopped: a long pause would end the copy. Its own limit is set as far off as it takes, so
    // the limits of this program's runners, which leave paused time out, are the ones that count.
    invocation.arguments.push_back("-t");
    invocation.arguments.push_back(std::to_string(smbclient_request_limit.count()));
    invocation.arguments.push_back("-c");
    invocation.arguments.push_back(command);
    return {std::move(invocation), {}};
}

Result<std::string> run_smbclient(const RemoteFolder& folder,
    const fs::path& working_folder,
    const std::string& command,
    const JobControl& control,
    const SmbclientWatch& watch,
    std::chrono::milliseconds answer_limit)
{
    Result<SmbclientInvocation> invocation = smbclient_invocation(folder, command);
    if (!invocation.ok())
        return failed_like<std::string>(invocation);
    if (!find_program("smbclient"))
        return {std::nullopt, smbclient_missing_text};
    const SmbclientOutcome outcome = run_invocation(*invocation.value, working_folder, control, watch, answer_limit);
    if (!outcome.started)
        return {std::nullopt, "The program \"smbclient\" could not be started."};
    if (outcome.stopped)
        return cancelled_result<std::string>();
    if (outcome.silent)
        return failed<std::string>(stopped_answering_text, Failure::silent);
    if (outcome.cut)
        return {std::nullopt, output_cut_text("smbclient", smbclient_output_cap)};
    if (outcome.succeeded && !reports_smbclient_status(outcome.output))
        return {outcome.output, {}};
    return {std::nullopt, smbclient_error_text(outcome.output), smbclient_failure_kind(outcome.output)};
}

Result<std::vector<ShareEntry>> list_computer_shares_smbclient(const std::string& address,
    const std::optional<SignIn>& sign_in,
    const JobControl& control)
{
    const auto canonical = canonical_ip_text(address);
    if (!canonical)
        return {std::nullopt, "That address is not valid."};
    if (!find_program("smbclient"))
        return {std::nullopt, smbclient_missing_text};
    SmbclientInvocation invocation;
    invocation.arguments = {"-g", "-L", *canonical};
    for (std::string& argument : user_arguments(sign_in, invocation.environment))
        invocation.arguments.push_back(std::move(argument));
    std::error_code error;
    const SmbclientOutcome outcome =
        run_invocation(invocation, fs::temp_directory_path(error), control, {}, smbclient_answer_limit);
    if (!outcome.started)
        return {std::nullopt, "The program \"smbclient\" could not be started."};
    if (outcome.stopped)
        return cancelled_result<std::vector<ShareEntry>>();
    if (outcome.silent)
        return failed<std::vector<ShareEntry>>(stopped_answering_text, Failure::silent);
    if (outcome.cut)
        return {std::nullopt, output_cut_text("smbclient", smbclient_output_cap)};
    std::vector<ShareEntry> shares = read_share_list_lines(outcome.output);
    if (!shares.empty())
        return {std::move(shares), {}};
    if (outcome.succeeded && !reports_smbclient_status(outcome.output))
        return {std::move(shares), {}};
    return {std::nullopt, share_list_error_text(outcome.output), share_list_failure_kind(outcome.output)};
}

} // namespace core
