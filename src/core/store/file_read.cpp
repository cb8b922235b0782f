#include "core/store/file_read.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

Result<std::string> read_file_bytes(const std::filesystem::path& path, std::uintmax_t max_bytes)
{
#ifdef _WIN32
    std::FILE* file = ::_wfopen(path.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (!file)
        return {std::nullopt, std::error_code(errno, std::system_category()).message()};
    std::string content;
    std::error_code size_error;
    // Sized up front where the file tells its size, so a large file is not copied while it grows.
    if (const auto size = std::filesystem::file_size(path, size_error); !size_error && size <= max_bytes)
        content.reserve(static_cast<std::size_t>(size) + 1);
    char buffer[65536];
    for (;;) {
        const auto got = std::fread(buffer, 1, sizeof buffer, file);
        content.append(buffer, got);
        if (content.size() > max_bytes) {
            std::fclose(file);
            return {std::nullopt, "file is too large"};
        }
        if (got < sizeof buffer) {
            const bool failed = std::ferror(file) != 0;
            const int code = errno;
            std::fclose(file);
            if (failed)
                return {std::nullopt, std::error_code(code, std::system_category()).message()};
            return {std::move(content), {}};
        }
    }
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_read(std::move(other.m_read))
    , m_mapped(other.m_mapped)
    , m_mapped_size(other.m_mapped_size)
{
    other.m_mapped = nullptr;
    other.m_mapped_size = 0;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept
{
    if (this != &other) {
        release();
        m_read = std::move(other.m_read);
        m_mapped = other.m_mapped;
        m_mapped_size = other.m_mapped_size;
        other.m_mapped = nullptr;
        other.m_mapped_size = 0;
    }
    return *this;
}

FileBytes::~FileBytes()
{
    release();
}

void FileBytes::release()
{
#ifndef _WIN32
    if (m_mapped)
        ::munmap(const_cast<char*>(m_mapped), m_mapped_size);
#endif
    m_mapped = nullptr;
    m_mapped_size = 0;
}

std::string_view FileBytes::view() const
{
    if (m_mapped)
        return {m_mapped, m_mapped_size};
    return m_read;
}

Result<FileBytes> FileBytes::open(const std::filesystem::path& path, std::uintmax_t max_bytes)
{
    FileBytes bytes;
#ifndef _WIN32
    // Only regular files of some size are mapped; anything else (a folder, a pipe, an empty file) takes the
    // reading path, which gives the system's own words for what cannot be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {
        };
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
            && static_cast<std::uintmax_t>(info.st_size) <= max_bytes) {
            const auto size = static_cast<std::size_t>(info.st_size);
            void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (mapped != MAP_FAILED) {
                ::close(fd);
                bytes.m_mapped = static_cast<const char*>(mapped);
                bytes.m_mapped_size = size;
                return {std::move(bytes), {}};
            }
        }
        ::close(fd);
    }
#endif
    auto read = read_file_bytes(path, max_bytes);
    if (!read.value)
        return {std::nullopt, std::move(read.error)};
    bytes.m_read = std::move(*read.value);
    return {std::move(bytes), {}};
}

} // namespace core
