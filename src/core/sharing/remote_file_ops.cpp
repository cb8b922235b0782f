#include "core/sharing/remote_file_ops.h"

namespace core
{

namespace
{

/// Another object's operations, every call handed on as it is: for operations that take no control.
class HandedOnFileOps final : public RemoteFileOps
{
public:
    explicit HandedOnFileOps(RemoteFileOps& ops)
        : m_ops(ops)
    {
    }

    [[nodiscard]] Result<std::vector<FolderItem>> list(const RemoteFolder& folder) override
    {
        return m_ops.list(folder);
    }
    [[nodiscard]] Result<std::vector<FolderItem>> list_with_own_parts(const RemoteFolder& folder) override
    {
        return m_ops.list_with_own_parts(folder);
    }
    [[nodiscard]] Result<Done> fetch(const RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const TransferProgress& progress) override
    {
        return m_ops.fetch(folder, name, local_target, progress);
    }
    [[nodiscard]] Result<Done> put(const std::filesystem::path& local_source,
        const RemoteFolder& folder,
        const std::string& name,
        const TransferProgress& progress) override
    {
        return m_ops.put(local_source, folder, name, progress);
    }
    [[nodiscard]] Result<Done> remove(const RemoteFolder& folder, const std::string& name, bool is_folder) override
    {
        return m_ops.remove(folder, name, is_folder);
    }
    [[nodiscard]] Result<Done> remove_empty_folder(const RemoteFolder& folder, const std::string& name) override
    {
        return m_ops.remove_empty_folder(folder, name);
    }
    [[nodiscard]] Result<Done> make_folder(const RemoteFolder& folder, const std::string& name) override
    {
        return m_ops.make_folder(folder, name);
    }
    [[nodiscard]] Result<Done>
    rename(const RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        return m_ops.rename(folder, from, to);
    }
    [[nodiscard]] std::vector<Result<Done>>
    put_files(const std::vector<FileToSend>& files, const RemoteFolder& folder, const BatchProgress& progress) override
    {
        return m_ops.put_files(files, folder, progress);
    }
    [[nodiscard]] std::vector<Result<Done>> fetch_files(const RemoteFolder& folder,
        const std::vector<FileToFetch>& files,
        const BatchProgress& progress) override
    {
        return m_ops.fetch_files(folder, files, progress);
    }
    [[nodiscard]] std::vector<Result<Done>> rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_ops.rename_all(folder, renames);
    }
    [[nodiscard]] std::function<std::vector<Result<Done>>()> start_rename_all(const RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_ops.start_rename_all(folder, renames);
    }
    [[nodiscard]] std::vector<Result<Done>> rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_ops.rename_all_out_of(folder, inside, renames);
    }
    [[nodiscard]] std::function<std::vector<Result<Done>>()> start_rename_all_out_of(const RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_ops.start_rename_all_out_of(folder, inside, renames);
    }
    [[nodiscard]] std::vector<Result<Done>>
    remove_files(const RemoteFolder& folder, const std::vector<std::string>& names, std::uint64_t bytes = 0) override
    {
        return m_ops.remove_files(folder, names, bytes);
    }

private:
    RemoteFileOps& m_ops;
};

} // namespace

std::unique_ptr<RemoteFileOps> RemoteFileOps::with_control(const JobControl&)
{
    return std::make_unique<HandedOnFileOps>(*this);
}

} // namespace core
