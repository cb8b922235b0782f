#pragma once

#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/child_pause.h"
#include "core/system/job_control.h"
#include "core/system/silence_limit.h"

#include <chrono>
#include <cstdint>

namespace core
{

/// How often a runner looks at the smbclient it waits for: the watch told, the counts read.
inline constexpr std::chrono::milliseconds smbclient_look_period{100};

/// How long smbclient may take to start.
inline constexpr std::chrono::milliseconds smbclient_start_limit{30000};

/// How a wait for smbclient goes.
enum class SmbclientWaitEnd : std::uint8_t {
    /// smbclient may go on.
    going_on,
    /// The job that runs it was asked to stop: smbclient is to be stopped as cancelled.
    cancelled,
    /// The other computer gave no answer for the answer limit: smbclient is to be stopped with
    /// `stopped_answering_text`.
    silent,
};

/// The one way both smbclient runners (one command, a conversation) wait for smbclient, under the control of the job
/// that runs it: it goes on while the other computer answers (`SilenceLimit` over `smbclient_activity`) and until the
/// job is asked to stop; while the job is paused smbclient is held still (`ChildPause`), and that time is the user's,
/// left out of the silence. Used by one thread.
class SmbclientWait
{
public:
    SmbclientWait(std::chrono::milliseconds answer_limit, JobControl control);

    /// The wait for a new answer begins: the silence counts from now.
    void begin();

    /// Looked at each time the runner wakes while smbclient `process_id` runs, however often: the stop is seen at
    /// once; a pause holds smbclient still and waits here until it ends or the job stops; the watch (may be empty)
    /// is told and the counts are read at most once a look period.
    [[nodiscard]] SmbclientWaitEnd look(std::int64_t process_id, const SmbclientWatch& watch);

    /// The control the wait goes by.
    [[nodiscard]] const JobControl& control() const
    {
        return m_control;
    }

private:
    using Clock = SilenceLimit::Clock;

    /// Holds smbclient still for as long as the job is paused; false when the job was asked to stop meanwhile.
    bool hold_while_paused(std::int64_t process_id);

    std::chrono::milliseconds m_answer_limit;
    JobControl m_control;
    SilenceLimit m_silence;
    ChildPause m_hold;
    Clock::time_point m_next_watch;
    /// Kept over the answers of a batch: a batch of small files wakes the runner far more often than this.
    Clock::time_point m_next_count;
};

} // namespace core
