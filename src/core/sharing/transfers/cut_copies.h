#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace core
{

/// The local copy is certainly gone: the file system answers "not found". Any other failure of the look-up
/// counts as still there, so a passing fault never looks like a finished move. Reads the file system.
[[nodiscard]] bool local_copy_gone(const std::filesystem::path& path);

/// Follows the local copies of a Cut that another program may paste, one look each second, and tells when the
/// originals may go: only when every copy is gone and the system clipboard no longer offers any of them (the
/// program that pasted them moved them and took the cut). Copies that vanish while the clipboard still offers
/// them were removed by something else: the originals then stay for good.
class CutWatch
{
public:
    enum class Verdict { Wait, Moved, GiveUp };

    /// Looks this often before giving up.
    static constexpr std::size_t most_looks = 900;
    /// Looks in a row that find every copy gone yet still offered before the watch decides they were removed.
    static constexpr std::size_t removed_looks = 2;

    explicit CutWatch(std::vector<std::filesystem::path> copies);

    /// One look, with the system clipboard's file list as read on the UI thread. Reads the file system.
    [[nodiscard]] Verdict look(const std::vector<std::string>& clipboard_files);

private:
    std::vector<std::filesystem::path> m_copies;
    std::size_t m_looks = 0;
    std::size_t m_removed_looks = 0;
};

} // namespace core
