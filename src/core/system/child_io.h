#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace core
{

/// The bytes a child program has read and written so far: files, pipes and its network connections together
/// (Linux's /proc/<id>/io, "rchar" and "wchar"). Reads through sockets by receive calls are not among them; writes
/// of whole buffers to a socket are.
struct ChildIo {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

/// The counts of process `process_id`, or none where they cannot be read (it has ended, or the system keeps none).
/// Blocking for a file read; thread-safe.
[[nodiscard]] std::optional<ChildIo> child_io(std::int64_t process_id);

/// The bytes that process `process_id` wrote to its TCP connections and the other end has not acknowledged yet
/// (the send queues of its sockets, /proc/<id>/net/tcp and tcp6): 0 when there are none or they cannot be read.
/// Blocking for a few file reads; thread-safe.
[[nodiscard]] std::uint64_t unacknowledged_bytes(std::int64_t process_id);

/// What one process wrote that the other ends of its connections took: its written count (`child_io`) less what
/// still waits in its send queues (`unacknowledged_bytes`), both from one look, the written count read first, so
/// bytes written while the queues are read out are never counted as taken. Looked up at most once a `period`, the
/// figure of the last look in between: the kernel takes milliseconds to write out its tables, as long as a whole
/// file of some megabytes takes to send, so a look for every file of a batch would slow the batch down. The figure
/// may lag behind the other end by a period, never run ahead of it, and never goes down for one process. Not
/// thread-safe.
class TakenLook
{
public:
    explicit TakenLook(std::chrono::milliseconds period);

    /// The bytes of `process_id` the other ends took, as last looked up (now, when `period` has passed or the
    /// process is another); 0 for a process whose counts cannot be read.
    [[nodiscard]] std::uint64_t bytes(std::int64_t process_id, std::chrono::steady_clock::time_point now);
    /// The same, looked up now whatever the period: where a figure of half a second ago would not do.
    [[nodiscard]] std::uint64_t look_now(std::int64_t process_id, std::chrono::steady_clock::time_point now);

private:
    std::chrono::milliseconds m_period;
    std::int64_t m_process = 0;
    std::optional<std::chrono::steady_clock::time_point> m_looked;
    std::uint64_t m_bytes = 0;
};

} // namespace core
