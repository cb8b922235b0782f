#include "core/sharing/transfers/cut_copies.h"

#include "core/sharing/own_temporary_names.h"

#include <algorithm>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

/// A new folder of a fresh hidden name inside `parent`, open to its owner only, or an empty path.
fs::path make_hold_folder(const fs::path& parent)
{
    return make_own_run_part_folder(parent).value_or(fs::path());
}

/// The regular files at or below `copy`; false when the tree could not be read whole.
bool files_of(const fs::path& copy, std::vector<fs::path>& files)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(copy, error);
    if (error)
        return false;
    if (fs::is_regular_file(status)) {
        files.push_back(copy);
        return true;
    }
    if (!fs::is_directory(status))
        return false;
    fs::recursive_directory_iterator it(copy, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        if (it->is_regular_file(kind_error) && !it->is_symlink(kind_error))
            files.push_back(it->path());
    }
    return !error;
}

} // namespace

bool local_copy_gone(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return true;
    return false;
}

CopyHolds::CopyHolds(const std::vector<fs::path>& copies)
{
    m_copies.resize(copies.size());
    if (copies.empty())
        return;
    m_folder = make_hold_folder(copies.front().parent_path());
    if (m_folder.empty())
        return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        std::vector<fs::path> files;
        if (!files_of(copies[i], files))
            continue;
        std::vector<Held> held;
        for (const fs::path& file : files) {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(file, error);
            if (error)
                break;
            const fs::path hold = m_folder / std::to_string(next++);
            fs::create_hard_link(file, hold, error);
            if (error)
                break;
            held.push_back({hold, size});
        }
        if (held.size() == files.size())
            m_copies[i] = std::move(held);
    }
}

CopyHolds::CopyHolds(CopyHolds&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_copies(std::move(other.m_copies))
{
    other.m_folder.clear();
}

CopyHolds& CopyHolds::operator=(CopyHolds&& other) noexcept
{
    if (this != &other) {
        release();
        m_folder = std::move(other.m_folder);
        m_copies = std::move(other.m_copies);
        other.m_folder.clear();
    }
    return *this;
}

CopyHolds::~CopyHolds()
{
    release();
}

bool CopyHolds::moved_whole() const
{
    if (m_copies.empty())
        return false;
    return std::all_of(m_copies.begin(), m_copies.end(), [](const std::vector<Held>& files) {
        return !files.empty() && std::all_of(files.begin(), files.end(), [](const Held& held) {
            std::error_code error;
            const std::uintmax_t links = fs::hard_link_count(held.hold, error);
            if (error || links < 2)
                return false;
            const std::uintmax_t size = fs::file_size(held.hold, error);
            return !error && size == held.size;
        });
    });
}

void CopyHolds::release()
{
    if (m_folder.empty())
        return;
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
    m_folder.clear();
}

CutWatch::CutWatch(std::vector<fs::path> copies)
    : m_copies(std::move(copies))
    , m_holds(m_copies)
{
}

CutWatch::Verdict CutWatch::finish(Verdict verdict)
{
    if (verdict != Verdict::Wait)
        m_holds.release();
    return verdict;
}

void CutWatch::stop()
{
    m_holds.release();
}

CutWatch::Verdict CutWatch::look(const std::vector<std::string>& clipboard_files)
{
    // With no copies there is nothing that could show a move.
    if (m_copies.empty() || m_looks >= most_looks)
        return finish(Verdict::GiveUp);
    ++m_looks;
    const bool all_gone = std::all_of(m_copies.begin(), m_copies.end(), local_copy_gone);
    if (!all_gone) {
        m_removed_looks = 0;
        return finish(m_looks >= most_looks ? Verdict::GiveUp : Verdict::Wait);
    }
    const bool offered = std::any_of(m_copies.begin(), m_copies.end(), [&clipboard_files](const fs::path& copy) {
        return std::find(clipboard_files.begin(), clipboard_files.end(), copy.string()) != clipboard_files.end();
    });
    // A vanished copy is no proof of a move: only copies whose files live on elsewhere, whole, were moved.
    if (!offered)
        return finish(m_holds.moved_whole() ? Verdict::Moved : Verdict::Removed);
    if (++m_removed_looks >= removed_looks)
        return finish(Verdict::GiveUp);
    return finish(m_looks >= most_looks ? Verdict::GiveUp : Verdict::Wait);
}

} // namespace core
