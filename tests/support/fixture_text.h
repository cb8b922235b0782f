#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test
{

/// The bytes of a file below tests/fixtures.
inline std::string fixture_text(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(ZORVIK_FIXTURES_DIR) / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace test
