#pragma once

#include <string>

namespace core
{

/// One row of a check list: `ok` is fine, `problem` is a problem to fix, neither is worth a look.
struct CheckRow {
    std::string title;
    std::string detail;
    bool ok = false;
    bool problem = false;

    bool operator==(const CheckRow&) const = default;
};

} // namespace core
