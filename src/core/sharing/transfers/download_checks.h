#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// A moment of this computer's steady clock.
using SteadyTime = std::chrono::steady_clock::time_point;

/// A file of another computer as a listing showed it: its bytes and the time of its last change there. What comes
/// down is checked against a listing made after it came, so a file written to on its way is told apart.
struct ListedFile {
    std::uint64_t size = 0;
    std::string modified;
    /// From when a fetch of the file is vouched for by a listing after it that shows it as it was (`settled_from`):
    /// smbclient tells times to the second, and a write in the second its listing showed leaves the same time. Long
    /// past for a time finer than a second.
    SteadyTime settled = {};
    friend bool operator==(const ListedFile&, const ListedFile&) = default;
};

/// The files of one folder of another computer by name, as one listing showed them.
using ListedFiles = std::map<std::string, ListedFile>;

/// The second a time of last change names when it names no finer time, as smbclient writes them ("Wed Dec 16
/// 01:12:51 2026", in UTC, which it is run in): seconds since 1970. None for any other text (a file system's own
/// count, finer than a second, or nothing). Pure.
[[nodiscard]] std::optional<std::int64_t> whole_second_of(std::string_view modified);

/// What a listing tells of the clock of the computer it lists: a listing shows a time only once its second has
/// begun there, so that computer's clock had reached its newest time (`newest`, a second as `whole_second_of`) by the
/// time its answer had come here (`answered`), and has gone on since as this computer's steady clock has. A time more
/// than `far_ahead` past this computer's clock counts for nothing: a file dated into the future tells nothing of that
/// computer's clock.
struct ListingClock {
    SteadyTime answered = {};
    std::optional<std::int64_t> newest;
};

/// How far ahead of this computer's clock a listed time may be and still tell of the other computer's clock.
inline constexpr std::chrono::minutes far_ahead{10};

/// The clock of a listing of `items` and of the folder's own times (`FolderListing::folder_times`) whose answer had
/// come at `answered`, when this computer's clock showed `this_computer_now`. Pure.
[[nodiscard]] ListingClock listing_clock_of(const std::vector<FolderItem>& items,
    const std::vector<std::string>& folder_times,
    SteadyTime answered,
    std::chrono::system_clock::time_point this_computer_now);

/// As `listing_clock_of`, for a listing whose answer came just now. Reads the clocks.
[[nodiscard]] ListingClock listing_clock_now(const std::vector<FolderItem>& items,
    const std::vector<std::string>& folder_times = {});

/// Of two listings of one computer, the one that tells its clock was further on: a folder of a tree listed a while
/// after another is told by the first too. Pure.
[[nodiscard]] ListingClock later_clock(const ListingClock& one, const ListingClock& other);

/// From when a fetch of a file last changed at `modified`, as a listing answered at `listed` showed it, begins after
/// that second is over on the computer that holds the file, by that computer's own clock as `clock` (of that listing
/// or one before it) tells it: at once where that clock was past the file's second already, else once it is, and a
/// second after `listed` at the latest, as the file's own time was shown then. A write while such a fetch runs gives
/// the file a later time, which a listing after it shows. Long past for a time finer than a second. Pure.
[[nodiscard]] SteadyTime settled_from(const ListingClock& clock, SteadyTime listed, std::string_view modified);

/// The files of a listing by name, its folders left out, each settled as `settled_from` tells by the listing's own
/// clock. Pure.
[[nodiscard]] ListedFiles listed_files_of(const std::vector<FolderItem>& items, const ListingClock& listing);

/// Which of the files that came down from `folder` changed on their way there: one listing of the folder made
/// after they came, each file's size and time of last change set beside what the listing before showed (`came`,
/// by name). A file that listing no longer shows did not change under the copy, which read it whole. Only a fetch
/// begun once the file was settled (`ListedFile::settled`) is vouched for so. One flag for each of `came`, in order,
/// or the sentence of the listing's failure. Blocking.
[[nodiscard]] Result<std::vector<bool>> changed_on_their_way(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::pair<std::string, ListedFile>>& came);

} // namespace core
