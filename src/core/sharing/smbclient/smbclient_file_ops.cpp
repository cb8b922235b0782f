#include "core/sharing/smbclient/smbclient_file_ops.h"

#include "core/sharing/item_sizes.h"
#include "core/sharing/local_reads.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_lane.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/smbclient/smbclient_sessions.h"
#include "core/system/child_io.h"
#include "core/system/disk_sync.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

/// The outcome of a command that gives nothing back but may fail, from smbclient's `answer`.
Result<Done> command_outcome(const Result<std::string>& answer)
{
    if (!answer.ok())
        return failed_like<Done>(answer);
    return {Done{}, {}};
}

std::uint64_t file_size_or_zero(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

/// How often an upload's count looks at what waits in smbclient's connection: about as often as the Transfers row
/// is drawn.
constexpr std::chrono::milliseconds taken_look_period{500};

/// From how many commands a batch that may run in any order is shared with the second conversation: below that,
/// a second smbclient's start (about half a second) costs more than it saves.
constexpr std::size_t lane_batch_from = 256;

constexpr const char* incomplete_file_text = "The file did not come across whole.";
constexpr const char* cannot_read_text = "That file could not be read.";

/// Below this much free room a failed download is put down to this computer's disk being full.
constexpr std::uintmax_t nearly_full_bytes = 1024 * 1024;

/// The failure of a download that ended in `ended`: smbclient tells a full disk of this computer in the words of a
/// full server ("DISK_FULL"), so the room left here decides which computer is named. Looked at before the partial
/// file goes.
Result<Done> download_failure(const Result<std::string>& ended, const fs::path& local_folder)
{
    if (ended.cancelled())
        return failed_like<Done>(ended);
    std::error_code error;
    const fs::space_info room = fs::space(local_folder, error);
    if (!error && room.available < nearly_full_bytes)
        return failed<Done>(this_computer_full_text);
    return failed_like<Done>(ended);
}

/// The size smbclient announced for the file it got ("getting file \\a.txt of size 1234 as ..."), or none.
std::optional<std::uint64_t> announced_size(const std::string& output)
{
    constexpr std::string_view marker = " of size ";
    const auto at = output.rfind(marker);
    if (at == std::string::npos)
        return std::nullopt;
    std::uint64_t size = 0;
    const char* begin = output.data() + at + marker.size();
    const auto [end, error] = std::from_chars(begin, output.data() + output.size(), size);
    if (error != std::errc() || end == begin)
        return std::nullopt;
    return size;
}

/// Ends a download into `part` by smbclient's `answer`: the part takes `target`'s name when whole (it may be the
/// target itself), else goes.
Result<Done> settle_download(const Result<std::string>& answer, const fs::path& part, const fs::path& target)
{
    std::error_code error;
    if (!answer.ok()) {
        Result<Done> failure = download_failure(answer, target.parent_path());
        fs::remove(part, error);
        return failure;
    }
    // smbclient ends well even when this computer's disk filled up under it: a file shorter than announced did
    // not come across whole and never takes its name.
    const auto announced = announced_size(*answer.value);
    if (announced && file_size_or_zero(part) != *announced) {
        Result<Done> failure = download_failure(failed<std::string>(incomplete_file_text), target.parent_path());
        fs::remove(part, error);
        return failure;
    }
    if (part == target)
        return {Done{}, {}};
    // A file it replaces stays until this one is on the disk.
    if (rename_whole_file(part, target)) {
        fs::remove(part, error);
        return failed<Done>(cannot_save_here_text);
    }
    return {Done{}, {}};
}

/// The one way the operations below run smbclient: a list of commands in one folder, through the folder's
/// conversation where one fits (`SmbclientSessions::fits`), else one smbclient per command. Either way smbclient's
/// local folder is a private work folder, so a local file enters a command only by a name of a fixed form: a link
/// made there, or the name of a file this process holds open. Serves one operation, under the operations' lock.
class CommandRunner
{
public:
    /// Ready to run commands in `folder`, or the sentence for why none can run there.
    static Result<CommandRunner> open(SmbclientSessions& sessions, SmbclientLane& lane, const RemoteFolder& folder)
    {
        if (SmbclientSessions::fits(folder)) {
            auto place = sessions.enter(folder);
            if (!place.ok())
                return failed_like<CommandRunner>(place);
            return {CommandRunner(folder, sessions, lane, *place.value), {}};
        }
        return open_one_run_each(folder, sessions.control(), sessions.answer_limit());
    }

    /// A runner that starts one smbclient for each command, where no conversation can be held, under `control`. Each
    /// waits for an answer up to `answer_limit`.
    static Result<CommandRunner>
    open_one_run_each(const RemoteFolder& folder, const JobControl& control, std::chrono::milliseconds answer_limit)
    {
        Result<ShareWorkFolder> work = ShareWorkFolder::make();
        if (!work.ok())
            return failed_like<CommandRunner>(work);
        return {CommandRunner(folder, std::move(*work.value), control, answer_limit), {}};
    }

    /// smbclient's local folder: the conversation's, kept with it, or one made for this operation.
    [[nodiscard]] const fs::path& work_folder() const
    {
        return m_place.session ? *m_place.work_folder : m_work->path();
    }

    /// The conversation's smbclient, or 0 when each command starts its own.
    [[nodiscard]] std::int64_t process_id() const
    {
        return m_place.session ? m_place.session->process_id() : 0;
    }

    /// Each command's answer, in order, as `SmbclientSession::run_all` gives them: a failed command does not hold
    /// back the ones after it, and once the job is asked to stop the command under way and the rest fail with
    /// "Cancelled.". A command's `success_mark` is read only in the conversation: a run of one command tells a
    /// failed local file by how smbclient exits. A long batch of commands that may run in `any_order`, without a
    /// watch, is shared with the second conversation.
    [[nodiscard]] std::vector<Result<std::string>> run_all(const std::vector<SmbclientCommand>& commands,
        const SmbclientBatchWatch& watch = {},
        const SmbclientAnswered& answered = {},
        bool any_order = false)
    {
        if (m_place.session && any_order && !watch && !answered && commands.size() >= lane_batch_from)
            return run_shared_with_lane(commands);
        if (m_place.session)
            return m_place.session->run_all(commands, watch, answered);
        const auto command_of = [&commands](std::size_t i) {
            return Result<SmbclientCommand>{commands[i], {}};
        };
        return run_one_by_one(commands.size(), command_of, watch, answered);
    }

    /// `run_all` of `count` commands made by `command_of` as they are due (`SmbclientSession::run_all`).
    [[nodiscard]] std::vector<Result<std::string>> run_all(std::size_t count,
        const SmbclientCommandOf& command_of,
        const SmbclientBatchWatch& watch,
        const SmbclientAnswered& answered)
    {
        if (!m_place.session)
            return run_one_by_one(count, command_of, watch, answered);
        return m_place.session->run_all(count, command_of, watch, answered);
    }

    /// True when the runner holds a conversation, beside which the second one can work (`run_on_lane`).
    [[nodiscard]] bool has_conversation() const
    {
        return m_place.session != nullptr;
    }

    /// Starts `work` on the second conversation, standing in this runner's folder, as `SmbclientLane::run_in` does.
    /// Only for a runner that holds a conversation.
    [[nodiscard]] std::future<bool> run_on_lane(LaneWork work)
    {
        return m_lane->run_in(m_folder, std::move(work));
    }

    /// One command's answer, as `run_all` gives it.
    [[nodiscard]] Result<std::string> run(const SmbclientCommand& command)
    {
        return std::move(run_all({command}).front());
    }

    /// The answer of `command` run with smbclient's recursion on. Spends the runner: a conversation that could
    /// not turn recursion off again is dropped.
    [[nodiscard]] Result<std::string> run_recursive(const std::string& command)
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

private:
    CommandRunner(const RemoteFolder& folder,
        SmbclientSessions& sessions,
        SmbclientLane& lane,
        SmbclientSessions::Place place)
        : m_folder(folder)
        , m_sessions(&sessions)
        , m_lane(&lane)
        , m_place(place)
    {
    }
    CommandRunner(const RemoteFolder& folder,
        ShareWorkFolder work,
        const JobControl& control,
        std::chrono::milliseconds answer_limit)
        : m_folder(folder)
        , m_work(std::move(work))
        , m_control(control)
        , m_answer_limit(answer_limit)
    {
    }

    std::vector<Result<std::string>> run_one_by_one(std::size_t count,
        const SmbclientCommandOf& command_of,
        const SmbclientBatchWatch& watch,
        const SmbclientAnswered& answered)
    {
        std::vector<Result<std::string>> answers;
        answers.reserve(count);
        // A server that gave no answer for the answer limit is asked nothing more, as a conversation ends there: each
        // command after it would wait as long again.
        std::optional<Result<std::string>> silent;
        for (std::size_t i = 0; i < count; ++i) {
            // Nothing starts after a stop; every command's outcome is told, as the conversation tells it.
            if (m_control.stop_requested()) {
                answers.push_back(cancelled_result<std::string>());
            } else if (silent) {
                answers.push_back(*silent);
            } else if (Result<SmbclientCommand> command = command_of(i); !command.ok()) {
                answers.push_back(failed_like<std::string>(command));
            } else {
                SmbclientWatch one_watch;
                if (watch) {
                    one_watch = [&watch, i](std::int64_t process_id) {
                        watch(i, process_id);
                    };
                }
                answers.push_back(
                    run_smbclient(m_folder, m_work->path(), command.value->line, m_control, one_watch, m_answer_limit));
                if (answers.back().error == stopped_answering_text)
                    silent = answers.back();
            }
            if (answered)
                answered(i, answers.back());
        }
        return answers;
    }

    std::vector<Result<std::string>> run_shared_with_lane(std::vector<SmbclientCommand> commands)
    {
        SmbclientSession& session = *m_place.session;
        // The second half goes through the second conversation meanwhile.
        const auto half = static_cast<std::ptrdiff_t>(commands.size() / 2);
        std::vector<SmbclientCommand> second(commands.begin() + half, commands.end());
        commands.erase(commands.begin() + half, commands.end());
        std::vector<Result<std::string>> rest;
        std::future<bool> from_lane = m_lane->run_in(m_folder, [&](SmbclientSession& lane_session, const fs::path&) {
            rest = lane_session.run_all(second);
        });
        std::vector<Result<std::string>> answers = session.run_all(commands);
        // Without a second conversation, the caller's own runs the rest.
        if (!from_lane.get())
            rest = session.run_all(second);
        answers.insert(answers.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        return answers;
    }

    RemoteFolder m_folder;
    SmbclientSessions* m_sessions = nullptr;
    SmbclientLane* m_lane = nullptr;
    SmbclientSessions::Place m_place;
    std::optional<ShareWorkFolder> m_work;
    JobControl m_control;
    std::chrono::milliseconds m_answer_limit = smbclient_answer_limit;
};

/// The longest start that all of `names` share, cut back to a whole character. Pure.
std::string common_start(const std::vector<std::string>& names)
{
    if (names.empty())
        return {};
    std::size_t length = names.front().size();
    for (const std::string& name : names) {
        length = std::min(length, name.size());
        const auto differ =
            std::mismatch(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), names.front().begin());
        length = static_cast<std::size_t>(differ.first - name.begin());
    }
    // Never half a UTF-8 character: its continuing bytes are 10xxxxxx.
    while (length > 0 && length < names.front().size()
        && (static_cast<unsigned char>(names.front()[length]) & 0xC0) == 0x80)
        --length;
    return names.front().substr(0, length);
}

/// The runner for a batch in `folder`; when none can be had, every one of the batch's `results` fails as opening it
/// did.
std::optional<CommandRunner> batch_runner(SmbclientSessions& sessions,
    SmbclientLane& lane,
    const RemoteFolder& folder,
    std::vector<Result<Done>>& results)
{
    auto runner = CommandRunner::open(sessions, lane, folder);
    if (runner.ok())
        return std::move(*runner.value);
    std::fill(results.begin(), results.end(), failed_like<Done>(runner));
    return std::nullopt;
}

/// A transfer's report in terms of one file of a batch.
BatchProgress as_batch(const TransferProgress& progress)
{
    if (!progress)
        return {};
    return [&progress](std::size_t, std::uint64_t bytes) {
        progress(bytes);
    };
}

/// Some files of a download batch, brought down through one conversation whose local folder is `work`. Each comes
/// down under a temporary name beside its target and takes its own only once whole, or, in a folder nobody else looks
/// into, straight under its own name. The local folders never enter a command: links of fixed names in the work folder
/// stand for them, and only names checked like the other computer's follow them. Each file's part and link are made as
/// its command comes due, while smbclient brings the files before it; each takes its name as soon as it is whole. The
/// outcomes go to `results` at the files' own indices, which no other run shares, and `report` must be safe to call
/// from the run's thread. The links go with the run.
class FetchRun
{
public:
    FetchRun(const std::vector<FileToFetch>& files,
        std::vector<std::size_t> indices,
        fs::path work,
        std::vector<Result<Done>>& results,
        const BatchProgress& report)
        : m_files(files)
        , m_indices(std::move(indices))
        , m_work(std::move(work))
        , m_results(results)
        , m_report(report)
        , m_parts(m_indices.size())
    {
    }
    ~FetchRun()
    {
        for (const auto& [into, link] : m_folder_links) {
            std::error_code error;
            fs::remove(m_work / link, error);
        }
    }
    FetchRun(const FetchRun&) = delete;
    FetchRun& operator=(const FetchRun&) = delete;

    /// Runs every file's command through `runner`, a `CommandRunner` or a `SmbclientSession`.
    template <typename Runner>
    void run_through(Runner& runner)
    {
        (void)runner.run_all(
            m_indices.size(),
            [this](std::size_t k) {
                return command(k);
            },
            [this](std::size_t k, std::int64_t) {
                m_report(m_indices[k], file_size_or_zero(m_parts[k]));
            },
            [this](std::size_t k, const Result<std::string>& answer) {
                settle(k, answer);
            });
    }

private:
    /// A link in the work folder to the local folder `into`, one for the whole run.
    std::optional<std::string> folder_link(const fs::path& into)
    {
        if (const auto found = m_folder_links.find(into); found != m_folder_links.end())
            return found->second;
        const std::string link = "into-" + std::to_string(m_folder_links.size());
        std::error_code error;
        fs::remove(m_work / link, error);
        fs::create_symlink(fs::absolute(into, error), m_work / link, error);
        if (error)
            return std::nullopt;
        return m_folder_links.emplace(into, link).first->second;
    }

    /// The command that brings `name` into `local`, a file this run has just made, empty.
    static SmbclientCommand fetch_command(const std::string& name, const std::string& local)
    {
        // "reget" continues the local file from its end, here its start, and opens it as it is. "get" would empty it
        // first, and a file emptied that way is written out to the disk as it closes (ext4 does so for a file
        // rewritten in place): a large file's download would end only once the disk had taken it.
        return SmbclientCommand{"reget " + quoted(name) + " " + local, "getting file"};
    }

    static std::string download_link(std::size_t k)
    {
        return "download-" + std::to_string(k);
    }

    Result<SmbclientCommand> command(std::size_t k)
    {
        const FileToFetch& file = m_files[m_indices[k]];
        const std::string own_name = file.target.filename().string();
        if (file.unseen && file.part_folder.empty() && is_smbclient_safe_name(own_name)) {
            const std::optional<std::string> into = folder_link(file.target.parent_path());
            // Where nobody looks, the file comes straight under its name: no rename each, no link each.
            if (into && make_new_download_file(file.target)) {
                m_parts[k] = file.target;
                return {fetch_command(file.name, quoted(*into + "/" + own_name)), {}};
            }
        }
        const fs::path beside = file.part_folder.empty() ? file.target : file.part_folder / file.target.filename();
        const std::optional<fs::path> part = make_download_part_file(beside);
        const std::string link = download_link(k);
        std::error_code error;
        fs::remove(m_work / link, error);
        if (part)
            fs::create_symlink(fs::absolute(*part, error), m_work / link, error);
        if (!part || error) {
            if (part)
                fs::remove(*part, error);
            return {std::nullopt, cannot_save_here_text};
        }
        m_parts[k] = *part;
        return {fetch_command(file.name, link), {}};
    }

    void settle(std::size_t k, const Result<std::string>& answer)
    {
        const std::size_t index = m_indices[k];
        if (m_parts[k].empty()) {
            // Never asked for: no part or link was made, or the conversation ended before its turn.
            m_results[index] = failed_like<Done>(answer);
            m_report(index, 0);
            return;
        }
        const fs::path& target = m_files[index].target;
        m_results[index] = settle_download(answer, m_parts[k], target);
        std::error_code error;
        // A file that came through a part had a link of its own; one under its own name came through its folder's.
        if (m_parts[k] != target)
            fs::remove(m_work / download_link(k), error);
        m_report(index, m_results[index].ok() ? file_size_or_zero(target) : 0);
    }

    const std::vector<FileToFetch>& m_files;
    std::vector<std::size_t> m_indices;
    fs::path m_work;
    std::vector<Result<Done>>& m_results;
    const BatchProgress& m_report;
    std::vector<fs::path> m_parts;
    std::map<fs::path, std::string> m_folder_links;
};

} // namespace

