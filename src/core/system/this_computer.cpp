#include "core/system/this_computer.h"

#include "core/system/system_queries.h"
#include "core/text/unicode_text.h"

namespace core
{

std::string this_computer_name_from(std::string_view computer_name)
{
    auto name = trim_unicode(utf8_lossy(computer_name));
    if (name.empty())
        return "this computer";
    return name;
}

std::string this_computer_name()
{
    return this_computer_name_from(computer_name());
}

} // namespace core
