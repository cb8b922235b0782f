#include "core/system/child_io.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace core
{

namespace
{

std::string process_folder(std::int64_t process_id)
{
    return "/proc/" + std::to_string(process_id);
}

/// The socket inodes among the open files of a process ("socket:[1234]").
std::set<std::uint64_t> socket_inodes(std::int64_t process_id)
{
    namespace fs = std::filesystem;
    std::set<std::uint64_t> inodes;
    std::error_code error;
    for (fs::directory_iterator it(process_folder(process_id) + "/fd", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code link_error;
        const std::string target = fs::read_symlink(it->path(), link_error).string();
        constexpr std::string_view start = "socket:[";
        if (link_error || !target.starts_with(start))
            continue;
        std::uint64_t inode = 0;
        const char* begin = target.data() + start.size();
        if (std::from_chars(begin, target.data() + target.size(), inode).ec == std::errc())
            inodes.insert(inode);
    }
    return inodes;
}

/// Adds to `queued` the send queues of the sockets of `inodes` in one table of /proc/net/tcp's form: "sl local remote
/// st tx_queue:rx_queue tr:when retrnsmt uid timeout inode ...", the queues in hexadecimal. Each socket found is
/// taken out of `inodes`.
void add_queued_in(const std::string& table, std::set<std::uint64_t>& inodes, std::uint64_t& queued)
{
    std::ifstream file(table);
    std::string line;
    std::getline(file, line);
    while (!inodes.empty() && std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        std::uint64_t inode = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        if (inodes.erase(inode) == 0)
            continue;
        const auto colon = queues.find(':');
        std::uint64_t sending = 0;
        if (colon != std::string::npos
            && std::from_chars(queues.data(), queues.data() + colon, sending, 16).ec == std::errc())
            queued += sending;
    }
}

} // namespace

std::optional<ChildIo> child_io(std::int64_t process_id)
{
    if (process_id <= 0)
        return std::nullopt;
    std::ifstream file(process_folder(process_id) + "/io");
    ChildIo io;
    bool read = false;
    bool written = false;
    std::string key;
    std::uint64_t value = 0;
    while (file >> key >> value) {
        if (key == "rchar:") {
            io.read = value;
            read = true;
        } else if (key == "wchar:") {
            io.written = value;
            written = true;
        }
    }
    if (!read || !written)
        return std::nullopt;
    return io;
}

std::uint64_t unacknowledged_bytes(std::int64_t process_id)
{
    if (process_id <= 0)
        return 0;
    std::set<std::uint64_t> inodes = socket_inodes(process_id);
    if (inodes.empty())
        return 0;
    // The process's own view of the tables: those of its network namespace. Each takes the kernel milliseconds to
    // write out, so the second is read only for sockets the first did not hold.
    const std::string net = process_folder(process_id) + "/net/";
    std::uint64_t queued = 0;
    add_queued_in(net + "tcp", inodes, queued);
    add_queued_in(net + "tcp6", inodes, queued);
    return queued;
}

TakenLook::TakenLook(std::chrono::milliseconds period)
    : m_period(period)
{
}

std::uint64_t TakenLook::bytes(std::int64_t process_id, std::chrono::steady_clock::time_point now)
{
    if (process_id == m_process && m_looked && now - *m_looked < m_period)
        return m_bytes;
    return look_now(process_id, now);
}

std::uint64_t TakenLook::look_now(std::int64_t process_id, std::chrono::steady_clock::time_point now)
{
    if (process_id != m_process)
        m_bytes = 0;
    m_process = process_id;
    m_looked = now;
    // Written first: what is written after it and waits in a queue is only ever subtracted, never counted.
    const std::optional<ChildIo> io = child_io(process_id);
    if (!io)
        return m_bytes;
    const std::uint64_t queued = unacknowledged_bytes(process_id);
    // A look may subtract bytes written while the queues were read out, so it may come out below the last one.
    if (io->written > queued)
        m_bytes = std::max(m_bytes, io->written - queued);
    return m_bytes;
}

} // namespace core