Result<std::vector<FolderItem>>
list_in_one_smbclient_run(const RemoteFolder& folder, const JobControl& control, std::chrono::milliseconds answer_limit)
{
    Result<ShareWorkFolder> work = ShareWorkFolder::make();
    if (!work.ok())
        return failed_like<std::vector<FolderItem>>(work);
    Result<std::string> run = run_smbclient(folder, work.value->path(), "ls", control, {}, answer_limit);
    if (!run.ok())
        return failed_like<std::vector<FolderItem>>(run);
    return {read_smbclient_listing(*run.value), {}};
}

SmbclientFileOps::SmbclientFileOps(JobControl control, std::chrono::milliseconds answer_limit)
    : m_answer_limit(answer_limit)
    , m_sessions(std::make_unique<SmbclientSessions>(control, answer_limit))
    , m_lane(std::make_unique<SmbclientLane>(std::move(control), answer_limit))
{
}

SmbclientFileOps::~SmbclientFileOps() = default;

std::unique_ptr<RemoteFileOps> SmbclientFileOps::with_control(const JobControl& control)
{
    return std::make_unique<SmbclientFileOps>(control, m_answer_limit);
}

Result<std::vector<FolderItem>> SmbclientFileOps::list(const RemoteFolder& folder)
{
    auto listed = list_with_own_parts(folder);
    if (!listed.ok())
        return listed;
    return {without_own_temporary_names(std::move(*listed.value)), {}};
}

