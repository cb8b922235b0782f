#pragma once

#include <chrono>

namespace test
{

/// How long a test waits for a state before it takes the wait for a hang. A wait ends as soon as its state holds, so
/// this costs nothing on an idle machine, and a busy one (a build beside the tests, a load of 20) may take its time.
/// It is a limit for a hang, never a guess at how long something takes.
inline constexpr std::chrono::milliseconds hang_limit{std::chrono::seconds(60)};

/// The same limit in milliseconds, for Qt's waits.
inline constexpr int hang_limit_ms = static_cast<int>(hang_limit.count());

} // namespace test
