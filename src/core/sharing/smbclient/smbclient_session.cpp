#include "core/sharing/smbclient/smbclient_session.h"

#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/system/process_run.h"
#include "core/text/hex_text.h"
#include "core/text/text_lines.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <utility>

#ifdef __linux__
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr int read_period_ms = static_cast<int>(smbclient_look_period.count());

/// smbclient takes a fresh buffer of several MiB for every file it sends or brings, and glibc hands such a buffer
/// back to the system as soon as it is freed (a file per command leaves nothing above it on the heap), so each file
/// pays again for zeroed pages: a large upload ran at a third of smbclient's own speed. Kept on the heap, the
/// buffer is used again; at most these few tens of MiB stay with the conversation. A setting of the user's own
/// comes after these and wins.
QString keep_transfer_buffers(const QString& own)
{
    const QString kept = QStringLiteral("glibc.malloc.mmap_threshold=16777216:glibc.malloc.trim_threshold=33554432");
    return own.isEmpty() ? kept : kept + QLatin1Char(':') + own;
}

/// Sixty-four random bits: no answer holds them by chance, and the server never sees them.
std::string random_mark()
{
    return random_hex();
}

/// The size of the buffer through which smbclient reads a pipe: the C library's buffer takes the pipe's block
/// size, a page.
std::size_t input_buffer_size()
{
#ifdef __linux__
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0)
        return static_cast<std::size_t>(page);
#endif
    return 4096;
}

/// True when process `id` has ended, reaped or not: its /proc entry is gone or it is a zombie. Qt learns of a
/// child's end only inside a wait call, so a conversation looks for itself.
bool process_ended(std::int64_t id)
{
#ifdef __linux__
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return true;
    // The state follows the name, which may itself hold ")".
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos || stat.size() < name_end + 3)
        return true;
    const char state = stat[name_end + 2];
    return state == 'Z' || state == 'X';
#else
    (void)id;
    return false;
#endif
}

} // namespace

std::optional<std::string> smbclient_answer_failure(std::string_view answer, std::string_view success_mark)
{
    bool marked = success_mark.empty();
    for (std::string_view line : text_lines(answer)) {
        if (line.empty() || line.front() == ' ' || line.front() == '\t')
            continue;
        if (reports_smbclient_status(line))
            return smbclient_error_text(answer);
        if (!marked && line.starts_with(success_mark))
            marked = true;
    }
    if (!marked)
        return smbclient_error_text(answer);
    return std::nullopt;
}

SmbclientSession::SmbclientSession(std::chrono::milliseconds answer_limit, JobControl control)
    : m_wait(answer_limit, std::move(control))
{
}

SmbclientSession::~SmbclientSession()
{
    if (!alive())
        return;
    m_process->write("quit\n");
    m_process->waitForBytesWritten(read_period_ms);
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(1000))
        stop();
}

bool SmbclientSession::available()
{
#ifdef __linux__
    return find_program("smbclient") && find_program("stdbuf");
#else
    return false;
#endif
}

Result<std::unique_ptr<SmbclientSession>> SmbclientSession::open(const RemoteFolder& folder,
    const std::filesystem::path& working_folder,
    const JobControl& control,
    std::chrono::milliseconds answer_limit)
{
    // A job asked to stop starts nothing more.
    if (control.stop_requested())
        return cancelled_result<std::unique_ptr<SmbclientSession>>();
    RemoteFolder share = folder;
    share.folders.clear();
    // A location that cannot be used is refused before anything else, as for one command.
    Result<SmbclientInvocation> invocation = smbclient_invocation(share, "");
    if (!invocation.ok())
        return failed_like<std::unique_ptr<SmbclientSession>>(invocation);
    if (!find_program("smbclient"))
        return {std::nullopt, smbclient_missing_text};
    // Commands come on standard input, not after "-c".
    invocation.value->arguments.resize(invocation.value->arguments.size() - 2);
    // Level 1 exactly, whatever smb.conf says: the lines that report a whole file ("getting file ...") are
    // written at that level, and a higher one would mix in notes of no failure.
    invocation.value->arguments.emplace_back("-d1");
    QStringList arguments{QStringLiteral("-oL"), QStringLiteral("smbclient")};
    for (const std::string& argument : invocation.value->arguments)
        arguments << QString::fromStdString(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this share's sign-in may reach smbclient; a password left in this program's own environment must not.
    environment.remove(QStringLiteral("PASSWD"));
    environment.remove(QStringLiteral("PASSWD_FD"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Its listings tell times in UTC, which no change of this computer's clock to or from summer time makes twice.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    environment.insert(QStringLiteral("GLIBC_TUNABLES"),
        keep_transfer_buffers(environment.value(QStringLiteral("GLIBC_TUNABLES"))));
    for (const auto& [name, value] : invocation.value->environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));

    std::unique_ptr<SmbclientSession> session(new SmbclientSession(answer_limit, control));
    session->m_process = std::make_unique<QProcess>();
    QProcess& process = *session->m_process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(working_folder.string()));
    process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef __linux__
    // The conversation may outlive a crash of this program otherwise, still signed in.
    process.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
#endif
    process.start(QStringLiteral("stdbuf"), arguments);
    if (!process.waitForStarted(static_cast<int>(smbclient_start_limit.count())))
        return {std::nullopt, "The program \"smbclient\" could not be started."};
    session->m_mark = random_mark();
    // The first mark confirms the sign-in; what comes before it is smbclient's greeting or its refusal.
    const std::optional<std::string> greeting = session->exchange({}, {});
    if (!greeting)
        return failed<std::unique_ptr<SmbclientSession>>(session->m_failure, session->m_failure_kind);
    return {std::move(session), {}};
}

