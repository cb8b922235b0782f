#include "core/sharing/own_temporary_names.h"

#include "core/system/system_queries.h"
#include "core/text/hex_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

constexpr std::string_view own_start = ".zorvik-";
constexpr std::string_view part_end = ".part";
constexpr std::string_view download_start = ".zorvik-part-";
constexpr std::size_t download_random_length = 6;
constexpr std::size_t computer_tag_length = 8;

std::mt19937_64& random_source()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    return random;
}

/// Eight hex digits that tell this computer's parts from other computers' (this program's hash of the machine's
/// id); "00000000" when the id cannot be read.
const std::string& computer_tag()
{
    static const std::string tag = [] {
        const auto id = machine_guid();
        std::string hex;
        for (char c : id.value_or(std::string())) {
            if (std::isxdigit(static_cast<unsigned char>(c)))
                hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        hex.resize(computer_tag_length, '0');
        return hex;
    }();
    return tag;
}

bool is_hex_run(std::string_view text, std::size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

/// The part of an upload part name between ".zorvik-" and ".part", split at its dashes: tag, process id and random
/// digits; none for any other name.
struct UploadPartFields {
    std::string_view tag;
    long process_id = 0;
};

std::optional<UploadPartFields> upload_part_fields(std::string_view name)
{
    if (!name.starts_with(own_start) || !name.ends_with(part_end))
        return std::nullopt;
    std::string_view rest = name.substr(own_start.size(), name.size() - own_start.size() - part_end.size());
    if (rest.size() < computer_tag_length + 1 || rest[computer_tag_length] != '-')
        return std::nullopt;
    UploadPartFields fields{rest.substr(0, computer_tag_length), 0};
    if (!is_hex_run(fields.tag, computer_tag_length))
        return std::nullopt;
    rest.remove_prefix(computer_tag_length + 1);
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), fields.process_id);
    const std::string_view random = rest.substr(static_cast<std::size_t>(end - rest.data()));
    if (error != std::errc() || end == rest.data() || fields.process_id <= 0 || random.size() != random_hex_length + 1
        || random.front() != '-' || !is_hex_run(random.substr(1), random_hex_length))
        return std::nullopt;
    return fields;
}

} // namespace

std::string upload_part_name()
{
    return std::string(own_start) + computer_tag() + "-" + std::to_string(QCoreApplication::applicationPid()) + "-"
        + random_hex() + std::string(part_end);
}

std::string same_folder_probe_name()
{
    return upload_part_name();
}

std::optional<long> own_upload_part_process(std::string_view name)
{
    const auto fields = upload_part_fields(name);
    if (!fields || fields->tag != computer_tag())
        return std::nullopt;
    return fields->process_id;
}

std::string copy_part_name()
{
    return std::string(own_start) + random_hex() + std::string(part_end);
}

std::string download_part_name()
{
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string name(download_start);
    for (std::size_t i = 0; i < download_random_length; ++i)
        name += letters[pick(random_source())];
    return name;
}

namespace
{

enum class NewFile { Made, Taken, Failed };

/// Makes `path` as a new empty file (never a file or link already there), with the mode every copy tool gives a new
/// file: 0666 less the umask. The file keeps it when it takes its name, so what was pasted is as readable as its
/// folder lets it be.
NewFile make_new_file(const fs::path& path)
{
#ifndef _WIN32
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        ::close(descriptor);
        return NewFile::Made;
    }
    return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
#else
    // "x": never opens a file that is already there.
    if (std::FILE* file = std::fopen(path.string().c_str(), "wbx")) {
        std::fclose(file);
        return NewFile::Made;
    }
    return NewFile::Taken;
#endif
}

} // namespace

std::optional<fs::path> make_download_part_file(const fs::path& target)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path part = target.parent_path() / download_part_name();
        switch (make_new_file(part)) {
        case NewFile::Made:
            return part;
        case NewFile::Taken:
            break;
        case NewFile::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool make_new_download_file(const fs::path& target)
{
    return make_new_file(target) == NewFile::Made;
}

std::optional<fs::path> make_own_run_part_folder(const fs::path& destination)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path part = destination / upload_part_name();
#ifndef _WIN32
        // Closed to others from the start; a folder already there is never taken over, whoever made it.
        if (::mkdir(part.c_str(), 0700) == 0)
            return part;
        if (errno != EEXIST)
            return std::nullopt;
#else
        std::error_code error;
        if (fs::create_directory(part, error) && !error)
            return part;
#endif
    }
    return std::nullopt;
}

std::string own_run_part_prefix()
{
    return std::string(own_start) + computer_tag() + "-";
}

bool is_own_temporary_name(std::string_view name)
{
    if (name.size() == download_start.size() + download_random_length && name.starts_with(download_start))
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(download_start.size()), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        });
    if (name.size() == own_start.size() + random_hex_length + part_end.size() && name.starts_with(own_start)
        && name.ends_with(part_end))
        return is_hex_run(name.substr(own_start.size(), random_hex_length), random_hex_length);
    return upload_part_fields(name).has_value();
}

std::vector<FolderItem> without_own_temporary_names(std::vector<FolderItem> items)
{
    std::erase_if(items, [](const FolderItem& item) {
        return is_own_temporary_name(item.name);
    });
    return items;
}

} // namespace core
