// libFuzzer target: the os-release reader that picks the kind of Linux, on hostile bytes.
#include "core/system/deps.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)core::family_from_os_release(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
