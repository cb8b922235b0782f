#pragma once

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>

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

} // namespace test
