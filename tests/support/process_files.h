#pragma once

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace test
{

/// The whole text of a process's file under /proc (its arguments, its state), or "" once the process has gone.
/// Reading such a file of a process that ends meanwhile fails with "No such process", which the standard file
/// buffer throws even where the stream was not asked to.
inline std::string read_process_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    try {
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

/// The processes whose environment holds `entry` ("NAME=value"): a stand-in and every process it started, which
/// inherit it.
inline std::vector<std::string> processes_with_variable(const std::string& entry)
{
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        // Processes only, not "self" and the like.
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = read_process_file(it->path() / "environ");
        for (std::size_t at = 0; at < environment.size();) {
            const std::size_t end_of = environment.find('\0', at);
            if (environment.compare(at, end_of == std::string::npos ? std::string::npos : end_of - at, entry) == 0) {
                found.push_back(name);
                break;
            }
            if (end_of == std::string::npos)
                break;
            at = end_of + 1;
        }
    }
    return found;
}

/// The smbclient processes (stand-ins too) this process started that still run: an ended one not yet waited for is
/// left out.
inline std::vector<long> running_own_smbclients()
{
    std::vector<long> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        std::istringstream stat(read_process_file(it->path() / "stat"));
        std::string id, name, state;
        long parent = 0;
        if (stat >> id >> name >> state >> parent && parent == ::getpid() && name == "(smbclient)" && state != "Z")
            found.push_back(std::stol(id));
    }
    return found;
}

} // namespace test
