#include "core/system/desktop_open.h"

#include "core/common/platform.h"
#include "core/system/program_launch.h"

namespace core
{

std::optional<std::string> open_in_browser(const std::string& url)
{
    if (on_windows)
        return launch_program_silently("rundll32.exe", {"url.dll,FileProtocolHandler", url});
    return launch_program_silently("xdg-open", {url});
}

} // namespace core
