#include "core/link_text.h"

#include "core/link_address.h"

#include <chrono>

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

namespace link_detail
{

namespace
{

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t sequence_length(unsigned char lead)
{
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    if (lead >= 0xe0)
        return lead <= 0xef ? 3 : 1;
    if (lead >= 0xc2)
        return 2;
    return 1;
}

} // namespace

std::string clean_text(std::string_view text)
{
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(sequence_length(lead), text.size() - i);
        const bool c0_or_del = lead < 0x20 || lead == 0x7f;
        const bool c1 = lead == 0xc2 && length == 2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (!c0_or_del && !c1)
            kept.append(text.substr(i, length));
        i += length;
    }
    const std::string_view trimmed = trim_unicode_space(kept);
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < trimmed.size() && count < 64; ++count) {
        const std::size_t length =
            std::min(sequence_length(static_cast<unsigned char>(trimmed[i])), trimmed.size() - i);
        out.append(trimmed.substr(i, length));
        i += length;
    }
    return out;
}

std::uint64_t now_secs()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

std::optional<std::string> known_kind(std::string_view text)
{
    const std::string_view trimmed = trim_unicode_space(text);
    for (const std::string_view kind : {"pc", "laptop", "server", "vm"}) {
        if (trimmed == kind)
            return std::string(kind);
    }
    return std::nullopt;
}

} // namespace link_detail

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
