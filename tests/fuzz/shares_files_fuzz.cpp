// libFuzzer target: the files the shares window reads at start, on hostile bytes: its view file, and settings.json
// (which it follows for its looks) read from a file of this process's own.
#include "core/sharing/browsing/shares_view_file.h"
#include "core/store/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::parse_shares_view(text);

    // Removed when the run ends.
    static const struct OwnFile {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("zorvik-fuzz-settings-" + std::to_string(::getpid()) + ".json");
        ~OwnFile()
        {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } own;
    const std::filesystem::path& file = own.path;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    (void)core::settings_load(file);
    return 0;
}
