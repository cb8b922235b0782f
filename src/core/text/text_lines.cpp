#include "core/text/text_lines.h"

namespace core
{

std::vector<std::string_view> text_lines(std::string_view text, CarriageReturns carriage_returns)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (carriage_returns == CarriageReturns::drop && line.ends_with('\r'))
            line.remove_suffix(1);
        if (end == std::string_view::npos && line.empty())
            break;
        lines.push_back(line);
    }
    return lines;
}

} // namespace core
