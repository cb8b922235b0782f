#pragma once

#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/silence_limit.h"

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace core
{

/// How often a runner looks at the smbclient it waits for: the watch asked, the counts read.
inline constexpr std::chrono::milliseconds smbclient_look_period{100};

/// How long smbclient may take to start.
inline constexpr std::chrono::milliseconds smbclient_start_limit{30000};

/// How a wait for smbclient goes.
enum class SmbclientWaitEnd : std::uint8_t {
    /// smbclient may go on.
    going_on,
    /// The watch answered false, or the job was asked to stop: smbclient is to be stopped as cancelled.
    cancelled,
    /// The other computer gave no answer for the answer limit: smbclient is to be stopped with
    /// `stopped_answering_text`.
    silent,
};

/// The one way both smbclient runners (one command, a conversation) wait for smbclient: it goes on while the other
/// computer answers (`SilenceLimit` over `smbclient_activity`), while the watch wants it and until the job that runs
/// it is asked to stop. The time spent in the watch, which holds smbclient still during a pause, is the user's and
/// is left out of the silence. Used by one thread.
class SmbclientWait
{
public:
    explicit SmbclientWait(std::chrono::milliseconds answer_limit, std::stop_token stop = {});

    /// The wait for a new answer begins: the silence counts from now.
    void begin();

    /// Looked at each time the runner wakes while smbclient `process_id` runs, however often: the stop is seen at
    /// once, the watch (may be empty) is asked and the counts are read at most once a look period.
    [[nodiscard]] SmbclientWaitEnd look(std::int64_t process_id, const SmbclientWatch& watch);

private:
    using Clock = SilenceLimit::Clock;

    std::chrono::milliseconds m_answer_limit;
    std::stop_token m_stop;
    SilenceLimit m_silence;
    Clock::time_point m_next_watch;
    /// Kept over the answers of a batch: a batch of small files wakes the runner far more often than this.
    Clock::time_point m_next_count;
};

} // namespace core
