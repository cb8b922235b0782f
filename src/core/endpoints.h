#pragma once

#include <string>

namespace core
{

/// Host of the public download server the speed test fetches from.
[[nodiscard]] inline std::string speed_test_host()
{
    return "speedtest.zorvik.net";
}

} // namespace core
