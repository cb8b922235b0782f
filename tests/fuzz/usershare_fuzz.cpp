// libFuzzer target: the readers of `net usershare info` and of the Samba configuration file on hostile bytes.
#include "core/sharing/this_computer/usershares.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::read_usershare_info(text);
    (void)core::read_smb_conf_shares(text);
    return 0;
}
