#pragma once

#include <sys/resource.h>

namespace bench
{

/// This process's peak resident memory so far, in kB.
inline double peak_kilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

} // namespace bench
