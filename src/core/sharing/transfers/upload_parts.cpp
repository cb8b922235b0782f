#include "core/sharing/transfers/upload_parts.h"

#include "core/system/system_queries.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <random>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#endif

namespace core
{

namespace
{

constexpr std::string_view part_start = ".zorvik-";
constexpr std::string_view part_end = ".part";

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
        hex.resize(8, '0');
        return hex;
    }();
    return tag;
}

bool process_gone(long process_id)
{
#ifndef _WIN32
    return ::kill(static_cast<pid_t>(process_id), 0) != 0 && errno == ESRCH;
#else
    (void)process_id;
    return false;
#endif
}

} // namespace

std::string upload_part_name()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    char name[96];
    std::snprintf(name,
        sizeof name,
        ".zorvik-%s-%lld-%016llx.part",
        computer_tag().c_str(),
        static_cast<long long>(QCoreApplication::applicationPid()),
        static_cast<unsigned long long>(random()));
    return name;
}

std::optional<long> own_upload_part_process(std::string_view name)
{
    if (!name.starts_with(part_start) || !name.ends_with(part_end))
        return std::nullopt;
    std::string_view rest = name.substr(part_start.size(), name.size() - part_start.size() - part_end.size());
    const std::string& tag = computer_tag();
    if (!rest.starts_with(tag) || rest.size() < tag.size() + 1 || rest[tag.size()] != '-')
        return std::nullopt;
    rest.remove_prefix(tag.size() + 1);
    long process_id = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), process_id);
    const std::string_view random = rest.substr(static_cast<std::size_t>(end - rest.data()));
    if (error != std::errc() || process_id <= 0 || random.size() != 17 || random.front() != '-')
        return std::nullopt;
    return process_id;
}

void remove_stale_upload_parts(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& entries)
{
    const long own = static_cast<long>(QCoreApplication::applicationPid());
    for (const CopyItem& entry : entries) {
        const auto process_id = own_upload_part_process(entry.name);
        if (!process_id || *process_id == own || !process_gone(*process_id))
            continue;
        (void)remote.remove(folder, entry.name, entry.is_folder);
    }
}

} // namespace core
