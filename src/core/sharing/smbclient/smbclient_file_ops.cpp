#include "core/sharing/smbclient/smbclient_file_ops.h"

#include "core/sharing/item_sizes.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_command_runner.h"
#include "core/sharing/smbclient/smbclient_fetch_run.h"
#include "core/sharing/smbclient/smbclient_lane.h"
#include "core/sharing/smbclient/smbclient_listing.h"
#include "core/sharing/smbclient/smbclient_put_run.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/sharing/smbclient/smbclient_sessions.h"
#include "core/sharing/smbclient/smbclient_shared_batch.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// A transfer's report in terms of one file of a batch.
BatchProgress as_batch(const TransferProgress& progress)
{
    if (!progress)
        return {};
    return [&progress](std::size_t, std::uint64_t bytes) {
        progress(bytes);
    };
}

/// `progress` for the runs of a batch, on whichever conversation's thread: the transfer hears one at a time.
BatchProgress one_at_a_time(const BatchProgress& progress, std::mutex& mutex)
{
    return [&progress, &mutex](std::size_t index, std::uint64_t bytes) {
        if (!progress)
            return;
        const std::lock_guard lock(mutex);
        progress(index, bytes);
    };
}

/// The files of a batch whose names smbclient can take; the others are refused without being sent.
template <typename File>
std::vector<std::size_t> sendable(const std::vector<File>& files)
{
    std::vector<std::size_t> sent;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (is_smbclient_safe_name(files[i].name))
            sent.push_back(i);
    }
    return sent;
}

/// The command that renames `from`, in the folder `inside` of the folder it runs in when there is one, to `to` in
/// that folder itself, built from checked names only; none when smbclient cannot take one of them. No rename
/// replaces what is there: smbclient's fails on a name taken.
std::optional<std::string>
rename_command(const std::optional<std::string>& inside, const std::string& from, const std::string& to)
{
    if (!is_smbclient_safe_name(from) || !is_smbclient_safe_name(to))
        return std::nullopt;
    if (inside && !is_smbclient_safe_name(*inside))
        return std::nullopt;
    const std::string source = inside ? *inside + "\\" + from : from;
    return "rename " + smbclient_quoted(source) + " " + smbclient_quoted(to);
}

} // namespace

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
    auto runner = SmbclientCommandRunner::open(*m_sessions, *m_lane, folder);
    if (!runner.ok())
        return failed_like<FolderListing>(runner);
    return list_through(*runner.value);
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
    auto runner = SmbclientCommandRunner::for_batch(*m_sessions, *m_lane, folder, results);
    if (!runner)
        return results;
    const std::vector<std::size_t> sent = sendable(files);
    std::uint64_t bytes = 0;
    for (const std::size_t i : sent)
        bytes += files[i].size;
    std::mutex report_mutex;
    const BatchProgress report = one_at_a_time(progress, report_mutex);
    runner->run_items(
        sent.size(),
        [&](const fs::path& work, std::int64_t) {
            return std::make_unique<SmbclientFetchRun>(files, sent, work, results, report);
        },
        bytes);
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
    return run_command(folder, (is_folder ? "deltree " : "del ") + smbclient_quoted(name));
}

Result<Done> SmbclientFileOps::remove_empty_folder(const RemoteFolder& folder, const std::string& name)
{
    if (!is_smbclient_safe_name(name))
        return failed<Done>(smbclient_unsafe_name_text);
    // The server itself refuses a folder that is not empty.
    return run_command(folder, "rmdir " + smbclient_quoted(name));
}

Result<Done> SmbclientFileOps::make_folder(const RemoteFolder& folder, const std::string& name)
{
    // A copied folder keeps its name, spaces it begins with too; a folder the user names is checked before
    // (`make_new_folder`).
    if (!is_smbclient_safe_name(name))
        return failed<Done>("Give the folder a name without slashes or odd symbols.");
    return run_command(folder, "mkdir " + smbclient_quoted(name));
}

Result<Done> SmbclientFileOps::rename(const RemoteFolder& folder, const std::string& from, const std::string& to)
{
    if (!is_smbclient_safe_name(from) || !is_smbclient_safe_name(to))
        return failed<Done>(smbclient_unsafe_name_text);
    return run_command(folder, "rename " + smbclient_quoted(from) + " " + smbclient_quoted(to));
}

