#include "core/sharing/other_computers/computer_shares.h"

#include "core/network/ip_address.h"
#include "core/sharing/name_checks.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/tcp_connect.h"

#include <algorithm>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

constexpr std::uint16_t file_sharing_port = 445;
constexpr std::size_t most_checking_threads = 8;
/// How often an attempt that waits for its connection looks at its job's stop.
constexpr std::chrono::milliseconds probe_look_period{50};

PortState attempt(const std::string& address, std::chrono::milliseconds limit, const JobControl& control)
{
#ifndef _WIN32
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), "445", &hints, &found) != 0 || !found)
        return PortState::NoAnswer;
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd wait{fd, POLLOUT, 0};
            int ready = 0;
            const auto end = std::chrono::steady_clock::now() + limit;
            // In slices, so the job's stop ends the wait at once, not at the attempt's limit.
            for (;;) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
                const auto slice = std::clamp(left, std::chrono::milliseconds(0), probe_look_period);
                ready = ::poll(&wait, 1, static_cast<int>(slice.count()));
                if (ready < 0 && errno == EINTR)
                    continue;
                if (ready != 0 || left <= slice || control.stop_requested())
                    break;
            }
            socklen_t length = sizeof error;
            if (ready <= 0)
                error = ETIMEDOUT;
            else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
    }
    ::freeaddrinfo(found);
    if (fd >= 0)
        ::close(fd);
    if (error == 0)
        return PortState::Open;
    return error == ECONNREFUSED ? PortState::Refused : PortState::NoAnswer;
#else
    (void)control;
    return tcp_connects(address, file_sharing_port, limit) ? PortState::Open : PortState::NoAnswer;
#endif
}

} // namespace

PortState probe_file_sharing_port(const std::string& address, const JobControl& control)
{
    for (const std::chrono::milliseconds limit : file_sharing_probe_limits) {
        if (control.stop_requested())
            return PortState::NoAnswer;
        const PortState state = attempt(address, limit, control);
        if (state != PortState::NoAnswer)
            return state;
    }
    return PortState::NoAnswer;
}

std::optional<ComputerShares> check_computer_sharing(const std::string& name,
    const std::string& address,
    bool report_unreachable,
    const std::optional<SignIn>& sign_in,
    const JobControl& control)
{
    if (!canonical_ip_text(address))
        return std::nullopt;
    ComputerShares record{name, address, {}, {}};
    const PortState port = probe_file_sharing_port(address, control);
    // A probe the stop ended tells nothing of the computer.
    if (control.stop_requested())
        return std::nullopt;
    if (port != PortState::Open) {
        if (!report_unreachable)
            return std::nullopt;
        record.message = port == PortState::Refused
            ? "File sharing is switched off on this computer"
            : "No answer from this computer. It may be asleep or on another network, or a firewall (or the "
              "network's settings) may be blocking it";
        return record;
    }
    Result<std::vector<ShareEntry>> shares = list_computer_shares_smbclient(address, sign_in, control);
    if (shares.failure == Failure::cancelled)
        return std::nullopt;
    if (!shares.ok()) {
        record.message = sign_in ? shares.error : "Needs a password to list its shares";
        record.sign_in_refused = sign_in && shares.failure == Failure::denied;
        return record;
    }
    record.shares = std::move(*shares.value);
    if (record.shares.empty())
        record.message = sign_in ? "No shared folders found"
                                 : "No folders are open to everyone. Sign in to see the ones it shares with you";
    return record;
}

std::vector<ComputerShares> check_all_computers(const std::vector<ComputerToCheck>& computers,
    const SavedSignIns& sign_ins,
    const JobControl& control)
{
    std::mutex lock;
    std::size_t next = 0;
    std::vector<std::optional<ComputerShares>> records(computers.size());
    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                const std::lock_guard guard(lock);
                if (next == computers.size() || control.stop_requested())
                    return;
                index = next++;
            }
            const ComputerToCheck& computer = computers[index];
            const auto found = sign_ins.find(computer.address);
            std::optional<SignIn> sign_in;
            if (found != sign_ins.end())
                sign_in = found->second;
            // Each thread writes only its own slots.
            records[index] =
                check_computer_sharing(computer.name, computer.address, computer.report_unreachable, sign_in, control);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t count = 0; count < std::max<std::size_t>(1, std::min(computers.size(), most_checking_threads));
             ++count)
            threads.emplace_back(work);
    }
    std::vector<ComputerShares> checked;
    for (auto& record : records) {
        if (record)
            checked.push_back(std::move(*record));
    }
    return checked;
}

Result<ComputerShares> sign_in_and_list_shares(const std::string& name,
    const std::string& address,
    const SignIn& sign_in,
    const JobControl& control)
{
    if (auto refusal = check_sign_in_text(sign_in.user, sign_in.password))
        return {std::nullopt, *refusal};
    if (!canonical_ip_text(address))
        return {std::nullopt, "That address is not valid."};
    const PortState port = probe_file_sharing_port(address, control);
    if (control.stop_requested())
        return cancelled_result<ComputerShares>();
    if (port != PortState::Open)
        return {std::nullopt, "That computer is not offering file sharing right now."};
    Result<std::vector<ShareEntry>> shares = list_computer_shares_smbclient(address, sign_in, control);
    if (!shares.ok())
        return failed_like<ComputerShares>(shares);
    ComputerShares record{name, address, std::move(*shares.value), {}};
    if (record.shares.empty())
        record.message = "Signed in, but it shares no folders with this user";
    return {std::move(record), {}};
}

} // namespace core
