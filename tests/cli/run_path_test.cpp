#include "support/bench_skip.h"
#include "support/program_run.h"

#include <QStandardPaths>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

// Executables and shared libraries (ELF types 2 and 3); object files have no dynamic section.
bool is_linked_elf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char header[18] = {};
    if (!in.read(header, sizeof header))
        return false;
    constexpr char elf_magic[] = {0x7f, 'E', 'L', 'F'};
    if (std::memcmp(header, elf_magic, sizeof elf_magic) != 0)
        return false;
    const int type = static_cast<unsigned char>(header[16]) | (static_cast<unsigned char>(header[17]) << 8);
    return type == 2 || type == 3;
}

// The library search paths in `readelf -d` output: the text between the brackets of each RPATH and RUNPATH line.
std::vector<std::string> search_paths(const std::string& dynamic_section)
{
    std::vector<std::string> paths;
    std::istringstream lines(dynamic_section);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(RPATH)") == std::string::npos && line.find("(RUNPATH)") == std::string::npos)
            continue;
        const auto open = line.find('[');
        const auto close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && close > open)
            paths.push_back(line.substr(open + 1, close - open - 1));
    }
    return paths;
}

// An empty entry (a leading, trailing or doubled ':') means the working folder: a library put there would be
// loaded in place of the real one.
bool has_empty_entry(const std::string& path)
{
    return path.empty() || path.front() == ':' || path.back() == ':' || path.find("::") != std::string::npos;
}

TEST(BuiltBinaries, NoLibrarySearchPathHasAnEmptyEntry)
{
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        SKIP_OR_FAIL_BENCH() << "readelf (binutils) is not installed";
    const fs::path program = fs::weakly_canonical(test::program_path());
    bool program_seen = false;
    int checked = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(ZORVIK_BUILD_DIR, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error)
            break;
        if (!it->is_regular_file(error) || !is_linked_elf(it->path()))
            continue;
        SCOPED_TRACE(it->path().string());
        const auto result = test::run_program(readelf.toStdString(), {"-d", it->path().string()});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        for (const std::string& path : search_paths(result.out))
            EXPECT_FALSE(has_empty_entry(path)) << "search path [" << path << "]";
        ++checked;
        program_seen = program_seen || fs::weakly_canonical(it->path()) == program;
    }
    EXPECT_FALSE(error) << error.message();
    EXPECT_TRUE(program_seen) << "the program itself was not among the " << checked << " binaries";
}

} // namespace
