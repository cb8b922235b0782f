#include "core/file_read.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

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

} // namespace core
