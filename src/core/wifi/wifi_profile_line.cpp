#include "core/wifi/wifi_profile_line.h"

#include "core/text/unicode_text.h"

namespace core
{

std::optional<std::string> parse_wifi_profile_line(std::string_view line)
{
    const std::string trimmed = trim_unicode(line);
    const auto colon = trimmed.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string label = unicode_lower(trim_unicode(std::string_view(trimmed).substr(0, colon)));
    std::string name = trim_unicode(std::string_view(trimmed).substr(colon + 1));
    if ((label != "user profile" && label != "all user profile") || name.empty())
        return std::nullopt;
    return name;
}

} // namespace core
