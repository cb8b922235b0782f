#include "core/sharing/transfers/same_folder_probe.h"

#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/upload_parts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

bool names_equal_any_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

/// A folder of this computer reached as a share is, so the one sweep of left parts serves it too. Its files go at
/// once, with no wait a control would need to end.
FileSystemShareOps local_folder_ops(const fs::path& folder)
{
    return FileSystemShareOps(
        [folder](const std::string&, const std::string&) {
            return folder;
        },
        JobControl{});
}

const RemoteFolder local_folder_as_share{"", "here", {}, std::nullopt};

/// Makes the empty probe file; the sentence when it could not be made.
std::optional<std::string> make_probe(RemoteFileOps& remote, const CopyPlace& destination, const std::string& name)
{
    if (const auto* folder = std::get_if<fs::path>(&destination)) {
        // A probe a stopped run left here goes first; this one is removed again below.
        FileSystemShareOps here = local_folder_ops(*folder);
        (void)list_removing_left_parts(here, local_folder_as_share);
        // "x": never opens a file that is already there.
        std::FILE* file = std::fopen((*folder / name).string().c_str(), "wbx");
        if (!file || std::fclose(file) != 0)
            return std::string(cannot_save_here_text);
        return std::nullopt;
    }
    // In the user's cache, like every other step's files: the system's temporary folder may be a small memory
    // disk that is full.
    auto work = ShareWorkFolder::make();
    if (!work.ok())
        return std::move(work.error);
    const fs::path empty = work.value->path() / "probe";
    std::FILE* file = std::fopen(empty.string().c_str(), "wbx");
    if (!file || std::fclose(file) != 0)
        return std::string("A temporary folder could not be made.");
    auto sent = remote.put(empty, std::get<RemoteFolder>(destination), name, {});
    if (!sent.ok())
        return std::move(sent.error);
    return std::nullopt;
}

void remove_probe(RemoteFileOps& remote, const CopyPlace& destination, const std::string& name)
{
    if (const auto* folder = std::get_if<fs::path>(&destination)) {
        std::error_code ignored;
        fs::remove(*folder / name, ignored);
        return;
    }
    // One the server does not let go now goes once it answers again.
    (void)remove_part(remote, std::get<RemoteFolder>(destination), name, false);
}

/// The source's entries with this program's own names, which the plain listings leave out.
Result<std::vector<FolderItem>> entries_with_own_names(RemoteFileOps& remote, const CopyPlace& source)
{
    if (const auto* folder = std::get_if<RemoteFolder>(&source))
        return remote.list_with_own_parts(*folder);
    return read_place_entries(remote, source);
}

} // namespace

Result<bool> places_are_one_folder(RemoteFileOps& remote, const CopyPlace& source, const CopyPlace& destination)
{
    const std::string name = same_folder_probe_name();
    if (auto failure = make_probe(remote, destination, name)) {
        // Whatever of it a refused upload left there goes too; a file of this computer was never made.
        if (std::holds_alternative<RemoteFolder>(destination))
            remove_probe(remote, destination, name);
        return {std::nullopt, std::move(*failure)};
    }
    const auto entries = entries_with_own_names(remote, source);
    remove_probe(remote, destination, name);
    if (!entries.ok())
        return failed_like<bool>(entries);
    return {std::any_of(entries.value->begin(),
                entries.value->end(),
                [&name](const FolderItem& entry) {
                    return names_equal_any_case(entry.name, name);
                }),
        {}};
}

} // namespace core