Result<std::vector<FolderItem>> SmbclientFileOps::list_with_own_parts(const RemoteFolder& folder)
{
    auto listed = list_with_own_parts_and_folder_times(folder);
    if (!listed.ok())
        return failed_like<std::vector<FolderItem>>(listed);
    return {std::move(listed.value->items), {}};
}

Result<FolderListing> SmbclientFileOps::list_with_folder_times(const RemoteFolder& folder)
{
    auto listed = list_with_own_parts_and_folder_times(folder);
    if (!listed.ok())
        return listed;
    listed.value->items = without_own_temporary_names(std::move(listed.value->items));
    return listed;
}

Result<FolderListing> SmbclientFileOps::list_with_own_parts_and_folder_times(const RemoteFolder& folder)
{
    const std::lock_guard lock(m_mutex);
    auto runner = CommandRunner::open(*m_sessions, *m_lane, folder);
    if (!runner.ok())
        return failed_like<FolderListing>(runner);
    Result<std::string> run = runner.value->run({"ls", ""});
    if (!run.ok())
        return failed_like<FolderListing>(run);
    FolderListing listing;
    listing.items = read_smbclient_listing(*run.value, &listing.folder_times);
    return {std::move(listing), {}};
}

Result<Done> SmbclientFileOps::fetch(const RemoteFolder& folder,
    const std::string& name,
    const fs::path& local_target,
    const TransferProgress& progress)
{
    if (!is_smbclient_safe_name(name))
        return failed<Done>(smbclient_unsafe_name_text);
    return std::move(fetch_files(folder, {{name, local_target}}, as_batch(progress)).front());
}

