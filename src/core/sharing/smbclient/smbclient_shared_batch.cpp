#include "core/sharing/smbclient/smbclient_shared_batch.h"

#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_lane.h"

#include <utility>
#include <vector>

namespace core
{

namespace
{

/// The making of a command once every item was taken: never sent, never anyone's outcome.
constexpr const char* none_left_text = "Every item of the batch was taken.";

} // namespace

void SmbclientItemRun::watch(std::size_t, std::int64_t)
{
}

SmbclientSharedBatch::SmbclientSharedBatch(std::size_t count, SmbclientItemRuns runs, std::size_t ahead)
    : m_count(count)
    , m_runs(std::move(runs))
    , m_ahead(ahead)
{
}

SmbclientSharedBatch::~SmbclientSharedBatch()
{
    if (m_beside.valid())
        m_beside.wait();
}

void SmbclientSharedBatch::share_with(SmbclientLane& lane, const RemoteFolder& folder)
{
    m_beside = lane.run_in(folder, [this](SmbclientSession& session, const std::filesystem::path& work_folder) {
        const std::unique_ptr<SmbclientItemRun> run = m_runs(work_folder, session.process_id());
        // What it could not take is the first conversation's.
        (void)run_on(session, *run);
    });
}

void SmbclientSharedBatch::run_rest(SmbclientSession& session, const std::filesystem::path& work_folder)
{
    const std::unique_ptr<SmbclientItemRun> run = m_runs(work_folder, session.process_id());
    const std::optional<Result<std::string>> ended = run_on(session, *run);
    answer_untaken(run.get(), ended ? *ended : failed<std::string>(lost_connection_text));
}

void SmbclientSharedBatch::end_rest(const Result<std::string>& failure)
{
    answer_untaken(nullptr, failure);
}

std::optional<std::size_t> SmbclientSharedBatch::take()
{
    const std::lock_guard lock(m_mutex);
    if (m_next == m_count)
        return std::nullopt;
    return m_next++;
}

std::optional<Result<std::string>> SmbclientSharedBatch::run_on(SmbclientSession& session, SmbclientItemRun& run)
{
    // The k-th command of this conversation: whether it was made, and the item taken for it (none once every item
    // was taken).
    std::vector<bool> made(m_count, false);
    std::vector<std::optional<std::size_t>> taken(m_count);
    std::optional<Result<std::string>> ended;
    const auto command_of = [&](std::size_t k) -> Result<SmbclientCommand> {
        made[k] = true;
        taken[k] = take();
        if (!taken[k])
            return failed<SmbclientCommand>(none_left_text);
        return run.command(*taken[k]);
    };
    const auto watch = [&](std::size_t k, std::int64_t process_id) {
        if (taken[k])
            run.watch(*taken[k], process_id);
    };
    const auto answered = [&](std::size_t k, const Result<std::string>& answer) {
        if (taken[k])
            run.answered(*taken[k], answer);
    };
    const std::vector<Result<std::string>> answers = session.run_all(m_count, command_of, watch, answered, m_ahead);
    // A command never made: the conversation had ended (a stop, a lost connection), and this is how.
    for (std::size_t k = 0; k < answers.size() && !ended; ++k) {
        if (!made[k])
            ended = answers[k];
    }
    return ended;
}

void SmbclientSharedBatch::answer_untaken(SmbclientItemRun* run, const Result<std::string>& failure)
{
    // The second conversation's part ends first: it may still take items, and it uses this batch. Where it never
    // ran, its items were left for the first one.
    if (m_beside.valid())
        (void)m_beside.get();
    std::unique_ptr<SmbclientItemRun> own;
    if (!run) {
        own = m_runs({}, 0);
        run = own.get();
    }
    while (const std::optional<std::size_t> item = take())
        run->answered(*item, failure);
}

} // namespace core
