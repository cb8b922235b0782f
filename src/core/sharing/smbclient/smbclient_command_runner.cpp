#include "core/sharing/smbclient/smbclient_command_runner.h"

#include "core/sharing/smbclient/smbclient_lane.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace core
{

namespace fs = std::filesystem;

SmbclientCommandsRun::SmbclientCommandsRun(const std::vector<SmbclientCommand>& commands,
    std::vector<Result<std::string>>& answers)
    : m_commands(commands)
    , m_answers(answers)
{
}

Result<SmbclientCommand> SmbclientCommandsRun::command(std::size_t item)
{
    return {m_commands[item], {}};
}

void SmbclientCommandsRun::answered(std::size_t item, const Result<std::string>& answer)
{
    m_answers[item] = answer;
}

std::string smbclient_quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

Result<Done> smbclient_command_outcome(const Result<std::string>& answer)
{
    if (!answer.ok())
        return failed_like<Done>(answer);
    return {Done{}, {}};
}

Result<SmbclientCommandRunner>
SmbclientCommandRunner::open(SmbclientSessions& sessions, SmbclientLane& lane, const RemoteFolder& folder)
{
    if (SmbclientSessions::fits(folder)) {
        auto place = sessions.enter(folder);
        if (!place.ok())
            return failed_like<SmbclientCommandRunner>(place);
        return {SmbclientCommandRunner(folder, sessions, lane, *place.value), {}};
    }
    Result<ShareWorkFolder> work = ShareWorkFolder::make();
    if (!work.ok())
        return failed_like<SmbclientCommandRunner>(work);
    return {SmbclientCommandRunner(folder, std::move(*work.value), sessions.control(), sessions.answer_limit()), {}};
}

std::optional<SmbclientCommandRunner> SmbclientCommandRunner::for_batch(SmbclientSessions& sessions,
    SmbclientLane& lane,
    const RemoteFolder& folder,
    std::vector<Result<Done>>& results)
{
    auto runner = open(sessions, lane, folder);
    if (runner.ok())
        return std::move(*runner.value);
    std::fill(results.begin(), results.end(), failed_like<Done>(runner));
    return std::nullopt;
}

SmbclientCommandRunner::SmbclientCommandRunner(const RemoteFolder& folder,
    SmbclientSessions& sessions,
    SmbclientLane& lane,
    SmbclientSessions::Place place)
    : m_folder(folder)
    , m_sessions(&sessions)
    , m_lane(&lane)
    , m_place(place)
{
}

SmbclientCommandRunner::SmbclientCommandRunner(const RemoteFolder& folder,
    ShareWorkFolder work,
    const JobControl& control,
    std::chrono::milliseconds answer_limit)
    : m_folder(folder)
    , m_work(std::move(work))
    , m_control(control)
    , m_answer_limit(answer_limit)
{
}

const fs::path& SmbclientCommandRunner::work_folder() const
{
    return m_place.session ? *m_place.work_folder : m_work->path();
}

std::int64_t SmbclientCommandRunner::process_id() const
{
    return m_place.session ? m_place.session->process_id() : 0;
}

std::vector<Result<std::string>>
SmbclientCommandRunner::run_all(const std::vector<SmbclientCommand>& commands, bool any_order, std::uint64_t bytes)
{
    if (m_place.session && !(any_order && SmbclientSharedBatch::worth_sharing(commands.size(), bytes)))
        return m_place.session->run_all(commands);
    std::vector<Result<std::string>> answers(commands.size(), Result<std::string>{std::nullopt, {}});
    run_items(
        commands.size(),
        [&commands, &answers](const fs::path&, std::int64_t) {
            return std::make_unique<SmbclientCommandsRun>(commands, answers);
        },
        bytes);
    return answers;
}

void SmbclientCommandRunner::run_items(std::size_t count, const SmbclientItemRuns& runs, std::uint64_t bytes)
{
    if (!m_place.session) {
        const std::unique_ptr<SmbclientItemRun> run = runs(m_work->path(), 0);
        run_one_by_one(count, *run);
        return;
    }
    SmbclientSharedBatch batch(count, runs, SmbclientSharedBatch::commands_ahead(count, bytes));
    // A second conversation still busy with other work (the renames of an upload batch before this one) is left to
    // it: it would join only late, and the first one would then wait at the batch's end for the commands it had
    // queued meanwhile, while the two already share the work between them.
    if (SmbclientSharedBatch::worth_sharing(count, bytes) && !m_lane->busy())
        batch.share_with(*m_lane, m_folder);
    batch.run_rest(*m_place.session, *m_place.work_folder);
}

void SmbclientCommandRunner::finish(SmbclientSharedBatch& batch)
{
    batch.run_rest(*m_place.session, *m_place.work_folder);
}

Result<std::string> SmbclientCommandRunner::run(const SmbclientCommand& command)
{
    return std::move(run_all({command}).front());
}

Result<std::string> SmbclientCommandRunner::run_recursive(const std::string& command)
{
    if (!m_place.session)
        return run_smbclient(m_folder, m_work->path(), "recurse ON; " + command, m_control, {}, m_answer_limit);
    SmbclientSession& session = *m_place.session;
    // "recurse" turns recursion over (saying so only above the conversation's message level); a conversation
    // always has it off between commands, else a later "ls" would list everything below.
    Result<std::string> on = session.run("recurse");
    if (!on.ok()) {
        m_sessions->forget(m_folder);
        return on;
    }
    Result<std::string> answer = session.run(command);
    if (!session.run("recurse").ok())
        m_sessions->forget(m_folder);
    return answer;
}

void SmbclientCommandRunner::run_one_by_one(std::size_t count, SmbclientItemRun& run)
{
    // A server that gave no answer for the answer limit is asked nothing more, as a conversation ends there: each
    // command after it would wait as long again.
    std::optional<Result<std::string>> silent;
    for (std::size_t i = 0; i < count; ++i) {
        Result<std::string> answer{std::nullopt, {}};
        // Nothing starts after a stop; every command's outcome is told, as the conversation tells it.
        if (m_control.stop_requested()) {
            answer = cancelled_result<std::string>();
        } else if (silent) {
            answer = *silent;
        } else if (Result<SmbclientCommand> command = run.command(i); !command.ok()) {
            answer = failed_like<std::string>(command);
        } else {
            const SmbclientWatch watch = [&run, i](std::int64_t process_id) {
                run.watch(i, process_id);
            };
            answer = run_smbclient(m_folder, m_work->path(), command.value->line, m_control, watch, m_answer_limit);
            if (answer.failure == Failure::silent)
                silent = answer;
        }
        run.answered(i, answer);
    }
}

} // namespace core
