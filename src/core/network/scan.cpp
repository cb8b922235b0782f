#include "core/network/scan.h"

#include "core/network/adapter_choices.h"
#include "core/network/network_snapshot.h"
#include "core/system/this_pc_kind.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace core
{

namespace
{

constexpr std::size_t sweep_slices = 48;
constexpr std::size_t probe_slices = 16;
constexpr std::size_t probe_limit = 64;
constexpr std::chrono::milliseconds sweep_timeout{250};
constexpr std::chrono::milliseconds sweep_settle{300};

// Runs `work` on consecutive slices of at most `max_slices` threads and returns when all have ended. A thread the
// system refuses leaves its slice undone; the others still run.
template <class Item, class Work>
void fan_out(const std::vector<Item>& items, std::size_t max_slices, const Work& work)
{
    const std::size_t size = (items.size() + max_slices - 1) / max_slices;
    std::vector<std::jthread> threads;
    for (std::size_t start = 0; start < items.size(); start += size) {
        const std::size_t end = std::min(items.size(), start + size);
        try {
            threads.emplace_back([&items, &work, start, end] {
                for (std::size_t i = start; i < end; ++i)
                    work(items[i]);
            });
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "failed to spawn thread: %s\n", error.what());
        }
    }
}

// Only for the side effect: the system looks the host up and enters it in its neighbour table.
void knock(Ipv4Address address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(80);
    to.sin_addr.s_addr = htonl(address.value);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        (void)::poll(&p, 1, static_cast<int>(sweep_timeout.count()));
    }
    ::close(fd);
}

std::string_view before_last_colon(std::string_view text)
{
    const auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(0, colon);
}

} // namespace

std::vector<Ipv4Address> sweep_targets(Ipv4Address own, std::optional<std::uint8_t> prefix_length)
{
    if (!is_private_or_link_local(own))
        return {};
    const unsigned prefix = std::clamp<unsigned>(prefix_length.value_or(24), 24, 30);
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - prefix);
    const std::uint32_t network = own.value & mask;
    const std::uint32_t hosts = (std::uint32_t{1} << (32 - prefix)) - 1;
    std::vector<Ipv4Address> targets;
    for (std::uint32_t i = 1; i < hosts; ++i)
        if (network + i != own.value)
            targets.push_back(Ipv4Address{network + i});
    return targets;
}

void wake_sweep(const std::vector<Ipv4Address>& addresses)
{
    std::vector<Ipv4Address> targets;
    std::copy_if(addresses.begin(), addresses.end(), std::back_inserter(targets), is_private_or_link_local);
    if (targets.empty())
        return;
    fan_out(targets, sweep_slices, knock);
    std::this_thread::sleep_for(sweep_settle);
}

ProbeMap
probe_devices_with(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router, const ProbeOne& probe)
{
    std::vector<Ipv4Address> targets;
    for (const auto& address : addresses) {
        if (targets.size() == probe_limit)
            break;
        if (is_private_or_link_local(address))
            targets.push_back(address);
    }
    ProbeMap map;
    std::mutex lock;
    fan_out(targets, probe_slices, [&](Ipv4Address address) {
        ProbeAnswer answer = probe(address, router);
        const std::lock_guard hold(lock);
        map.insert_or_assign(address.value, std::move(answer));
    });
    return map;
}

ProbeMap probe_devices(const std::vector<Ipv4Address>& addresses, std::optional<Ipv4Address> router)
{
    return probe_devices_with(addresses, router, [](Ipv4Address address, std::optional<Ipv4Address> via) {
        return probe_device(address, via);
    });
}

