#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace test
{

/// Starts a new peak of this process's resident memory, so `memory_status("VmHWM")` tells the most held from now
/// on (Linux: "5" written to clear_refs). False when it cannot.
inline bool reset_peak_memory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

/// One memory line of /proc/self/status ("VmRSS", "VmHWM") in bytes; none when it cannot be read.
inline std::optional<std::size_t> memory_status(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) != 0)
            continue;
        try {
            return static_cast<std::size_t>(std::stoull(line.substr(field.size() + 1))) * 1024;
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

/// Runs `body` and gives how far this process's resident memory rose above its level before, at its peak; none
/// when that cannot be measured here.
template <class Body>
std::optional<std::size_t> peak_memory_rise(const Body& body)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine and adds shadow memory, so the peak says nothing of
    // what the code itself held.
    body();
    return std::nullopt;
#else
    const auto before = memory_status("VmRSS");
    const bool reset = reset_peak_memory();
    body();
    const auto peak = memory_status("VmHWM");
    if (!before || !reset || !peak)
        return std::nullopt;
    return *peak > *before ? *peak - *before : 0;
#endif
}

} // namespace test
