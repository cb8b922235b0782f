#include "core/sharing/transfers/file_copy.h"

#include "core/common/result.h"
#include "core/sharing/local_reads.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/transfers/file_bytes.h"
#include "core/system/disk_sync.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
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

/// A new file beside `target` under a name nobody holds (made new, never one already there), with the mode of the
/// source (`mode`) less the umask, as copy tools make a copy: the same readers as the file it copies, within what
/// the user lets new files have.
std::optional<std::pair<File, fs::path>> open_temporary_beside(const fs::path& target, unsigned mode)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = target.parent_path() / copy_part_name();
#ifndef _WIN32
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<int>(mode));
        if (descriptor >= 0) {
            if (std::FILE* file = ::fdopen(descriptor, "wb"))
                return std::make_pair(File(file), std::move(candidate));
            ::close(descriptor);
            std::error_code ignored;
            fs::remove(candidate, ignored);
            return std::nullopt;
        }
#else
        (void)mode;
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx"))
            return std::make_pair(File(file), std::move(candidate));
#endif
        std::error_code error;
        if (!fs::exists(candidate, error))
            return std::nullopt;
    }
    return std::nullopt;
}

CopyStep copy_file_whole(const TransferContext& transfer,
    const fs::path& source,
    const fs::path& destination,
    const std::string& shown)
{
    File in(std::fopen(source.string().c_str(), "rb"));
    if (!in)
        return local_source_refused(shown, local_read_failure(std::error_code(errno, std::generic_category())));
    // One look at the open source gives its mode and size.
    const OpenFileFacts facts = open_file_facts(in.get());
    auto out = open_temporary_beside(destination, facts.mode);
    if (!out)
        return failed<Done>(unwritable_file);
    auto& [out_file, temporary] = *out;
    const auto give_up = [&file = out_file, &partial = temporary](CopyStep failure) {
        file.reset();
        std::error_code ignored;
        fs::remove(partial, ignored);
        return failure;
    };
    switch (copy_file_bytes(transfer, in.get(), out_file.get(), facts.size)) {
    case FileBytesEnd::Whole:
        // A source written to meanwhile gave a copy of no one moment of it.
        if (open_file_facts(in.get()) != facts)
            return give_up(changed_while_copied(shown));
        break;
    case FileBytesEnd::Cancelled:
        return give_up(cancelled_result<Done>());
    case FileBytesEnd::ReadFailed:
        return give_up(local_source_refused(shown, LocalRead::Refused));
    case FileBytesEnd::WriteFailed:
        return give_up(failed<Done>(unwritable_file));
    }
    if (std::fclose(out_file.release()) != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failed<Done>(unwritable_file);
    }
    // A new name is taken at once; a file that replaces another reaches the disk before it takes its name.
    if (rename_whole_file(temporary, destination)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failed<Done>(unwritable_file);
    }
    return step_done();
}

} // namespace

CopyStep copy_path_recursive(const TransferContext& transfer,
    const fs::path& source,
    const fs::path& destination,
    const std::string& shown)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(source, error);
    if (error || !fs::exists(status))
        return local_source_refused(shown, error ? local_read_failure(error) : LocalRead::Gone);
    if (fs::is_symlink(status))
        return step_done();
    if (fs::is_regular_file(status))
        return copy_file_whole(transfer, source, destination, shown);
    // A pipe or device would block or never end: it is not copied, and so the item cannot go whole.
    if (!fs::is_directory(status))
        return local_source_refused(shown, LocalRead::Refused);
    const bool made = fs::create_directories(destination, error);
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
    fs::directory_iterator it(source, error);
    if (error)
        return unless_refused(local_source_refused(shown, local_read_failure(error)));
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const fs::path name = it->path().filename();
        if (CopyStep step =
                copy_path_recursive(transfer, source / name, destination / name, shown_inside(shown, name.string()));
            !step.ok())
            return unless_refused(std::move(step));
    }
    // An entry that could not be listed is not copied, so the copy is not whole: a move must not go on.
    if (error)
        return unless_refused(local_source_refused(shown, local_read_failure(error)));
    return step_done();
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
