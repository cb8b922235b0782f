#include "core/store/made_files.h"

#include "core/store/atomic_file.h"
#include "core/store/data_folder.h"
#include "core/text/text_lines.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sodium.h>
#include <string>
#include <system_error>

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::string_view made_files_name = "made-files";
// The record lists a handful of small files; what the program writes is far below these.
constexpr std::size_t record_read_limit = 1024 * 1024;
constexpr std::size_t made_file_read_limit = 16 * 1024 * 1024;

std::optional<std::string> whole_file(const fs::path& path, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || static_cast<std::size_t>(in.gcount()) > limit)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string content_digest(std::string_view content)
{
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(content.data()), content.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data(), digest.size() * 2);
}

// Path -> digest, as the record holds them; lines that are not "<64 hex> <absolute path>" are skipped.
std::map<std::string, std::string> read_made_files()
{
    std::map<std::string, std::string> made;
    const auto record = made_files_record();
    const auto text = record ? whole_file(*record, record_read_limit) : std::nullopt;
    if (!text)
        return made;
    for (const std::string_view line : text_lines(*text)) {
        constexpr std::size_t digest_size = crypto_hash_sha256_BYTES * 2;
        if (line.size() < digest_size + 2 || line[digest_size] != ' ' || line[digest_size + 1] != '/')
            continue;
        made[std::string(line.substr(digest_size + 1))] = std::string(line.substr(0, digest_size));
    }
    return made;
}

bool save_made_files(const std::map<std::string, std::string>& made)
{
    const auto record = made_files_record();
    if (!record || make_private_data_folder(record->parent_path()))
        return false;
    std::string text;
    for (const auto& [path, digest] : made)
        text += digest + " " + path + "\n";
    return !write_file_atomically(*record, text);
}

bool something_there(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::optional<fs::path> made_files_record()
{
    const auto folder = data_folder();
    if (!folder)
        return std::nullopt;
    return *folder / made_files_name;
}

bool note_made_file(const fs::path& file, std::string_view content)
{
    const std::string path = file.lexically_normal().string();
    // A line break would end the record's line early: such a file is never taken for the program's.
    if (!file.is_absolute() || path.find('\n') != std::string::npos || path.find('\r') != std::string::npos)
        return false;
    std::map<std::string, std::string> made = read_made_files();
    std::erase_if(made, [](const auto& line) {
        return !something_there(line.first);
    });
    made[path] = content_digest(content);
    return save_made_files(made);
}

void forget_made_files(const std::vector<fs::path>& files)
{
    std::map<std::string, std::string> made = read_made_files();
    std::size_t dropped = 0;
    for (const fs::path& file : files)
        dropped += made.erase(file.lexically_normal().string());
    if (dropped > 0)
        (void)save_made_files(made);
}

bool noted_as_made(const fs::path& file)
{
    return read_made_files().contains(file.lexically_normal().string());
}

bool made_and_unchanged(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        return false;
    const auto made = read_made_files();
    const auto found = made.find(file.lexically_normal().string());
    if (found == made.end())
        return false;
    const auto content = whole_file(file, made_file_read_limit);
    return content && content_digest(*content) == found->second;
}

bool free_for_the_program(const fs::path& file)
{
    return !something_there(file) || made_and_unchanged(file);
}

} // namespace core
