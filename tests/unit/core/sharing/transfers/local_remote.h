#pragma once

#include "core/sharing/local_reads.h"
#include "core/sharing/remote_file_ops.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace test
{

/// Another computer's shares as a local folder: root / address / share / folders, reached the way Windows
/// reaches shares, through the file system. Counts the calls a test may want to see. A copy holds still between two
/// chunks while the job of `control` is paused and ends at its stop, as the program's operations made for a job do;
/// a case that runs a job gives it the job's control.
class LocalRemote : public core::RemoteFileOps
{
public:
    explicit LocalRemote(std::filesystem::path root)
        : m_root(std::move(root))
    {
    }

    /// A maker of the operations of each job, as the program has one: these very operations, given the job's
    /// control.
    [[nodiscard]] static core::RemoteFileOpsMaker maker(std::shared_ptr<LocalRemote> remote)
    {
        return [remote = std::move(remote)](const core::JobControl& control) {
            remote->control = control;
            return remote->with_control(control);
        };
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
        if (auto failure = intercepted("list", folder.folders.empty() ? folder.share : folder.folders.back()))
            return core::failed_like<std::vector<core::FolderItem>>(*failure);
        if (denied && denied(path_of(folder)))
            return core::failed<std::vector<core::FolderItem>>(denied_text, core::Failure::denied);
        std::error_code error;
        std::vector<core::FolderItem> items;
        for (std::filesystem::directory_iterator it(path_of(folder), error), end; !error && it != end;
             it.increment(error)) {
            const bool is_folder = it->is_directory();
            std::error_code time_error;
            const auto written = it->last_write_time(time_error);
            items.push_back({it->path().filename().string(),
                is_folder ? 0 : it->file_size(),
                is_folder,
                whole_seconds ? smbclient_time_text(written) : std::to_string(written.time_since_epoch().count())});
        }
        if (error)
            return {std::nullopt, "That folder could not be read."};
        if (after_list)
            after_list(folder);
        return {std::move(items), {}};
    }

    core::Result<core::Done> fetch(const core::RemoteFolder& folder,
        const std::string& name,
        const std::filesystem::path& local_target,
        const core::TransferProgress& progress) override
    {
        ++fetches;
        if (auto failure = intercepted("fetch", name))
            return *failure;
        // As the server answers: a file kept from this user is denied, a missing one has vanished.
        if (denied && denied(path_of(folder) / name))
            return core::failed<core::Done>(denied_text, core::Failure::denied);
        std::error_code missing;
        if (!std::filesystem::exists(path_of(folder) / name, missing))
            return core::failed<core::Done>("That file or folder is no longer there.", core::Failure::vanished);
        // The first report comes once the first chunk came, with the rest still to come.
        bool told = false;
        const core::TransferProgress reported = [&](std::uint64_t bytes) {
            if (!told && while_fetched)
                while_fetched(name);
            told = true;
            if (progress)
                progress(bytes);
        };
        auto fetched = copy_file(path_of(folder) / name, local_target, control, reported);
        // Like a share that carries Unix modes: an execute bit arrives with the file.
        std::error_code ignored;
        if (fetched.ok())
            std::filesystem::permissions(local_target,
                std::filesystem::status(path_of(folder) / name, ignored).permissions(),
                ignored);
        if (fetched.ok() && after_fetch)
            after_fetch(name);
        return fetched;
    }

    core::Result<core::Done> put(const std::filesystem::path& local_source,
        const core::RemoteFolder& folder,
        const std::string& name,
        const core::TransferProgress& progress) override
    {
        ++puts;
        if (on_put)
            on_put(name);
        if (before_open)
            before_open(local_source.filename().string());
        // As every sending does: the file is opened once, a link at its name not followed, and that open file goes.
        const core::OpenLocalFile opened = core::OpenLocalFile::open(local_source);
        if (auto failure = intercepted("put", local_source.filename().string()))
            return *failure;
        if (opened.read() == core::LocalRead::Gone)
            return core::failed<core::Done>(core::local_file_gone_text, core::Failure::local_gone);
        if (opened.read() == core::LocalRead::Refused)
            return core::failed<core::Done>("That file could not be read.", core::Failure::refused);
        if (fail_puts) {
            // Like a server that gives up half-way: what arrived so far stays, under the name it was sent to.
            std::ifstream in(opened.shared_name(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(path_of(folder) / name, std::ios::binary) << bytes.substr(0, (bytes.size() + 1) / 2);
            return {std::nullopt, "That computer does not let you change this folder."};
        }
        // A stopped upload, like smbclient killed half-way, leaves what it wrote so far.
        auto sent = copy_file(opened.shared_name(), path_of(folder) / name, control, progress, true);
        if (sent.ok() && opened.changed())
            return core::failed<core::Done>(core::local_file_changed_text, core::Failure::changed);
        std::error_code size_error;
        if (sent.ok() && cut_short && cut_short(name))
            std::filesystem::resize_file(path_of(folder) / name, 1, size_error);
        // A name the server cannot keep is changed as the file is made, as by a rename.
        const std::string kept = sent.ok() && name_kept ? name_kept(name) : name;
        std::error_code error;
        if (kept != name)
            std::filesystem::rename(path_of(folder) / name, path_of(folder) / kept, error);
        return sent;
    }

    core::Result<core::Done> remove(const core::RemoteFolder& folder, const std::string& name, bool) override
    {
        if (auto failure = intercepted("remove", name))
            return *failure;
        if (on_remove)
            on_remove(name);
        if (fail_removes || (fail_remove && fail_remove(name)))
            return {std::nullopt, "That computer does not let you change this folder."};
        std::error_code error;
        if (std::filesystem::remove_all(path_of(folder) / name, error) == 0 || error)
            return core::failed<core::Done>("That file or folder is no longer there.", core::Failure::vanished);
        return {core::Done{}, {}};
    }

    core::Result<core::Done> remove_empty_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        std::error_code error;
        if (!std::filesystem::remove(path_of(folder) / name, error) || error)
            return {std::nullopt, "That folder is not empty."};
        return {core::Done{}, {}};
    }

    core::Result<core::Done> make_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        if (auto failure = intercepted("make_folder", name))
            return *failure;
        std::error_code error;
        if (!std::filesystem::create_directory(path_of(folder) / name, error))
            return {std::nullopt, "Something with that name is already there."};
        return {core::Done{}, {}};
    }

    core::Result<core::Done>
    rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        if (auto failure = intercepted("rename", to))
            return *failure;
        std::error_code error;
        if (std::filesystem::exists(path_of(folder) / to))
            return {std::nullopt, "Something with that name is already there."};
        const std::string kept = name_kept ? name_kept(to) : to;
        std::filesystem::rename(path_of(folder) / from, path_of(folder) / kept, error);
        if (error)
            return {std::nullopt, "It could not be renamed."};
        return {core::Done{}, {}};
    }

    std::vector<core::Result<core::Done>> rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        std::vector<core::Result<core::Done>> results;
        for (const auto& [from, to] : renames) {
            ++renames_out_of;
            if (auto failure = intercepted("rename", to)) {
                results.push_back(*failure);
                continue;
            }
            if (std::filesystem::exists(path_of(folder) / to)) {
                results.push_back({std::nullopt, "Something with that name is already there."});
                continue;
            }
            const std::string kept = name_kept ? name_kept(to) : to;
            std::error_code error;
            std::filesystem::rename(path_of(folder) / inside / from, path_of(folder) / kept, error);
            results.push_back(error ? core::Result<core::Done>{std::nullopt, "It could not be renamed."}
                                    : core::Result<core::Done>{core::Done{}, {}});
        }
        return results;
    }

    /// The control of the job these operations serve.
    core::JobControl control;
    int lists = 0;
    int fetches = 0;
    int puts = 0;
    /// Renames out of a folder into the one it is in (an upload's part folder).
    int renames_out_of = 0;
    bool fail_puts = false;
    bool fail_removes = false;
    /// Files and folders (their paths below the root) the server keeps from this user: reading them is denied.
    std::function<bool(const std::filesystem::path&)> denied;
    /// The words of a denied answer.
    static constexpr const char* denied_text =
        "That computer does not let you change this folder (it may be read-only, or your sign-in does not have the "
        "right).";
    /// Called with the name of each file fetched, once it has come down.
    std::function<void(const std::string&)> after_fetch;
    /// Called with the name of each file fetched once its first 64 KiB came, before the rest is read.
    std::function<void(const std::string&)> while_fetched;
    /// Lists times of last change as smbclient does: to the second, in its words ("Wed Dec 16 01:12:51 2026", in UTC
    /// as the program runs it). Otherwise the file system's own count, finer than a second.
    bool whole_seconds = false;
    /// Called with each folder listed, once its entries were read.
    std::function<void(const core::RemoteFolder&)> after_list;
    /// Called with the name of each upload as it starts.
    std::function<void(const std::string&)> on_put;
    /// Called with the local file name of each upload just before the file is opened.
    std::function<void(const std::string&)> before_open;
    /// Called with the name of each item to remove, before it is removed.
    std::function<void(const std::string&)> on_remove;
    /// True for the name of an item the server refuses to remove.
    std::function<bool(const std::string&)> fail_remove;
    /// True for the name of an upload that arrives cut short, yet is reported sent (as a file that shrank while it
    /// was read).
    std::function<bool(const std::string&)> cut_short;
    /// The name a file renamed or sent to `to` really takes, as a server that cannot keep every name gives it
    /// another.
    std::function<std::string(const std::string&)> name_kept;
    /// Asked before each "list" (with the folder's own name), "fetch" (the file's name), "put" (the local file's
    /// name), "remove", "make_folder" (the name made) and "rename" (the new name): a failure it gives is the
    /// operation's answer, and nothing is done.
    std::function<std::optional<core::Result<core::Done>>(const std::string& operation, const std::string& name)>
        intercept;

private:
    static std::string smbclient_time_text(std::filesystem::file_time_type written)
    {
        const std::time_t second = std::chrono::system_clock::to_time_t(
            std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written)));
        std::tm parts{};
        ::gmtime_r(&second, &parts);
        char text[64];
        return std::string(text, std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &parts));
    }

private:
    [[nodiscard]] std::optional<core::Result<core::Done>> intercepted(const std::string& operation,
        const std::string& name) const
    {
        return intercept ? intercept(operation, name) : std::nullopt;
    }

    /// In 64 KiB steps, telling the progress each time and holding still while the job is paused; a stop leaves
    /// nothing at the target unless `keep_partial`.
    static core::Result<core::Done> copy_file(const std::filesystem::path& from,
        const std::filesystem::path& to,
        const core::JobControl& control,
        const core::TransferProgress& progress,
        bool keep_partial = false)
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
            if (progress)
                progress(done);
            if (control.wait_while_paused()) {
                out.close();
                if (!keep_partial)
                    std::filesystem::remove(to);
                return core::cancelled_result<core::Done>();
            }
        }
        return {core::Done{}, {}};
    }

    std::filesystem::path m_root;
};

} // namespace test
