#pragma once

#include "core/common/result.h"
#include "core/sharing/file_stamps.h"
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

/// A file of another computer as a listing showed it: its bytes and the time of its last change there. What comes
/// down is checked against a listing made after it came, so a file written to on its way is told apart.
struct ListedFile {
    /// Its size and time of last change as the listing showed them (`FolderItem::stamp`).
    FileStamp stamp;
    /// From when a fetch of the file is vouched for by a listing after it that shows it as it was (`settled_from`):
    /// smbclient tells times to the second, and a write in the second its listing showed leaves the same time. Long
    /// past for a time finer than a second.
    SteadyTime settled = {};
};

/// The files of one folder of another computer by name, as one listing showed them.
using ListedFiles = std::map<std::string, ListedFile>;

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

/// `settled_from` of a file whose time of last change a listing showed as `modified` (`listed_write_time`). Pure.
[[nodiscard]] SteadyTime settled_from(const ListingClock& clock, SteadyTime listed, std::string_view modified);

/// The files of a listing by name, its folders left out, each settled as `settled_from` tells by the listing's own
/// clock. Pure.
[[nodiscard]] ListedFiles listed_files_of(const std::vector<FolderItem>& items, const ListingClock& listing);

/// Which of the files that came down from `folder` changed on their way there: one listing of the folder made
/// after they came, each file's stamp set beside what the listing before showed (`came`, by name,
/// `may_be_same_content`). A file that listing no longer shows did not change under the copy, which read it whole. Only
/// a fetch begun once the file was settled (`ListedFile::settled`) is vouched for so. One flag for each of `came`, in
/// order, or the sentence of the listing's failure. Blocking.
[[nodiscard]] Result<std::vector<bool>> changed_on_their_way(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::pair<std::string, ListedFile>>& came);

} // namespace core
