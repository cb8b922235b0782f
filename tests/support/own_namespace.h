#pragma once

namespace test
{

/// True when this process sees loopback and nothing else: the guard of every test that sends real traffic.
[[nodiscard]] bool only_loopback_here();

} // namespace test
