#include "core/sharing/smbclient/smbclient_fetch_run.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_command_runner.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/system/disk_sync.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::uint64_t file_size_or_zero(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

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

/// The command that brings `name` into `local`, a file this run has just made, empty.
SmbclientCommand fetch_command(const std::string& name, const std::string& local)
{
    // "reget" continues the local file from its end, here its start, and opens it as it is. "get" would empty it
    // first, and a file emptied that way is written out to the disk as it closes (ext4 does so for a file
    // rewritten in place): a large file's download would end only once the disk had taken it.
    return SmbclientCommand{"reget " + smbclient_quoted(name) + " " + local, "getting file"};
}

std::string download_link(std::size_t k)
{
    return "download-" + std::to_string(k);
}

} // namespace

SmbclientFetchRun::SmbclientFetchRun(const std::vector<FileToFetch>& files,
    const std::vector<std::size_t>& indices,
    fs::path work,
    std::vector<Result<Done>>& results,
    const BatchProgress& report)
    : m_files(files)
    , m_indices(indices)
    , m_work(std::move(work))
    , m_results(results)
    , m_report(report)
    , m_parts(m_indices.size())
{
}

SmbclientFetchRun::~SmbclientFetchRun()
{
    for (const auto& [into, link] : m_folder_links) {
        std::error_code error;
        fs::remove(m_work / link, error);
    }
}

std::optional<std::string> SmbclientFetchRun::folder_link(const fs::path& into)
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

Result<SmbclientCommand> SmbclientFetchRun::command(std::size_t item)
{
    const FileToFetch& file = m_files[m_indices[item]];
    const std::string own_name = file.target.filename().string();
    if (file.unseen && file.part_folder.empty() && is_smbclient_safe_name(own_name)) {
        const std::optional<std::string> into = folder_link(file.target.parent_path());
        // Where nobody looks, the file comes straight under its name: no rename each, no link each.
        if (into && make_new_download_file(file.target)) {
            m_parts[item] = file.target;
            return {fetch_command(file.name, smbclient_quoted(*into + "/" + own_name)), {}};
        }
    }
    const fs::path beside = file.part_folder.empty() ? file.target : file.part_folder / file.target.filename();
    const std::optional<fs::path> part = make_download_part_file(beside);
    const std::string link = download_link(item);
    std::error_code error;
    fs::remove(m_work / link, error);
    if (part)
        fs::create_symlink(fs::absolute(*part, error), m_work / link, error);
    if (!part || error) {
        if (part)
            fs::remove(*part, error);
        return {std::nullopt, cannot_save_here_text};
    }
    m_parts[item] = *part;
    return {fetch_command(file.name, link), {}};
}

void SmbclientFetchRun::watch(std::size_t item, std::int64_t)
{
    m_report(m_indices[item], file_size_or_zero(m_parts[item]));
}

void SmbclientFetchRun::answered(std::size_t item, const Result<std::string>& answer)
{
    const std::size_t index = m_indices[item];
    if (m_parts[item].empty()) {
        // Never asked for: no part or link was made, or the conversation ended before its turn.
        m_results[index] = failed_like<Done>(answer);
        m_report(index, 0);
        return;
    }
    const fs::path& target = m_files[index].target;
    m_results[index] = settle_download(answer, m_parts[item], target);
    if (m_results[index].ok() && m_files[index].write_soon)
        start_writing_soon(target);
    std::error_code error;
    // A file that came through a part had a link of its own; one under its own name came through its folder's.
    if (m_parts[item] != target)
        fs::remove(m_work / download_link(item), error);
    m_report(index, m_results[index].ok() ? file_size_or_zero(target) : 0);
}

} // namespace core