std::vector<Result<Done>> SmbclientFileOps::fetch_files(const RemoteFolder& folder,
    const std::vector<FileToFetch>& files,
    const BatchProgress& progress)
{
    std::vector<Result<Done>> results(files.size(), failed<Done>(smbclient_unsafe_name_text));
    const std::lock_guard lock(m_mutex);
    auto runner = batch_runner(*m_sessions, *m_lane, folder, results);
    if (!runner)
        return results;
    std::vector<std::size_t> sent;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (is_smbclient_safe_name(files[i].name))
            sent.push_back(i);
    }
    // Both conversations report; the transfer hears one at a time.
    std::mutex report_mutex;
    const BatchProgress report = [&](std::size_t index, std::uint64_t bytes) {
        if (!progress)
            return;
        const std::lock_guard report_lock(report_mutex);
        progress(index, bytes);
    };
    if (!runner->has_conversation() || sent.size() < lane_batch_from) {
        FetchRun run(files, sent, runner->work_folder(), results, report);
        run.run_through(*runner);
        return results;
    }
    // Every other file comes through the second conversation meanwhile, so both halves keep pace with each other.
    std::vector<std::size_t> own;
    std::vector<std::size_t> beside;
    for (std::size_t k = 0; k < sent.size(); ++k)
        (k % 2 == 0 ? own : beside).push_back(sent[k]);
    std::future<bool> from_lane = runner->run_on_lane([&](SmbclientSession& session, const fs::path& work) {
        FetchRun run(files, beside, work, results, report);
        run.run_through(session);
    });
    {
        FetchRun run(files, own, runner->work_folder(), results, report);
        run.run_through(*runner);
    }
    // Without a second conversation, the caller's own brings the rest; the first half's links went with its run.
    if (!from_lane.get()) {
        FetchRun run(files, beside, runner->work_folder(), results, report);
        run.run_through(*runner);
    }
    return results;
}

