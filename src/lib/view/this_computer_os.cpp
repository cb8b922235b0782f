#include "lib/view/this_computer_os.h"

#include "core/common/platform.h"
#include "core/system/system_queries.h"

#include <fstream>
#include <sstream>

namespace lib
{

std::string os_release_pretty_name(std::string_view text)
{
    constexpr std::string_view field = "PRETTY_NAME=";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(field))
            continue;
        line.remove_prefix(field.size());
        if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front())
            line = line.substr(1, line.size() - 2);
        return std::string(line);
    }
    return {};
}

std::string this_computer_os_text()
{
    if constexpr (core::on_windows)
        return core::windows_product_name();
    std::ifstream in("/etc/os-release", std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // The report keeps at most 64 characters of it anyway.
    std::string name = os_release_pretty_name(text.str().substr(0, 65536));
    return name.empty() ? std::string("Linux") : name;
}

} // namespace lib
