// Stands in for the main program inside a setup program built for the tests: it records how it was started and
// what it is, then ends with a code of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const char* record = std::getenv("SETUP_PROBE_RECORD");
    if (!record)
        return 3;
    std::ofstream out(record, std::ios::binary);
    for (int i = 1; i < argc; ++i)
        out << "arg=" << argv[i] << "\n";
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    out << "path=" << self.string() << "\n";
    std::filesystem::copy_file(self,
        std::string(record) + ".exe",
        std::filesystem::copy_options::overwrite_existing,
        ec);
    return 7;
}
