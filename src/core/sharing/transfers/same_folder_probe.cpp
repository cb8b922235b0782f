#include "core/sharing/transfers/same_folder_probe.h"

#include "core/sharing/transfers/move_record.h"
#include "core/system/work_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::string probe_name()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    char name[48];
    std::snprintf(name, sizeof name, ".zorvik-probe-%016llx", static_cast<unsigned long long>(random()));
    return name;
}

bool names_equal_any_case(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

/// Makes the empty probe file; false when it could not be made.
bool make_probe(RemoteFileOps& remote, const CopyPlace& destination, const std::string& name)
{
    if (const auto* folder = std::get_if<fs::path>(&destination)) {
        // "x": never opens a file that is already there.
        std::FILE* file = std::fopen((*folder / name).string().c_str(), "wbx");
        if (!file)
            return false;
        return std::fclose(file) == 0;
    }
    const auto work = WorkFolder::make();
    if (!work)
        return false;
    const fs::path empty = work->path() / "probe";
    std::ofstream(empty, std::ios::binary).close();
    return remote.put(empty, std::get<RemoteFolder>(destination), name, {}).ok();
}

void remove_probe(RemoteFileOps& remote, const CopyPlace& destination, const std::string& name)
{
    if (const auto* folder = std::get_if<fs::path>(&destination)) {
        std::error_code ignored;
        fs::remove(*folder / name, ignored);
        return;
    }
    (void)remote.remove(std::get<RemoteFolder>(destination), name, false);
}

} // namespace

bool places_proven_different(RemoteFileOps& remote, const CopyPlace& source, const CopyPlace& destination)
{
    const std::string name = probe_name();
    if (!make_probe(remote, destination, name))
        return false;
    const auto entries = read_place_entries(remote, source);
    remove_probe(remote, destination, name);
    if (!entries.ok())
        return false;
    return std::none_of(entries.value->begin(), entries.value->end(), [&name](const FolderItem& entry) {
        return names_equal_any_case(entry.name, name);
    });
}

} // namespace core
