#include "core/sharing/transfers/file_bytes.h"

#include "core/sharing/transfers/file_copy.h"

#include <algorithm>
#include <memory>

#ifndef _WIN32
#include <cerrno>
#include <unistd.h>
#endif

namespace core
{

namespace
{

/// A buffer for the plain copy: as large as the file, within a chunk, so a small file costs a small buffer.
std::unique_ptr<char[]> copy_buffer_for(std::optional<std::uint64_t> size, std::size_t& length)
{
    constexpr std::size_t smallest = 64 * 1024;
    length = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::min<std::uint64_t>(size.value_or(copy_chunk_bytes), copy_chunk_bytes)),
        smallest,
        copy_chunk_bytes);
    return std::make_unique_for_overwrite<char[]>(length);
}

#ifndef _WIN32
/// A refusal of copy_file_range that means only that the system cannot copy between these two files itself
/// (another kind of file system, an old system): plain reads and writes still can.
bool system_copy_unavailable(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

bool write_whole_chunk(int descriptor, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

FileBytesEnd copy_through_buffer(const TransferContext& transfer, int from, int to, std::optional<std::uint64_t> size)
{
    std::size_t length = 0;
    const auto buffer = copy_buffer_for(size, length);
    for (;;) {
        if (transfer.wait_while_paused() || transfer.cancelled())
            return FileBytesEnd::Cancelled;
        const ssize_t got = ::read(from, buffer.get(), length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileBytesEnd::ReadFailed;
        if (got == 0)
            return FileBytesEnd::Whole;
        if (!write_whole_chunk(to, buffer.get(), static_cast<std::size_t>(got)))
            return FileBytesEnd::WriteFailed;
        transfer.add_done_bytes(static_cast<std::uint64_t>(got));
    }
}
#endif

} // namespace

FileBytesEnd
copy_file_bytes(const TransferContext& transfer, std::FILE* from, std::FILE* to, std::optional<std::uint64_t> size)
{
#ifndef _WIN32
    // Straight between the descriptors: neither file was read or written through its stdio buffer.
    const int in = ::fileno(from);
    const int out = ::fileno(to);
    bool started = false;
    for (;;) {
        if (transfer.wait_while_paused() || transfer.cancelled())
            return FileBytesEnd::Cancelled;
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, copy_chunk_bytes, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // Nothing at the very start may be a file whose size the system does not know (such as those of /proc),
        // which only reads tell, or a file the system cannot copy itself: plain reads and writes take it from there.
        if ((copied < 0 && !started && system_copy_unavailable(errno)) || (copied == 0 && !started))
            return copy_through_buffer(transfer, in, out, size);
        if (copied < 0)
            return errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EROFS || errno == EPERM
                ? FileBytesEnd::WriteFailed
                : FileBytesEnd::ReadFailed;
        if (copied == 0)
            return FileBytesEnd::Whole;
        started = true;
        transfer.add_done_bytes(static_cast<std::uint64_t>(copied));
    }
#else
    std::size_t length = 0;
    const auto buffer = copy_buffer_for(size, length);
    for (;;) {
        if (transfer.wait_while_paused() || transfer.cancelled())
            return FileBytesEnd::Cancelled;
        const std::size_t got = std::fread(buffer.get(), 1, length, from);
        if (got < length && std::ferror(from))
            return FileBytesEnd::ReadFailed;
        if (got == 0)
            return FileBytesEnd::Whole;
        if (std::fwrite(buffer.get(), 1, got, to) != got)
            return FileBytesEnd::WriteFailed;
        transfer.add_done_bytes(got);
        if (got < length)
            return FileBytesEnd::Whole;
    }
#endif
}

} // namespace core
