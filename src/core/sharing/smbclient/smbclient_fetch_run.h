#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"
#include "core/sharing/smbclient/smbclient_shared_batch.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace core
{

/// The sentence of a file whose copy arrived shorter than it is.
inline constexpr const char* incomplete_file_text = "The file did not come across whole.";

/// The files of a download batch that one conversation takes, brought down with `work` as its local folder. Item k is
/// the file `indices[k]` of `files`. Each comes down under a temporary name beside its target and takes its own only
/// once whole, or, in a folder nobody else looks into, straight under its own name. The local folders never enter a
/// command: links of fixed names in the work folder stand for them, and only names checked like the other computer's
/// follow them. Each file's part and link are made as its command comes due, while smbclient brings the files before
/// it; each takes its name as soon as it is whole. The outcomes go to `results` at the files' own indices, which no
/// other run shares, and `report` must be safe to call from the run's thread. The links go with the run.
class SmbclientFetchRun final : public SmbclientItemRun
{
public:
    SmbclientFetchRun(const std::vector<FileToFetch>& files,
        const std::vector<std::size_t>& indices,
        std::filesystem::path work,
        std::vector<Result<Done>>& results,
        const BatchProgress& report);
    ~SmbclientFetchRun() override;
    SmbclientFetchRun(const SmbclientFetchRun&) = delete;
    SmbclientFetchRun& operator=(const SmbclientFetchRun&) = delete;

    [[nodiscard]] Result<SmbclientCommand> command(std::size_t item) override;
    void watch(std::size_t item, std::int64_t process_id) override;
    void answered(std::size_t item, const Result<std::string>& answer) override;

private:
    /// A link in the work folder to the local folder `into`, one for the whole run.
    std::optional<std::string> folder_link(const std::filesystem::path& into);

    const std::vector<FileToFetch>& m_files;
    const std::vector<std::size_t>& m_indices;
    std::filesystem::path m_work;
    std::vector<Result<Done>>& m_results;
    const BatchProgress& m_report;
    std::vector<std::filesystem::path> m_parts;
    std::map<std::filesystem::path, std::string> m_folder_links;
};

} // namespace core