bool SmbclientSession::alive() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool SmbclientSession::ended()
{
    if (!alive())
        return true;
    if (!process_ended(static_cast<std::int64_t>(m_process->processId())))
        return false;
    // Lets Qt reap it, so the state says so from now on.
    m_process->waitForFinished(read_period_ms);
    if (alive())
        stop();
    return true;
}

std::int64_t SmbclientSession::process_id() const
{
    return alive() ? static_cast<std::int64_t>(m_process->processId()) : 0;
}

void SmbclientSession::send(const std::string& line)
{
    // smbclient waits for its input to be readable before it takes each line, yet reads that input through a
    // buffer of a page: lines already in the buffer would wait for more input. One line of blanks a page long
    // after the commands (smbclient passes over a line of blanks, saying nothing) keeps input waiting in the pipe
    // until the last command has been taken. Unbuffered input would do the same at a read per byte.
    static const std::string blanks = std::string(input_buffer_size() + 1, ' ') + "\n";
    const std::string padded = line + blanks;
    m_process->write(padded.data(), static_cast<qint64>(padded.size()));
    // Without an event loop the bytes leave only while waiting for them to.
    while (m_process->bytesToWrite() > 0 && m_process->waitForBytesWritten(read_period_ms)) { }
}

void SmbclientSession::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
}

std::string SmbclientSession::next_mark()
{
    // Below /dev/null no folder can ever be, so smbclient always answers with its refusal, which names the mark.
    return "/dev/null/" + m_mark + "-" + std::to_string(++m_count);
}

std::optional<std::string> SmbclientSession::exchange(const std::string& command, const SmbclientWatch& watch)
{
    const std::string mark = next_mark();
    send(command.empty() ? "lcd " + mark + "\n" : command + "\nlcd " + mark + "\n");
    return read_answer(mark, watch);
}

std::optional<std::string> SmbclientSession::read_answer(const std::string& mark, const SmbclientWatch& watch)
{
    const std::string refusal = "chdir to " + mark + " ";
    m_wait.begin();
    std::size_t searched = 0;
    bool ended = false;
    while (true) {
        // The refusal may come in pieces: its start, or all of it without the end of its line, is looked for again
        // once more has come.
        std::optional<std::size_t> unfinished;
        for (auto at = m_pending.find(refusal, searched); at != std::string::npos;
             at = m_pending.find(refusal, at + 1)) {
            if (at != 0 && m_pending[at - 1] != '\n')
                continue;
            const auto end = m_pending.find('\n', at);
            if (end == std::string::npos) {
                unfinished = at;
                break;
            }
            std::string answer = m_pending.substr(0, at);
            m_pending.erase(0, end + 1);
            return answer;
        }
        searched =
            unfinished ? *unfinished : (m_pending.size() > refusal.size() ? m_pending.size() - refusal.size() : 0);
        if (m_pending.size() > smbclient_output_cap) {
            stop();
            m_failure = output_cut_text("smbclient", smbclient_output_cap);
            return std::nullopt;
        }
        if (ended) {
            const bool reported = reports_smbclient_status(m_pending);
            m_failure = reported ? smbclient_error_text(m_pending) : lost_connection_text;
            // Only a request left unanswered is told by its kind here: the words name any other end.
            m_failure_kind =
                reported && smbclient_failure_kind(m_pending) == Failure::silent ? Failure::silent : Failure::other;
            return std::nullopt;
        }
        // Whatever an ended process wrote last is read once more before its end counts.
        ended = m_process->state() == QProcess::NotRunning;
        if (!ended && !m_process->waitForReadyRead(read_period_ms))
            ended = this->ended();
        const QByteArray piece = m_process->readAll();
        m_pending.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        if (!keep_waiting(watch))
            return std::nullopt;
    }
}