Result<Done> SmbclientFileOps::put(const fs::path& local_source,
    const RemoteFolder& folder,
    const std::string& name,
    const TransferProgress& progress)
{
    if (!is_smbclient_safe_name(name))
        return failed<Done>(smbclient_unsafe_name_text);
    return std::move(put_files({{local_source, name}}, folder, as_batch(progress)).front());
}

Result<Done> SmbclientFileOps::remove(const RemoteFolder& folder, const std::string& name, bool is_folder)
{
    if (!is_smbclient_safe_name(name))
        return failed<Done>(smbclient_unsafe_name_text);
    return run_command(folder, (is_folder ? "deltree " : "del ") + quoted(name));
}

Result<Done> SmbclientFileOps::remove_empty_folder(const RemoteFolder& folder, const std::string& name)
{
    if (!is_smbclient_safe_name(name))
        return failed<Done>(smbclient_unsafe_name_text);
    // The server itself refuses a folder that is not empty.
    return run_command(folder, "rmdir " + quoted(name));
}

Result<Done> SmbclientFileOps::make_folder(const RemoteFolder& folder, const std::string& name)
{
    // A copied folder keeps its name, spaces it begins with too; a folder the user names is checked before
    // (`make_new_folder`).
    if (!is_smbclient_safe_name(name))
        return failed<Done>("Give the folder a name without slashes or odd symbols.");
    return run_command(folder, "mkdir " + quoted(name));
}

