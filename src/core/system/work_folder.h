#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace core
{

/// A folder of this run's own inside the shared temporary folder: a fresh name nobody could guess or take first,
/// readable by this user only (0700), removed with everything in it when the object goes. Move-only.
class WorkFolder
{
public:
    /// Makes one named "zorvik-" and random characters; none when the system refuses. Blocking; thread-safe.
    [[nodiscard]] static std::optional<WorkFolder> make();

    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    [[nodiscard]] const std::filesystem::path& path() const
    {
        return m_path;
    }

private:
    explicit WorkFolder(std::filesystem::path path);

    std::filesystem::path m_path;
};

/// The text of a regular file, without following a link put in its place; at most `limit` bytes. Empty when there
/// is no such file or it cannot be read. Blocking.
[[nodiscard]] std::string read_regular_file_no_follow(const std::filesystem::path& path, std::size_t limit);

} // namespace core
