#include "core/sharing/transfers/file_copy.h"

#include "core/common/result.h"
#include "core/sharing/local_reads.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/transfers/file_bytes.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/local_folder.h"
#include "core/system/disk_sync.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* unwritable_file =
    "A file could not be copied. There may be no room, or you may not be allowed to add to this folder.";

struct FileCloser {
    void operator()(std::FILE* file) const
    {
        std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// The file a copy writes before it takes its target's name: unnamed where the file system makes such files (the
/// temporary path empty), else under a temporary name beside the target.
struct CopyOut {
    File file;
    fs::path temporary;
};

/// A new file beside `target` under a name nobody holds (made new, never one already there), with the mode of the
/// source (`mode`) less the umask, as copy tools make a copy: the same readers as the file it copies, within what
/// the user lets new files have.
std::optional<CopyOut> open_temporary_beside(const fs::path& target, unsigned mode)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = target.parent_path() / copy_part_name();
#ifndef _WIN32
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<int>(mode));
        if (descriptor >= 0) {
            if (std::FILE* file = ::fdopen(descriptor, "wb"))
                return CopyOut{File(file), std::move(candidate)};
            ::close(descriptor);
            std::error_code ignored;
            fs::remove(candidate, ignored);
            return std::nullopt;
        }
#else
        (void)mode;
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx"))
            return CopyOut{File(file), std::move(candidate)};
#endif
        std::error_code error;
        if (!fs::exists(candidate, error))
            return std::nullopt;
    }
    return std::nullopt;
}

std::atomic<bool>& unnamed_files_refused()
{
    static std::atomic<bool> refused = false;
    return refused;
}

#ifndef _WIN32
/// Whether an unnamed file can be given a name: through its entry in /proc/self/fd, the one way that needs no
/// privilege.
bool unnamed_files_can_be_named()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

std::string open_file_entry(std::FILE* file)
{
    return "/proc/self/fd/" + std::to_string(::fileno(file));
}

/// Gives the unnamed file `file` the name `name`; errno tells why not, EEXIST when an entry holds it.
bool link_unnamed(std::FILE* file, const fs::path& name)
{
    return ::linkat(AT_FDCWD, open_file_entry(file).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

/// The file a copy to `target` writes, with the mode `mode` less the umask: a new file with no name in the folder
/// of `target`, so a stop leaves nothing behind and the whole file takes its name in one step; under a temporary
/// name where the file system cannot make one.
std::optional<CopyOut> open_copy_out(const fs::path& target, unsigned mode)
{
#ifndef _WIN32
    if (unnamed_files_can_be_named()) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        const int descriptor = unnamed_files_refused().load(std::memory_order_relaxed)
            ? -1
            : ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<int>(mode));
        if (descriptor >= 0) {
            if (std::FILE* file = ::fdopen(descriptor, "wb"))
                return CopyOut{File(file), {}};
            ::close(descriptor);
            return std::nullopt;
        }
        // Any refusal (a file system that makes no unnamed files, a folder that cannot be added to) is answered
        // by the temporary name, which tells whether the folder takes a new file at all.
    }
#endif
    return open_temporary_beside(target, mode);
}

/// Closes the whole copy `out` and gives it the name `target`: a name nothing holds at once; one that an entry holds
/// as a temporary file does (`rename_whole_file`), on the disk before it replaces the old one. False, with nothing
/// of the copy left, when it cannot be closed or named.
bool close_and_name_copy(CopyOut out, const fs::path& target)
{
    std::error_code ignored;
#ifndef _WIN32
    if (out.temporary.empty()) {
        // An unnamed file is gone once closed: it is named first.
        if (link_unnamed(out.file.get(), target)) {
            if (std::fclose(out.file.release()) == 0)
                return true;
            fs::remove(target, ignored);
            return false;
        }
        if (errno != EEXIST)
            return false;
        // The file replaces another: it takes a temporary name, to be synced and renamed over the old one.
        for (int attempt = 0; attempt < 16 && out.temporary.empty(); ++attempt) {
            fs::path candidate = target.parent_path() / copy_part_name();
            if (link_unnamed(out.file.get(), candidate))
                out.temporary = std::move(candidate);
            else if (errno != EEXIST)
                return false;
        }
        if (out.temporary.empty())
            return false;
    }
#endif
    if (std::fclose(out.file.release()) != 0 || rename_whole_file(out.temporary, target)) {
        fs::remove(out.temporary, ignored);
        return false;
    }
    return true;
}

CopyStep copy_open_folder(const TransferContext& transfer,
    LocalFolder source,
    const fs::path& destination,
    const std::string& shown);

/// The permission bits of an open local folder, or none where they cannot be told (no descriptor, as on Windows).
std::optional<unsigned> folder_mode(const LocalFolder& folder)
{
#ifndef _WIN32
    struct stat info {
    };
    if (folder.descriptor() >= 0 && ::fstat(folder.descriptor(), &info) == 0)
        return static_cast<unsigned>(info.st_mode & 0777);
#else
    (void)folder;
#endif
    return std::nullopt;
}