Result<Done> SmbclientFileOps::rename(const RemoteFolder& folder, const std::string& from, const std::string& to)
{
    if (!is_smbclient_safe_name(from) || !is_smbclient_safe_name(to))
        return failed<Done>(smbclient_unsafe_name_text);
    return run_command(folder, "rename " + quoted(from) + " " + quoted(to));
}

std::vector<Result<Done>> SmbclientFileOps::put_files(const std::vector<FileToSend>& files,
    const RemoteFolder& folder,
    const BatchProgress& progress)
{
    std::vector<Result<Done>> results(files.size(), failed<Done>(smbclient_unsafe_name_text));
    const std::lock_guard lock(m_mutex);
    auto runner = batch_runner(*m_sessions, *m_lane, folder, results);
    if (!runner)
        return results;
    std::vector<std::size_t> sent;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (is_smbclient_safe_name(files[i].name))
            sent.push_back(i);
    }
    // Each file is opened as its command comes due, while smbclient sends the files before it, and stays open till
    // its answer: smbclient reads that open file, and a look at it again then tells whether it was written to.
    std::vector<std::uint64_t> totals(sent.size(), 0);
    std::vector<OpenLocalFile> opened(sent.size());
    const auto command_of = [&](std::size_t k) -> Result<SmbclientCommand> {
        const FileToSend& file = files[sent[k]];
        // Opened first: smbclient makes the file on the other computer before it opens the local one, and tells a
        // local file it could not open with no status, so one this user may not read would leave an empty file
        // there and words that blame the other computer; and it would wait on a pipe for ever.
        opened[k] = OpenLocalFile::open(file.source);
        switch (opened[k].read()) {
        case LocalRead::Readable:
            break;
        case LocalRead::Gone:
            return failed<SmbclientCommand>(local_file_gone_text, Failure::refused);
        case LocalRead::Refused:
            return failed<SmbclientCommand>(cannot_read_text, Failure::refused);
        }
        totals[k] = opened[k].state().size;
        // The local name never enters a command: the open file's own name, of digits only, stands for it.
        return {SmbclientCommand{"put " + opened[k].shared_name() + " " + quoted(file.name), "putting file"}, {}};
    };
    // What smbclient sent so far is its whole life's: a file's is what went on top since its command began, in a
    // conversation that sends file after file, and all of it in a run of one command.
    std::size_t current = 0;
    std::int64_t reader = runner->process_id();
    // What smbclient sent that the other computer took: its writes less what still waits in its connection, not
    // what it read of the file ahead of sending it.
    TakenLook taken_look(taken_look_period);
    // Before the first command nothing of this batch waits in the connection: what went before was answered.
    std::uint64_t before = 0;
    if (const std::optional<ChildIo> io = reader > 0 ? child_io(reader) : std::nullopt)
        before = io->written;
    const auto report = [&progress](std::size_t index, std::uint64_t bytes) {
        if (progress)
            progress(index, bytes);
    };
    const auto watch = [&](std::size_t index, std::int64_t process_id) {
        const auto now = std::chrono::steady_clock::now();
        // A file that came due counts from a look of now: the last one may be from before the file ahead of it was
        // answered, and would give this file some of that one's bytes.
        const bool next_file = process_id != reader || index != current;
        const std::uint64_t taken =
            next_file ? taken_look.look_now(process_id, now) : taken_look.bytes(process_id, now);
        if (process_id != reader) {
            reader = process_id;
            current = index;
            before = 0;
        } else if (index != current) {
            current = index;
            before = taken;
        }
        report(sent[index], std::min(totals[index], taken > before ? taken - before : 0));
    };
    // Each file is counted as soon as it arrived, while smbclient sends the next one.
    const auto answered = [&](std::size_t k, const Result<std::string>& answer) {
        results[sent[k]] = command_outcome(answer);
        // A file written to while it went is of no one moment of it, however whole it arrived.
        if (results[sent[k]].ok() && opened[k].changed())
            results[sent[k]] = failed<Done>(local_file_changed_text, Failure::refused);
        opened[k] = {};
        report(sent[k], answer.ok() ? totals[k] : 0);
    };
    (void)runner->run_all(sent.size(), command_of, watch, answered);
    std::vector<std::uint64_t> sizes(files.size(), 0);
    for (std::size_t k = 0; k < sent.size(); ++k)
        sizes[sent[k]] = totals[k];
    confirm_sent_parts(folder, files, sizes, results);
    return results;
}

