#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace core
{

/// The one limit on a program that works for the user and may be held by a pause: it is reached once the program
/// gave no sign of life for `limit`, leaving out the time the user held the work (a pause), which is never the
/// program's silence. A sign of life is any change of a count that moves while the program gets on (its bytes read
/// and written); a program that keeps moving it is never cut, however long it takes. Without counts (`see` never
/// told) the limit is on the whole run, pauses left out. Times are handed in, so it keeps no clock of its own.
/// Used by one thread.
class SilenceLimit
{
public:
    using Clock = std::chrono::steady_clock;

    /// A limit of `limit`, counting from `start`.
    SilenceLimit(Clock::duration limit, Clock::time_point start);

    /// Takes the program's count at `now`: a change from the last one is a sign of life at the last look before
    /// it (the program was alive some time after that look). A count that cannot be read (none) is no proof of
    /// silence, and counts as a sign of life at `now`.
    void see(std::optional<std::uint64_t> count, Clock::time_point now);
    /// The time from `from` to `to` was the user's (a pause): it does not count as silence.
    void leave_out(Clock::time_point from, Clock::time_point to);
    /// The silence since the last sign of life, pauses left out, has passed the limit.
    [[nodiscard]] bool reached(Clock::time_point now) const;

private:
    Clock::duration m_limit;
    /// The last sign of life, moved on by each pause after it.
    Clock::time_point m_heard;
    /// The last look at the count, moved on by each pause after it.
    Clock::time_point m_looked;
    std::optional<std::uint64_t> m_count;
    /// A count was read once.
    bool m_seen = false;
};

} // namespace core
