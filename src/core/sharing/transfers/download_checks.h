#pragma once

#include "core/common/result.h"
#include "core/sharing/remote_file_ops.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// A file of another computer as a listing showed it: its bytes and the time of its last change there. What comes
/// down is checked against a listing made after it came, so a file written to on its way is told apart.
struct ListedFile {
    std::uint64_t size = 0;
    std::string modified;
    friend bool operator==(const ListedFile&, const ListedFile&) = default;
};

/// The files of one folder of another computer by name, as one listing showed them.
using ListedFiles = std::map<std::string, ListedFile>;

/// The files of a listing by name, its folders left out. Pure.
[[nodiscard]] ListedFiles listed_files_of(const std::vector<FolderItem>& items);

/// Which of the files that came down from `folder` changed on their way there: one listing of the folder made
/// after they came, each file's size and time of last change set beside what the listing before showed (`came`,
/// by name). A file that listing no longer shows did not change under the copy, which read it whole. One flag for
/// each of `came`, in order, or the sentence of the listing's failure. Blocking.
[[nodiscard]] Result<std::vector<bool>> changed_on_their_way(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<std::pair<std::string, ListedFile>>& came);

} // namespace core
