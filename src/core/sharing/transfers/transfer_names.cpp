#include "core/sharing/transfers/transfer_names.h"

#include <cstddef>

namespace core
{

bool transfer_name_usable(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 32 || byte == 127)
            return false;
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
        if (byte == 0xC2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return false;
        }
        if (std::string_view("\"*/:<>?\\|").find(name[i]) != std::string_view::npos)
            return false;
    }
    return name.back() != ' ' && name.back() != '.';
}

bool transfer_name_smbclient_safe(std::string_view name)
{
    return transfer_name_usable(name) && name.find_first_of("\"*;<>?\\|") == std::string_view::npos;
}

} // namespace core