/// Makes the folder a copy writes into: with the source's mode `mode` less the umask, as copy tools make a copied
/// folder (so a folder kept to its owner stays so), its owner's bits added until `finish_copy_folder_mode`; with
/// 0777 less the umask where the source's mode is not known. True when the folder was made here, false when it was
/// there already (it keeps its mode) or could not be made (`error`).
bool make_copy_folder(const fs::path& destination, std::optional<unsigned> mode, std::error_code& error)
{
#ifndef _WIN32
    if (mode) {
        if (!fs::create_directories(destination.parent_path(), error) && error)
            return false;
        if (::mkdir(destination.c_str(), static_cast<mode_t>((*mode & 0777) | S_IRWXU)) == 0)
            return true;
        if (errno != EEXIST)
            error = std::error_code(errno, std::generic_category());
        return false;
    }
#else
    (void)mode;
#endif
    return fs::create_directories(destination, error);
}

/// Takes away the owner's bits a folder made by `make_copy_folder` had only for its copy's sake.
void finish_copy_folder_mode(const fs::path& destination, unsigned mode)
{
#ifndef _WIN32
    if ((mode & S_IRWXU) == S_IRWXU)
        return;
    // Through the folder itself, so a link put at its name meanwhile changes nothing elsewhere.
    const int folder = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat info {
    };
    if (::fstat(folder, &info) == 0)
        (void)::fchmod(folder, (info.st_mode & 07777) & ~(S_IRWXU & ~static_cast<mode_t>(mode)));
    ::close(folder);
#else
    (void)destination;
    (void)mode;
#endif
}

CopyStep copy_file_whole(const TransferContext& transfer,
    const LocalItem& source,
    const fs::path& destination,
    const std::string& shown)
{
    // Opened as every sending opens a file (`OpenLocalFile`): the open file itself, looked at once, must be a plain
    // file, whatever a look at its name told before. A link put there is passed over, as links are, never followed.
    OpenLocalFile in = source.open_file();
    if (in.is_link())
        return step_done();
    // A folder now is copied as the one that was opened.
    if (in.is_folder())
        return copy_open_folder(transfer, source.folder_found(in), destination, shown);
    if (in.read() != LocalRead::Readable)
        return local_source_refused(shown, in.read());
    auto out = open_copy_out(destination, in.mode());
    if (!out)
        return failed<Done>(unwritable_file);
    const auto give_up = [&out](CopyStep failure) {
        out->file.reset();
        if (!out->temporary.empty()) {
            std::error_code ignored;
            fs::remove(out->temporary, ignored);
        }
        return failure;
    };
    switch (copy_file_bytes(transfer, in.file(), out->file.get(), in.state().size)) {
    case FileBytesEnd::Whole:
        // A source written to meanwhile gave a copy of no one moment of it.
        if (in.changed())
            return give_up(changed_while_copied(shown));
        break;
    case FileBytesEnd::Cancelled:
        return give_up(cancelled_result<Done>());
    case FileBytesEnd::ReadFailed:
        return give_up(local_source_refused(shown, LocalRead::Refused));
    case FileBytesEnd::WriteFailed:
        return give_up(failed<Done>(unwritable_file));
    }
    // A new name is taken at once; a file that replaces another reaches the disk before it takes its name.
    if (!close_and_name_copy(std::move(*out), destination))
        return failed<Done>(unwritable_file);
    return step_done();
}

/// Copies the folder at `source`, opened once and walked by what it holds: a link there now is passed over, as
/// links are, and anything else that is no folder is copied as a file is.
CopyStep copy_folder(const TransferContext& transfer,
    const LocalItem& source,
    const fs::path& destination,
    const std::string& shown)
{
    LocalFolder folder = LocalFolder::open(source.inside, source.name);
    switch (folder.found()) {
    case LocalFolderFound::Folder:
        return copy_open_folder(transfer, std::move(folder), destination, shown);
    case LocalFolderFound::Link:
        return step_done();
    case LocalFolderFound::NotAFolder:
        return copy_file_whole(transfer, source, destination, shown);
    case LocalFolderFound::Gone:
        return local_source_refused(shown, LocalRead::Gone);
    case LocalFolderFound::Refused:
        break;
    }
    return local_source_refused(shown, LocalRead::Refused);
}

CopyStep copy_entry(const TransferContext& transfer,
    const LocalItem& source,
    fs::file_type type,
    const fs::path& destination,
    const std::string& shown)
{
    switch (type) {
    case fs::file_type::not_found:
        return local_source_refused(shown, LocalRead::Gone);
    case fs::file_type::symlink:
        return step_done();
    case fs::file_type::regular:
        return copy_file_whole(transfer, source, destination, shown);
    case fs::file_type::directory:
        return copy_folder(transfer, source, destination, shown);
    case fs::file_type::none:
        // A kind the look could not tell: the opening tells it.
        return copy_file_whole(transfer, source, destination, shown);
    default:
        // A pipe or device would block or never end: it is not copied, and so the item cannot go whole.
        return local_source_refused(shown, LocalRead::Refused);
    }
}

