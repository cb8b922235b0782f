#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace core
{

/// The local copy is certainly gone: the file system answers "not found". Any other failure of the look-up
/// counts as still there, so a passing fault never looks like a finished move. Reads the file system.
[[nodiscard]] bool local_copy_gone(const std::filesystem::path& path);

/// A second name (a hard link) in a hidden folder beside the copies for every file of a Cut's local copies, with
/// each file's size. A copy moved away by a rename keeps its files, so each still has a name elsewhere and its
/// size; a copy that was deleted, or copied elsewhere and then deleted, leaves only these names. The hidden folder
/// carries one of this program's own temporary names (`make_own_run_part_folder`), so no listing shows it and one
/// a stopped run left is swept; it goes with the object. Move-only.
class CopyHolds
{
public:
    /// Holds every regular file at or below each copy; a copy whose files cannot all be held has no hold.
    /// Blocking.
    explicit CopyHolds(const std::vector<std::filesystem::path>& copies);
    CopyHolds(CopyHolds&& other) noexcept;
    CopyHolds& operator=(CopyHolds&& other) noexcept;
    CopyHolds(const CopyHolds&) = delete;
    CopyHolds& operator=(const CopyHolds&) = delete;
    ~CopyHolds();

    /// Every copy was moved away whole: each had files to hold, and every one of them still has another name
    /// and its size. Reads the file system.
    [[nodiscard]] bool moved_whole() const;

    /// Removes the hidden folder now.
    void release();

private:
    struct Held {
        std::filesystem::path hold;
        std::uintmax_t size = 0;
    };
    std::filesystem::path m_folder;
    /// The held files of each copy; empty for a copy that could not be held.
    std::vector<std::vector<Held>> m_copies;
};

/// Follows the local copies of a Cut that another program may paste, one look each second, and tells when the
/// originals may go: only when every copy is gone, the system clipboard no longer offers any of them (the program
/// that pasted them moved them and took the cut), and the copies were moved away whole rather than deleted.
/// Copies that vanish while the clipboard still offers them were removed by something else: the originals then
/// stay for good.
class CutWatch
{
public:
    /// `Removed`: the copies are gone but were not moved away whole; the originals stay.
    enum class Verdict { Wait, Moved, Removed, GiveUp };

    /// Looks this often before giving up.
    static constexpr std::size_t most_looks = 900;
    /// Looks in a row that find every copy gone yet still offered before the watch decides they were removed.
    static constexpr std::size_t removed_looks = 2;

    /// Holds the copies' files at once (CopyHolds). Blocking.
    explicit CutWatch(std::vector<std::filesystem::path> copies);

    /// One look, with the system clipboard's file list as read on the UI thread. Reads the file system.
    [[nodiscard]] Verdict look(const std::vector<std::string>& clipboard_files);

    /// Ends the watch without a verdict (the Cut was pasted, or another took its place): the second names go, so
    /// copies removed since free their room. Reads the file system.
    void stop();

private:
    [[nodiscard]] Verdict finish(Verdict verdict);

    std::vector<std::filesystem::path> m_copies;
    CopyHolds m_holds;
    std::size_t m_looks = 0;
    std::size_t m_removed_looks = 0;
};

} // namespace core