void SmbclientFileOps::confirm_sent_parts(const RemoteFolder& folder,
    const std::vector<FileToSend>& files,
    const std::vector<std::uint64_t>& sizes,
    std::vector<Result<Done>>& results)
{
    std::vector<std::size_t> checked;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (results[i].ok() && own_upload_part_process(files[i].name)) {
            checked.push_back(i);
            names.push_back(files[i].name);
        }
    }
    if (checked.empty())
        return;
    // The parts all begin with this program's mark for this computer and this run, so one listing of that start
    // shows them, however many other items the folder holds.
    const std::string start = common_start(names);
    Result<std::vector<FolderItem>> listed{std::nullopt, smbclient_unsafe_name_text};
    auto runner = is_smbclient_safe_name(start) ? CommandRunner::open(*m_sessions, *m_lane, folder)
                                                : Result<CommandRunner>{std::nullopt, smbclient_unsafe_name_text};
    if (runner.ok()) {
        // A lost connection ended the conversation of the batch; the runner then holds a new one. After the job's
        // stop it holds none, and the files sent are not taken as whole.
        const Result<std::string> run = runner.value->run({"ls " + quoted(start + "*"), ""});
        if (run.ok())
            listed = {read_smbclient_listing(*run.value), {}};
        else if (run.vanished())
            listed = {std::vector<FolderItem>{}, {}};
        else
            listed = failed_like<std::vector<FolderItem>>(run);
    } else {
        listed = failed_like<std::vector<FolderItem>>(runner);
    }
    if (!listed.ok()) {
        for (const std::size_t i : checked)
            results[i] = failed_like<Done>(listed);
        return;
    }
    std::unordered_map<std::string_view, std::uint64_t> landed;
    for (const FolderItem& item : *listed.value) {
        if (!item.is_folder)
            landed.emplace(item.name, item.size);
    }
    for (const std::size_t i : checked) {
        const auto found = landed.find(files[i].name);
        if (found == landed.end() || found->second != sizes[i])
            results[i] = failed<Done>(incomplete_file_text);
    }
}

