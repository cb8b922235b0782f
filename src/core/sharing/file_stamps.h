#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core
{

/// How finely a time of last write tells when a file was written.
enum class WritePrecision : std::uint8_t {
    /// To the file system's own tick (a nanosecond, or near it): a write moves it.
    Fine,
    /// To the second, as smbclient lists times: a write in the second already shown leaves it as it was.
    WholeSeconds,
};

/// When a file was last written, as finely as whoever tells it does.
struct WriteTime {
    /// Nanoseconds since an epoch of the clock that told it; whole seconds hold no part of a second.
    std::int64_t nanoseconds = 0;
    WritePrecision precision = WritePrecision::Fine;
    friend bool operator==(const WriteTime&, const WriteTime&) = default;
};

/// Which file of this computer a look found, whatever name it goes by.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// What can be told of a file's content without reading it: its size, when it was last written, and which file it is
/// where that is known. Two stamps of one name are set side by side by `may_be_same_content`.
struct FileStamp {
    std::uint64_t size = 0;
    /// None when it could not be told.
    std::optional<WriteTime> written;
    /// Known for a file of this computer looked at by the system; none for a listing's.
    std::optional<FileIdentity> identity;
};

/// Whether `before` and `now`, two stamps of what one name held, may be of the same content: the same size and the
/// same time of last write (none on both sides counts as the same), and the same file where both tell which. A time
/// in whole seconds cannot vouch for a write in its own second: only a read begun once that second was over is
/// vouched for by equal stamps (`settled_from`). Pure.
[[nodiscard]] bool may_be_same_content(const FileStamp& before, const FileStamp& now);

/// The time of last write a listing's text tells (`FolderItem::modified`): to the second in smbclient's words, finer
/// as a file system's own count (`whole_second_of`); none for any other text. Pure.
[[nodiscard]] std::optional<WriteTime> listed_write_time(std::string_view modified);

/// The second a time of last change names when it names no finer time, as smbclient writes them ("Wed Dec 16
/// 01:12:51 2026", in UTC, which it is run in): seconds since 1970. None for any other text (a file system's own
/// count, finer than a second, or nothing). Pure.
[[nodiscard]] std::optional<std::int64_t> whole_second_of(std::string_view modified);

/// A moment of this computer's steady clock.
using SteadyTime = std::chrono::steady_clock::time_point;

/// What a listing tells of the clock of the computer it lists: a listing shows a time only once its second has
/// begun there, so that computer's clock had reached its newest time (`newest`, a second as `whole_second_of`) by the
/// time its answer had come here (`answered`), and has gone on since as this computer's steady clock has. A time more
/// than `far_ahead` past this computer's clock counts for nothing: a file dated into the future tells nothing of that
/// computer's clock.
struct ListingClock {
    SteadyTime answered = {};
    std::optional<std::int64_t> newest;
};

/// From when a read of a file last changed at `written`, as a listing answered at `listed` showed it, is vouched for
/// by a stamp after it that `may_be_same_content` as that one: a time in whole seconds only once that second is over
/// on the computer that holds the file, by that computer's own clock as `clock` (of that listing or one before it)
/// tells it: at once where that clock was past the file's second already, else once it is, and a second after
/// `listed` at the latest, as the file's own time was shown then. A write while such a read runs gives the file a
/// later time. Long past for a finer time. Pure.
[[nodiscard]] SteadyTime
settled_from(const ListingClock& clock, SteadyTime listed, const std::optional<WriteTime>& written);

} // namespace core
