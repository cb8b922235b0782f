#pragma once

#include <string>
#include <utility>

namespace core
{

/// A variable the child sees in its environment, added to or replacing what this program has.
using EnvironmentEntry = std::pair<std::string, std::string>;

} // namespace core
