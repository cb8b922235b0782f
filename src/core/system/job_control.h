#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>

namespace core
{

/// How often a wait that holds a job still while it is paused looks whether the pause is over. The job's stop ends
/// such a wait at once, whenever it comes.
inline constexpr std::chrono::milliseconds pause_look_period{100};

/// The one control a job hands its work: whether it is to stop (a Cancel, a window that closes, the program's end)
/// and whether it is to hold still meanwhile (a transfer the user paused). Every step of the work takes it, and so do
/// the file operations and the programs the work runs, which are made with it, so each wait of the job sees it. The
/// control of no job (the default) never stops and is never paused. Cheap to copy; any thread may use one.
class JobControl
{
public:
    JobControl() = default;
    /// Stops once `stop` is asked; paused while `paused` (may be none) holds true.
    explicit JobControl(std::stop_token stop, std::shared_ptr<const std::atomic<bool>> paused = {});

    /// The job was asked to stop.
    [[nodiscard]] bool stop_requested() const;
    /// The job is held still by its user; false once it was asked to stop, since a stop ends every pause.
    [[nodiscard]] bool paused() const;
    /// The stop itself, for the waits that take a stop token (`std::condition_variable_any`, `std::stop_callback`).
    [[nodiscard]] const std::stop_token& stop_token() const
    {
        return m_stop;
    }

    /// Waits while the job is paused: true when it was asked to stop, seen at once also in the middle of a pause.
    /// At once when it is not paused. Blocking.
    bool wait_while_paused() const;
    /// Sleeps for `time`, or less when the job is asked to stop meanwhile: true when it was. Blocking.
    bool sleep_for(std::chrono::milliseconds time) const;

private:
    std::stop_token m_stop;
    std::shared_ptr<const std::atomic<bool>> m_paused;
};

} // namespace core