bool SmbclientSession::keep_waiting(const SmbclientWatch& watch)
{
    const SmbclientWaitEnd end = m_wait.look(process_id(), watch);
    if (end == SmbclientWaitEnd::going_on)
        return true;
    stop();
    const bool cancelled = end == SmbclientWaitEnd::cancelled;
    m_failure = cancelled ? cancelled_text : stopped_answering_text;
    m_failure_kind = cancelled ? Failure::cancelled : Failure::silent;
    return false;
}

Result<std::string>
SmbclientSession::run(const std::string& command, const SmbclientWatch& watch, std::string_view success_mark)
{
    SmbclientBatchWatch batch_watch;
    if (watch) {
        batch_watch = [&watch](std::size_t, std::int64_t process_id) {
            watch(process_id);
        };
    }
    return std::move(run_all({{command, std::string(success_mark)}}, batch_watch).front());
}

std::vector<Result<std::string>> SmbclientSession::run_all(const std::vector<SmbclientCommand>& commands,
    const SmbclientBatchWatch& watch,
    const SmbclientAnswered& answered)
{
    const auto command_of = [&commands](std::size_t i) {
        return Result<SmbclientCommand>{commands[i], {}};
    };
    // Commands made already go all before the first answer is read: smbclient never waits for this program.
    return run_made_ahead(commands.size(), command_of, commands.size(), watch, answered);
}

std::vector<Result<std::string>> SmbclientSession::run_all(std::size_t count,
    const SmbclientCommandOf& command_of,
    const SmbclientBatchWatch& watch,
    const SmbclientAnswered& answered,
    std::size_t ahead)
{
    return run_made_ahead(count, command_of, std::max<std::size_t>(ahead, 1), watch, answered);
}

std::vector<Result<std::string>> SmbclientSession::run_made_ahead(std::size_t count,
    const SmbclientCommandOf& command_of,
    std::size_t ahead,
    const SmbclientBatchWatch& watch,
    const SmbclientAnswered& answered)
{
    std::vector<Result<std::string>> results(count, Result<std::string>{std::nullopt, {}});
    if (ended()) {
        for (auto& result : results) {
            result.error = m_failure.empty() ? lost_connection_text : m_failure;
            result.failure = m_failure_kind;
        }
        return results;
    }
    std::vector<std::string> marks(count);
    std::vector<std::string> success_marks(count);
    std::size_t made = 0;
    const auto send_up_to = [&](std::size_t end) {
        std::string lines;
        for (; made < end; ++made) {
            Result<SmbclientCommand> command = command_of(made);
            if (!command.ok()) {
                results[made] = failed_like<std::string>(command);
                continue;
            }
            if (command.value->line.find_first_of("\r\n") != std::string::npos) {
                results[made].error = "That name cannot be used here.";
                continue;
            }
            marks[made] = next_mark();
            success_marks[made] = std::move(command.value->success_mark);
            lines += command.value->line + "\nlcd " + marks[made] + "\n";
        }
        if (!lines.empty())
            send(lines);
    };
    bool lost = false;
    // The job was asked to stop as an answer came: smbclient, which goes on to the next commands meanwhile, is
    // stopped at once, and the commands after it fail as cancelled.
    const auto stop_here = [&] {
        stop();
        lost = true;
        m_failure = cancelled_text;
        m_failure_kind = Failure::cancelled;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (!lost && made < count && made < i + ahead / 2 + 1)
            send_up_to(std::min(count, i + ahead));
        if (i < made && marks[i].empty()) {
            // Its making failed; the outcome is already there.
        } else if (lost) {
            // The conversation was over before its turn; one not made by then never will be.
            results[i].error = m_failure;
            results[i].failure = m_failure_kind;
        } else {
            SmbclientWatch command_watch;
            if (watch) {
                command_watch = [&watch, i](std::int64_t process_id) {
                    watch(i, process_id);
                };
            }
            std::optional<std::string> answer = read_answer(marks[i], command_watch);
            if (!answer) {
                // The conversation is over; the commands after this one never ran, or ran unseen.
                lost = true;
                results[i].error = m_failure;
                results[i].failure = m_failure_kind;
            } else if (auto failure = smbclient_answer_failure(*answer, success_marks[i])) {
                results[i].error = std::move(*failure);
                results[i].failure = smbclient_failure_kind(*answer);
                // smbclient goes on without a connection, failing every command (a failed upload's part could
                // not even be removed): it ends here, and the next use opens a new conversation.
                if (reports_lost_connection(*answer)) {
                    stop();
                    lost = true;
                    m_failure = results[i].error;
                    m_failure_kind = results[i].failure;
                }
            } else {
                results[i].value = std::move(*answer);
            }
        }
        if (answered)
            answered(i, results[i]);
        if (!lost && m_wait.control().stop_requested())
            stop_here();
    }
    return results;
}

} // namespace core
