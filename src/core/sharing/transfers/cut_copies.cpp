#include "core/sharing/transfers/cut_copies.h"

#include <algorithm>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

bool local_copy_gone(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return true;
    return false;
}

CutWatch::CutWatch(std::vector<fs::path> copies)
    : m_copies(std::move(copies))
{
}

CutWatch::Verdict CutWatch::look(const std::vector<std::string>& clipboard_files)
{
    // With no copies there is nothing that could show a move.
    if (m_copies.empty() || m_looks >= most_looks)
        return Verdict::GiveUp;
    ++m_looks;
    const bool all_gone = std::all_of(m_copies.begin(), m_copies.end(), local_copy_gone);
    if (!all_gone) {
        m_removed_looks = 0;
        return m_looks >= most_looks ? Verdict::GiveUp : Verdict::Wait;
    }
    const bool offered = std::any_of(m_copies.begin(), m_copies.end(), [&clipboard_files](const fs::path& copy) {
        return std::find(clipboard_files.begin(), clipboard_files.end(), copy.string()) != clipboard_files.end();
    });
    if (!offered)
        return Verdict::Moved;
    if (++m_removed_looks >= removed_looks)
        return Verdict::GiveUp;
    return m_looks >= most_looks ? Verdict::GiveUp : Verdict::Wait;
}

} // namespace core
