#pragma once

#include "core/common/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace core
{

/// The whole content of a file, or the system's description of why it could not be read (a folder, no right).
/// Reading stops with "file is too large" past `max_bytes`. Blocking; thread-safe.
[[nodiscard]] Result<std::string> read_file_bytes(const std::filesystem::path& path,
    std::uintmax_t max_bytes = UINTMAX_MAX);

/// The bytes of a whole file, mapped into memory where the system allows (a large file is then neither copied nor
/// faulted in page by page), else read. Move-only.
class FileBytes
{
public:
    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    /// The file's bytes; valid while this object lives.
    [[nodiscard]] std::string_view view() const;

    /// Opens `path` as read_file_bytes does, with the same errors and limit. Blocking; thread-safe.
    [[nodiscard]] static Result<FileBytes> open(const std::filesystem::path& path, std::uintmax_t max_bytes);

private:
    void release();

    std::string m_read;
    const char* m_mapped = nullptr;
    std::size_t m_mapped_size = 0;
};

} // namespace core
