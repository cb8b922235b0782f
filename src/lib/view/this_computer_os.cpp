#include "lib/view/this_computer_os.h"

#include "core/common/platform.h"
#include "core/system/system_queries.h"
#include "core/text/text_utils.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace lib
{

std::string os_release_name(std::string_view text)
{
    if (auto name = core::split_key_value_line(text, "PRETTY_NAME"))
        return std::move(*name);
    return core::split_key_value_line(text, "NAME").value_or(std::string());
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
    std::string name = os_release_name(text.str().substr(0, 65536));
    return name.empty() ? std::string("Linux") : name;
}

} // namespace lib
