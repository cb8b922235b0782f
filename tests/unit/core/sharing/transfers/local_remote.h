#pragma once

#include "core/sharing/remote_file_ops.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace test
{

/// Another computer's shares as a local folder: root / address / share / folders, reached the way Windows
/// reaches shares, through the file system. Counts the calls a test may want to see.
class LocalRemote : public core::RemoteFileOps
{
public:
    explicit LocalRemote(std::filesystem::path root)
        : m_root(std::move(root))
    {
    }

    [[nodiscard]] std::filesystem::path path_of(const core::RemoteFolder& folder) const
    {
        std::filesystem::path path = m_root / folder.address / folder.share;
        for (const std::string& name : folder.folders)
            path /= name;
        return path;
    }

    core::Result<std::vector<core::FolderItem>> list(const core::RemoteFolder& folder) override
    {
        ++lists;
        std::error_code error;
        std::vector<core::FolderItem> items;
        for (std::filesystem::directory_iterator it(path_of(folder), error), end; !error && it != end;
             it.increment(error)) {
            const bool is_folder = it->is_directory();
            items.push_back({it->path().filename().string(), is_folder ? 0 : it->file_size(), is_folder});
        }
        if (error)
            return {std::nullopt, "That folder could not be read."};
        return {std::move(items), {}};
    }

    core::Result<core::Done> fetch(const core::RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const core::TransferProgress& progress) override
    {
        ++fetches;
        auto fetched = copy_file(path_of(folder) / name, local_target, progress);
        // Like a share that carries Unix modes: an execute bit arrives with the file.
        std::error_code ignored;
        if (fetched.ok())
            std::filesystem::permissions(local_target,
                std::filesystem::status(path_of(folder) / name, ignored).permissions(),
                ignored);
        return fetched;
    }

    core::Result<core::Done> put(const std::filesystem::path& local_source,
        const core::RemoteFolder& folder,
        const std::string& name,
        const core::TransferProgress& progress) override
    {
        ++puts;
        if (fail_puts)
            return {std::nullopt, "That computer does not let you change this folder."};
        return copy_file(local_source, path_of(folder) / name, progress);
    }

    core::Result<core::Done> remove(const core::RemoteFolder& folder, const std::string& name, bool) override
    {
        std::error_code error;
        if (std::filesystem::remove_all(path_of(folder) / name, error) == 0 || error)
            return {std::nullopt, "That file or folder is no longer there."};
        return {core::Done{}, {}};
    }

    core::Result<core::Done> make_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        std::error_code error;
        if (!std::filesystem::create_directory(path_of(folder) / name, error))
            return {std::nullopt, "Something with that name is already there."};
        return {core::Done{}, {}};
    }

    core::Result<core::Done>
    rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        std::error_code error;
        if (std::filesystem::exists(path_of(folder) / to))
            return {std::nullopt, "Something with that name is already there."};
        std::filesystem::rename(path_of(folder) / from, path_of(folder) / to, error);
        if (error)
            return {std::nullopt, "It could not be renamed."};
        return {core::Done{}, {}};
    }

    int lists = 0;
    int fetches = 0;
    int puts = 0;
    bool fail_puts = false;

private:
    /// In 64 KiB steps, telling the progress each time; a stop leaves nothing at the target.
    static core::Result<core::Done> copy_file(const std::filesystem::path& from,
        const std::filesystem::path& to,
        const core::TransferProgress& progress)
    {
        std::ifstream in(from, std::ios::binary);
        if (!in)
            return {std::nullopt, "A file could not be read."};
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        if (!out)
            return {std::nullopt, "A file could not be copied."};
        std::vector<char> buffer(64 * 1024);
        std::uint64_t done = 0;
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            out.write(buffer.data(), in.gcount());
            done += static_cast<std::uint64_t>(in.gcount());
            if (progress && !progress(done)) {
                out.close();
                std::filesystem::remove(to);
                return {std::nullopt, "The copy was stopped."};
            }
        }
        return {core::Done{}, {}};
    }

    std::filesystem::path m_root;
};

} // namespace test
