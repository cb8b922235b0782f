#include "support/own_namespace.h"

#include <fstream>
#include <string>

namespace test
{

bool only_loopback_here()
{
    std::ifstream dev("/proc/self/net/dev");
    std::string line;
    int interfaces = 0;
    bool loopback = false;
    // The two heading lines carry no colon.
    while (std::getline(dev, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        ++interfaces;
        loopback = loopback || name == "lo";
    }
    return interfaces == 1 && loopback;
}

} // namespace test