CopyStep copy_open_folder(const TransferContext& transfer,
    LocalFolder source,
    const fs::path& destination,
    const std::string& shown)
{
    std::error_code error;
    const std::optional<unsigned> mode = folder_mode(source);
    const bool made = make_copy_folder(destination, mode, error);
    if (error || !fs::is_directory(destination, error))
        return failed<Done>("A folder could not be created here. You may not be allowed to add to it.");
    // Nothing of a refused item stays: a folder made for it goes again, with the files copied into it.
    const auto unless_refused = [made, &destination](CopyStep step) {
        if (made && refuses_item_only(step)) {
            std::error_code ignored;
            fs::remove_all(destination, ignored);
        }
        return step;
    };
    // A folder made for the copy takes its source's mode once it holds its copies: until then its owner may write
    // into it, as into a folder copied from one its owner may only read.
    const auto with_mode = [made, &destination, mode](CopyStep step) {
        if (made && mode)
            finish_copy_folder_mode(destination, *mode);
        return step;
    };
    // Each entry is opened inside the open folder, by the kind its listing gave, so a file is not looked at before
    // it is opened.
    while (const std::optional<LocalFolderEntry> entry = source.next(error)) {
        if (CopyStep step = copy_entry(transfer,
                {&source, entry->name},
                entry->type,
                destination / entry->name,
                shown_inside(shown, entry->name));
            !step.ok())
            return with_mode(unless_refused(std::move(step)));
    }
    // An entry that could not be listed is not copied, so the copy is not whole: a move must not go on.
    if (error)
        return with_mode(unless_refused(local_source_refused(shown, local_read_failure(error))));
    return with_mode(step_done());
}

} // namespace

CopyStep copy_local_entry(const TransferContext& transfer,
    const fs::path& source,
    fs::file_type type,
    const fs::path& destination,
    const std::string& shown)
{
    if (type == fs::file_type::none)
        return copy_path_recursive(transfer, source, destination, shown);
    return copy_entry(transfer, {nullptr, source}, type, destination, shown);
}

CopyStep copy_path_recursive(const TransferContext& transfer,
    const fs::path& source,
    const fs::path& destination,
    const std::string& shown)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    if (error || !fs::exists(status))
        return local_source_refused(shown, error ? local_read_failure(error) : LocalRead::Gone);
    // A kind the look could not tell is no file a copy can read.
    const fs::file_type type = status.type() == fs::file_type::none ? fs::file_type::unknown : status.type();
    return copy_local_entry(transfer, source, type, destination, shown);
}

CopyStep move_fetched_entry(const TransferContext& transfer,
    const fs::path& source,
    fs::file_type type,
    const fs::path& destination,
    const std::string& shown)
{
    if (transfer.cancelled())
        return cancelled_result<Done>();
#if !defined(_WIN32) && defined(RENAME_NOREPLACE)
    std::error_code error;
    if (type == fs::file_type::regular) {
        const std::uintmax_t size = fs::file_size(source, error);
        if (!error && !rename_whole_file(source, destination)) {
            transfer.add_done_bytes(size);
            return step_done();
        }
    } else if (type == fs::file_type::directory) {
        const std::uint64_t bytes = folder_bytes(source);
        // A folder never takes a name anything holds, not even an empty folder's.
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
            transfer.add_done_bytes(bytes);
            return step_done();
        }
        if (errno == EEXIST && fs::is_directory(fs::symlink_status(destination, error)) && !error) {
            // Merged: each entry goes as it would on its own, read first, as the folder changes while they go.
            std::vector<std::pair<fs::path, fs::file_type>> entries;
            for (fs::directory_iterator it(source, error); !error && it != fs::directory_iterator();
                 it.increment(error)) {
                std::error_code kind_error;
                entries.emplace_back(it->path().filename(), it->symlink_status(kind_error).type());
            }
            if (!error) {
                for (const auto& [name, kind] : entries) {
                    if (CopyStep step = move_fetched_entry(transfer,
                            source / name,
                            kind,
                            destination / name,
                            shown_inside(shown, name.string()));
                        !step.ok())
                        return step;
                }
                // Empty now, unless a link stayed, as links are passed over.
                fs::remove(source, error);
                return step_done();
            }
        }
    }
#endif
    return copy_local_entry(transfer, source, type, destination, shown);
}

UnnamedCopyFilesRefused::UnnamedCopyFilesRefused()
{
    unnamed_files_refused().store(true);
}

UnnamedCopyFilesRefused::~UnnamedCopyFilesRefused()
{
    unnamed_files_refused().store(false);
}

bool path_is_inside(const fs::path& inner, const fs::path& outer)
{
    std::error_code error;
    const fs::path a = fs::weakly_canonical(fs::absolute(inner, error), error);
    const fs::path b = fs::weakly_canonical(fs::absolute(outer, error), error);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty() && std::next(bi) == b.end())
            break; // a trailing separator
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

} // namespace core
