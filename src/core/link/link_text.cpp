#include "core/link/link_text.h"

namespace core
{

bool is_key_text(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string clean_peer_address(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c >= '!' && c <= '~' && out.size() < 64)
            out += c;
    }
    return out;
}

} // namespace core

#include <fstream>

namespace core
{

SmallFile read_small_file(const std::filesystem::path& path, std::uintmax_t limit)
{
    SmallFile file;
    const auto size = std::filesystem::file_size(path, file.error);
    if (file.error)
        return file;
    if (size > limit) {
        file.too_large = true;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = std::make_error_code(std::errc::permission_denied);
        return file;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        file.error = std::make_error_code(std::errc::io_error);
        return file;
    }
    file.bytes = std::move(bytes);
    return file;
}

} // namespace core