void apply_probe_answers(std::vector<DeviceEntry>& entries, const ProbeMap& answers)
{
    for (auto& entry : entries) {
        const auto address = parse_ipv4(entry.address);
        if (!address)
            continue;
        const auto found = answers.find(address->value);
        if (found == answers.end() || entry.kind == "this-pc" || entry.kind == "internet")
            continue;
        const ProbeAnswer& answer = found->second;
        if (!answer.name.empty())
            entry.host_name = answer.name;
        entry.web_page = answer.web_port != 0 ? device_page_url(*address, answer.web_port, answer.https) : "";
        if (entry.kind == "device" && answer.kind)
            entry.kind = *answer.kind;
    }
}

std::string device_page_url(Ipv4Address address, std::uint16_t port, bool https)
{
    const std::string scheme = https ? "https" : "http";
    const bool own_port = port == (https ? 443 : 80);
    return scheme + "://" + ipv4_text(address) + (own_port ? "" : ":" + std::to_string(port)) + "/";
}

void apply_peer_names(std::vector<DeviceEntry>& entries, const PeerTexts& names)
{
    for (auto& entry : entries) {
        if (entry.kind == "router" || entry.kind == "this-pc" || entry.kind == "internet" || entry.address.empty()
            || !entry.host_name.empty())
            continue;
        for (const auto& [address, name] : names) {
            if (!name.empty() && before_last_colon(address) == entry.address) {
                entry.host_name = name;
                break;
            }
        }
    }
}

void apply_computer_kinds(std::vector<DeviceEntry>& entries, const PeerTexts& kinds, std::string_view this_pc_kind)
{
    for (auto& entry : entries) {
        entry.computer_kind.clear();
        if (entry.kind == "this-pc") {
            entry.computer_kind = known_computer_kind(this_pc_kind).value_or(std::string());
            continue;
        }
        if (entry.address.empty())
            continue;
        for (const auto& [address, kind] : kinds) {
            if (before_last_colon(address) == entry.address) {
                entry.computer_kind = known_computer_kind(kind).value_or(std::string());
                break;
            }
        }
    }
}

bool is_home_network_url(std::string_view text)
{
    std::string_view rest;
    if (text.starts_with("http://"))
        rest = text.substr(7);
    else if (text.starts_with("https://"))
        rest = text.substr(8);
    else
        return false;
    if (rest.empty() || !rest.ends_with('/'))
        return false;
    rest.remove_suffix(1);
    std::string_view host = rest;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return false;
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535)
            return false;
    }
    const auto address = parse_ipv4(host);
    return address && is_private_or_link_local(*address);
}

std::optional<std::string> open_device_page(const std::string& url)
{
    if (!is_home_network_url(url))
        return "That address is not on your home network, so it was not opened.";
    if (open_in_browser(url))
        return "Windows could not open your web browser.";
    return std::nullopt;
}

std::optional<std::string> open_in_browser(const std::string& url)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string program = "rundll32.exe";
    std::string handler = "url.dll,FileProtocolHandler";
    std::string page = url;
    char* argv[] = {program.data(), handler.data(), page.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return std::string(std::strerror(error));
    try {
        // Not waited for: it only reaps the browser's starter, holds nothing but its process id.
        std::thread([child] {
            int status = 0;
            (void)::waitpid(child, &status, 0);
        }).detach();
    } catch (const std::system_error&) {
        // The child is left for the system to collect; the page still opens.
    }
    return std::nullopt;
}

std::vector<Ipv4Address> probe_addresses(const std::vector<DeviceEntry>& entries)
{
    std::vector<Ipv4Address> addresses;
    for (const auto& entry : entries) {
        if (entry.kind == "this-pc" || entry.kind == "internet")
            continue;
        if (const auto address = parse_ipv4(entry.address))
            addresses.push_back(*address);
    }
    return addresses;
}

ProbeMap local_scan_range()
{
    const auto local = local_address_and_prefix();
    if (!local)
        return {};
    const auto& [name, router, own] = *local;
    if (is_private_or_link_local(own))
        wake_sweep(sweep_targets(own, this_pc_interfaces()));
    return probe_devices(probe_addresses(build_device_list().devices), router);
}

} // namespace core