std::vector<Result<Done>> SmbclientFileOps::put_files(const std::vector<FileToSend>& files,
    const RemoteFolder& folder,
    const BatchProgress& progress)
{
    std::vector<Result<Done>> results(files.size(), failed<Done>(smbclient_unsafe_name_text));
    const std::lock_guard lock(m_mutex);
    auto runner = SmbclientCommandRunner::for_batch(*m_sessions, *m_lane, folder, results);
    if (!runner)
        return results;
    const std::vector<std::size_t> sent = sendable(files);
    std::vector<std::uint64_t> opened_sizes(sent.size(), 0);
    std::mutex report_mutex;
    const BatchProgress report = one_at_a_time(progress, report_mutex);
    runner->run_items(sent.size(), [&](const fs::path&, std::int64_t process_id) {
        return std::make_unique<SmbclientPutRun>(files, sent, process_id, opened_sizes, results, report);
    });
    std::vector<std::uint64_t> sizes(files.size(), 0);
    for (std::size_t k = 0; k < sent.size(); ++k)
        sizes[sent[k]] = opened_sizes[k];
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
    auto runner = is_smbclient_safe_name(start)
        ? SmbclientCommandRunner::open(*m_sessions, *m_lane, folder)
        : Result<SmbclientCommandRunner>{std::nullopt, smbclient_unsafe_name_text};
    // A lost connection ended the conversation of the batch; the runner then holds a new one. After the job's stop
    // it holds none, and the files sent are not taken as whole.
    const Result<std::vector<FolderItem>> listed =
        runner.ok() ? list_starting_with(*runner.value, start) : failed_like<std::vector<FolderItem>>(runner);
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
    bool any_order,
    std::uint64_t bytes)
{
    std::vector<Result<Done>> results(count, failed<Done>(smbclient_unsafe_name_text));
    const std::lock_guard lock(m_mutex);
    auto runner = SmbclientCommandRunner::for_batch(*m_sessions, *m_lane, folder, results);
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
    const auto answers = runner->run_all(commands, any_order, bytes);
    for (std::size_t k = 0; k < sent.size(); ++k)
        results[sent[k]] = smbclient_command_outcome(answers[k]);
    return results;
}

std::vector<Result<Done>> SmbclientFileOps::rename_all(const RemoteFolder& folder,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return rename_all_from(folder, {}, renames);
}

std::function<std::vector<Result<Done>>()> SmbclientFileOps::start_rename_all(const RemoteFolder& folder,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return start_rename_all_from(folder, {}, renames);
}

std::vector<Result<Done>> SmbclientFileOps::rename_all_out_of(const RemoteFolder& folder,
    const std::string& inside,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return rename_all_from(folder, inside, renames);
}

std::function<std::vector<Result<Done>>()> SmbclientFileOps::start_rename_all_out_of(const RemoteFolder& folder,
    const std::string& inside,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return start_rename_all_from(folder, inside, renames);
}

std::vector<Result<Done>> SmbclientFileOps::rename_all_from(const RemoteFolder& folder,
    const std::optional<std::string>& inside,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    return run_commands(folder, renames.size(), [&](std::size_t i) {
        return rename_command(inside, renames[i].first, renames[i].second);
    });
}

std::function<std::vector<Result<Done>>()> SmbclientFileOps::start_rename_all_from(const RemoteFolder& folder,
    const std::optional<std::string>& inside,
    const std::vector<std::pair<std::string, std::string>>& renames)
{
    const auto at_once = [&] {
        return [results = rename_all_from(folder, inside, renames)] {
            return results;
        };
    };
    if (!SmbclientSessions::fits(folder))
        return at_once();
    // Held with the batch: its second conversation's part may outlive this call, and the answer made of them.
    struct Renames {
        std::vector<SmbclientCommand> commands;
        std::vector<Result<std::string>> answers;
        std::optional<SmbclientSharedBatch> batch;
    };
    auto held = std::make_shared<Renames>();
    for (const auto& [from, to] : renames) {
        // One name smbclient cannot take: the whole batch goes the checked way, which refuses it alone.
        std::optional<std::string> command = rename_command(inside, from, to);
        if (!command)
            return at_once();
        held->commands.push_back({std::move(*command), ""});
    }
    held->answers.assign(held->commands.size(), Result<std::string>{std::nullopt, {}});
    held->batch.emplace(held->commands.size(), [raw = held.get()](const fs::path&, std::int64_t) {
        return std::make_unique<SmbclientCommandsRun>(raw->commands, raw->answers);
    });
    // A rename waits on the server several times, so the next files go up through the first conversation
    // meanwhile; the first one takes what is left once the renames are waited for.
    held->batch->share_with(*m_lane, folder);
    return [this, folder, held]() {
        {
            const std::lock_guard lock(m_mutex);
            auto runner = SmbclientCommandRunner::open(*m_sessions, *m_lane, folder);
            if (runner.ok())
                runner.value->finish(*held->batch);
            else
                held->batch->end_rest(failed_like<std::string>(runner));
        }
        std::vector<Result<Done>> results;
        for (const Result<std::string>& answer : held->answers)
            results.push_back(smbclient_command_outcome(answer));
        return results;
    };
}

std::vector<Result<Done>>
SmbclientFileOps::remove_files(const RemoteFolder& folder, const std::vector<std::string>& names, std::uint64_t bytes)
{
    return run_commands(
        folder,
        names.size(),
        [&](std::size_t i) -> std::optional<std::string> {
            if (!is_smbclient_safe_name(names[i]))
                return std::nullopt;
            return "del " + smbclient_quoted(names[i]);
        },
        true,
        bytes);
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
    auto runner = SmbclientCommandRunner::open(*m_sessions, *m_lane, folder);
    if (!runner.ok())
        return std::nullopt;
    // "du" inside a folder counts only that folder's own files; with recursion on, a mask below the folder counts
    // everything under it.
    const Result<std::string> run = runner.value->run_recursive("du " + smbclient_quoted(name + "\\*"));
    return run.ok() ? read_du_total(*run.value) : std::nullopt;
}

} // namespace core
