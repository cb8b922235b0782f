#include "core/link/link_password.h"

#include "core/admin/password_rules.h"
#include "core/store/atomic_file.h"
#include "core/store/damaged_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"

#include <cstdint>
#include <filesystem>
#include <sodium.h>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
// The data-protection declarations build on the base Windows types, so <windows.h> comes first.
// clang-format off
#include <windows.h>
#include <wincrypt.h>
#include <dpapi.h>
// clang-format on
#endif

namespace core
{

namespace
{

// Version 1 holds the password as plain text; version 2 holds base64 of the Windows data-protection blob.
constexpr std::uint32_t plain_version = 1;
constexpr std::uint32_t protected_version = 2;

struct LinkFile {
    std::uint32_t version = 0;
    std::string password;
};

void read_link(RecordReader& reader, LinkFile& out)
{
    reader.number_u32("version", out.version, Need::Required);
    reader.text("password", out.password, Need::Required);
}

void write_link(PrettyWriter& writer, const LinkFile& in)
{
    writer.number_field("version", in.version);
    writer.text_field("password", in.password);
}

#ifdef _WIN32
std::optional<std::string> to_base64(const std::vector<std::uint8_t>& bytes)
{
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the encoder's terminating zero
    return text;
}

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(),
            bytes.size(),
            text.data(),
            text.size(),
            nullptr,
            &length,
            nullptr,
            sodium_base64_VARIANT_ORIGINAL)
        != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<LinkFile> protect(std::string_view password)
{
    DATA_BLOB in{static_cast<DWORD>(password.size()), reinterpret_cast<BYTE*>(const_cast<char*>(password.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    std::vector<std::uint8_t> blob(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return LinkFile{protected_version, *to_base64(blob)};
}

std::optional<std::string> unprotect(const LinkFile& file)
{
    if (file.version == plain_version)
        return file.password;
    if (file.version != protected_version)
        return std::nullopt;
    auto blob = from_base64(file.password);
    if (!blob)
        return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(blob->size()), blob->data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    std::string password(reinterpret_cast<const char*>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return password;
}
#else
// No per-user data protection here: the file itself is the protection, created owner-only (0600) and exclusively.
std::optional<LinkFile> protect(std::string_view password)
{
    return LinkFile{plain_version, std::string(password)};
}

std::optional<std::string> unprotect(const LinkFile& file)
{
    if (file.version != plain_version)
        return std::nullopt;
    return file.password;
}
#endif

} // namespace

std::filesystem::path link_file_path(const std::filesystem::path& folder)
{
    return folder / "link-password.json";
}

std::optional<std::string> check_link_password(std::string_view text)
{
    return check_new_password(text, 8, "link password");
}

std::optional<std::string> link_password_load(const std::filesystem::path& path)
{
    auto bytes = read_file_bytes(path);
    if (!bytes.value)
        return std::nullopt;
    auto read = read_record<LinkFile>(*bytes.value, read_link);
    sodium_memzero(bytes.value->data(), bytes.value->size());
    if (!read.value)
        return std::nullopt;
    auto password = unprotect(*read.value);
    if (!password || check_link_password(*password))
        return std::nullopt;
    return password;
}

std::optional<std::string> link_password_save(const std::filesystem::path& path, std::string_view password)
{
    if (auto broken = check_link_password(password))
        return broken;
    const auto file = protect(password);
    if (!file)
        return std::string("Could not save the link password.");
    // A file that is there but gives no password is kept as ".bad" before it is replaced; when it cannot be moved
    // aside it is not replaced at all. Anything else in its place (a folder) stays, and the write fails.
    std::error_code status_error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, status_error))) {
        auto old = link_password_load(path);
        const bool usable = old.has_value();
        if (old)
            sodium_memzero(old->data(), old->size());
        if (!usable && !move_damaged_aside(path))
            return std::string("Could not save the link password.");
    }
    auto text = write_record(*file, write_link);
    const auto error = write_file_atomically(path, text, FileAccess::OwnerOnly);
    sodium_memzero(text.data(), text.size());
    if (error)
        return std::string("Could not save the link password.");
    return std::nullopt;
}

std::optional<std::string> remove_link_password_file(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    // A file left behind would bring the password back at the next start.
    if (error && error != std::errc::no_such_file_or_directory)
        return std::string(link_password_not_removed_text);
    return std::nullopt;
}

} // namespace core