std::vector<Result<Done>> SmbclientFileOps::run_commands(const RemoteFolder& folder,
    std::size_t count,
    const std::function<std::optional<std::string>(std::size_t)>& command_of,
    bool any_order)
{
    std::vector<Result<Done>> results(count, failed<Done>(smbclient_unsafe_name_text));
    const std::lock_guard lock(m_mutex);
    auto runner = batch_runner(*m_sessions, *m_lane, folder, results);
    if (!runner)
        return results;
    std::vector<SmbclientCommand> commands;
    std::vector<std::size_t> sent;
    for (std::size_t i = 0; i < count; ++i) {
        auto command = command_of(i);
        if (!command)
            continue;
        commands.push_back({std::move(*command), ""});
        sent.push_back(i);
    }
    const auto answers = runner->run_all(commands, {}, {}, any_order);
    for (std::size_t k = 0; k < sent.size(); ++k)
        results[sent[k]] = command_outcome(answers[k]);
    return results;
}

std::vector<Result<Done>> SmbclientFileOps::rename_all(const RemoteFolder& folder,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return run_commands(folder, renames.size(), [&](std::size_t i) -> std::optional<std::string> {
        const auto& [from, to] = renames[i];
        if (!is_smbclient_safe_name(from) || !is_smbclient_safe_name(to))
            return std::nullopt;
        return "rename " + quoted(from) + " " + quoted(to);
    });
}

std::function<std::vector<Result<Done>>()> SmbclientFileOps::start_rename_all(const RemoteFolder& folder,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    if (!SmbclientSessions::fits(folder))
        return RemoteFileOps::start_rename_all(folder, renames);
    std::vector<SmbclientCommand> commands;
    for (const auto& [from, to] : renames) {
        // One name smbclient cannot take: the whole batch goes the checked way, which refuses it alone.
        if (!is_smbclient_safe_name(from) || !is_smbclient_safe_name(to))
            return RemoteFileOps::start_rename_all(folder, renames);
        commands.push_back({"rename " + quoted(from) + " " + quoted(to), ""});
    }
    // A rename waits on the server several times, so the next files go up through the first conversation
    // meanwhile.
    auto answers = std::make_shared<std::vector<Result<std::string>>>();
    auto ran = std::make_shared<std::future<bool>>(
        m_lane->run_in(folder, [answers, commands = std::move(commands)](SmbclientSession& session, const fs::path&) {
            *answers = session.run_all(commands);
        }));
    return [this, folder, renames, answers, ran]() {
        // Without a second conversation, the first one renames them now.
        if (!ran->get())
            return rename_all(folder, renames);
        std::vector<Result<Done>> results;
        for (const Result<std::string>& answer : *answers)
            results.push_back(command_outcome(answer));
        return results;
    };
}

std::vector<Result<Done>> SmbclientFileOps::remove_files(const RemoteFolder& folder,
    const std::vector<std::string>& names)
{
    return run_commands(
        folder,
        names.size(),
        [&](std::size_t i) -> std::optional<std::string> {
            if (!is_smbclient_safe_name(names[i]))
                return std::nullopt;
            return "del " + quoted(names[i]);
        },
        true);
}

Result<Done> SmbclientFileOps::run_command(const RemoteFolder& folder, const std::string& command)
{
    return std::move(run_commands(folder, 1, [&](std::size_t) -> std::optional<std::string> {
        return command;
    }).front());
}

std::optional<std::uint64_t> SmbclientFileOps::folder_size(const RemoteFolder& folder, const std::string& name)
{
    if (!is_smbclient_safe_name(name))
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    auto runner = CommandRunner::open(*m_sessions, *m_lane, folder);
    if (!runner.ok())
        return std::nullopt;
    // "du" inside a folder counts only that folder's own files; with recursion on, a mask below the folder counts
    // everything under it.
    const Result<std::string> run = runner.value->run_recursive("du " + quoted(name + "\\*"));
    return run.ok() ? read_du_total(*run.value) : std::nullopt;
}

} // namespace core
