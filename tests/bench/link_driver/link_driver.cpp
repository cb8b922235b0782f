// A small program on the core library that plays one computer of a Link for the two-instance bench test. It keeps
// its Link state in memory for the whole run, like the program does, and takes one command a line on standard
// input; every answer ends with a line holding a single ".".
//
//   zorvik_link_driver serve DATADIR NAME BIND-IPV4     run a Link server on port 47321 and take commands
//   zorvik_link_driver poke ADDRESS                     connect, send nothing, say how the server answered
//   zorvik_link_driver window NAME                      the program itself, offscreen, as computer NAME
//   zorvik_link_driver stranger ADDRESS SOURCE...       three strangers from each source address: each finishes
//                                                       the handshake with a fresh key, asks to join, reads the
//                                                       answer and stays silent, and connects again when cut;
//                                                       "stats" answers what they did, "quit" ends them

#include "core/link/link_address.h"
#include "core/link/link_group_ops.h"
#include "core/link/link_join.h"
#include "core/link/link_messages.h"
#include "core/link/link_records.h"
#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "core/link/link_state.h"
#include "core/store/config_save.h"
#include "core/text/hex_text.h"
#include "link_window_driver.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace core;

namespace
{

std::mutex notices_lock;
std::vector<std::string> notices;

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

const char* status_kind(JoinStatus::Kind kind)
{
    switch (kind) {
    case JoinStatus::Kind::Waiting:
        return "waiting";
    case JoinStatus::Kind::Denied:
        return "denied";
    case JoinStatus::Kind::Approved:
        return "approved";
    case JoinStatus::Kind::Failed:
        return "failed";
    }
    return "?";
}

// One command; the answer lines go to `out`.
void run_command(LinkState& state, const LinkNotifier& notifier, const std::vector<std::string>& w, std::ostream& out)
{
    const std::string& c = w[0];
    if (c == "key") {
        out << hex_lower(state.identity().public_key) << '\n';
    } else if (c == "create" && w.size() == 3) {
        const auto refused = create_group(state, w[1]);
        if (refused) {
            out << "error " << *refused << '\n';
            return;
        }
        set_link_password(state, w[2]);
        out << "ok\n";
    } else if (c == "search") {
        std::vector<LinkAddress> candidates;
        for (std::size_t i = 1; i < w.size(); ++i)
            if (auto address = parse_link_address(w[i]))
                candidates.push_back(*address);
        for (const auto& found : link_search_candidates(state, candidates))
            out << "found " << found.ip << ' ' << found.computer_name << ' ' << found.link_name << ' '
                << (found.is_joinable ? "joinable" : "closed") << '\n';
    } else if (c == "join" && w.size() == 3) {
        const auto address = parse_link_address(w[1]);
        if (!address) {
            out << "error bad address\n";
            return;
        }
        const auto asked = join_link(state, link_port, notifier, *address, w[2]);
        if (asked.ok())
            out << "ok " << asked.value().host_name << ' ' << asked.value().link_name << '\n';
        else
            out << "error " << static_cast<int>(asked.error().kind) << ' ' << link_error_debug(asked.error()) << '\n';
    } else if (c == "status") {
        const auto status = check_join_status(state, notifier, {}, link_port);
        if (!status)
            out << "none\n";
        else
            out << status_kind(status->kind) << ' ' << status->text << '\n';
    } else if (c == "approve" && w.size() == 2) {
        const auto approval = take_join_request(state, w[1]);
        if (approval.outcome == JoinApproval::Outcome::Approved)
            out << "ok " << approval.name << '\n';
        else if (approval.outcome == JoinApproval::Outcome::PeerBookFull)
            out << "error peer book full\n";
        else
            out << "error no request\n";
    } else if (c == "remove" && w.size() == 2) {
        out << (remove_member(state, w[1]) ? "ok" : "error not a member") << '\n';
    } else if (c == "group") {
        const State held = group_snapshot(state);
        out << (held.group ? "id " + held.group->id : std::string("none")) << '\n';
    } else if (c == "link") {
        for (const auto& name : search_link_computers(state, notifier, {}, link_port))
            out << "linked " << name << '\n';
    } else if (c == "put-device" && w.size() == 4) {
        std::lock_guard lock(state.records->lock);
        DeviceRecord record;
        record.name = w[3];
        record.updated = 1000;
        record.by = state.name();
        state.records->config.networks[w[1]].devices[w[2]] = record;
        out << "ok\n";
    } else if (c == "device" && w.size() == 3) {
        const Config config = own_config_copy(state);
        const auto network = config.networks.find(w[1]);
        if (network == config.networks.end() || !network->second.devices.contains(w[2]))
            out << "none\n";
        else
            out << "name " << network->second.devices.at(w[2]).name.value_or("") << '\n';
    } else if (c == "notices") {
        std::lock_guard lock(notices_lock);
        for (const auto& text : notices)
            out << "notice " << text << '\n';
    } else {
        out << "error unknown command\n";
    }
}

int serve(const std::string& data, const std::string& name, const std::string& bind)
{
    auto stores = open_link_stores(std::filesystem::path(data));
    if (!stores.ok()) {
        std::cerr << "cannot open the Link stores\n";
        return 2;
    }
    auto state = new_link_state(stores.value().identity, name, stores.value().book, stores.value().peers_path);
    load_group_state(*state, std::filesystem::path(data) / "group.json");
    auto notifier = std::make_shared<LinkNotifier>();
    notifier->on_notice = [](const std::string& text) {
        std::lock_guard lock(notices_lock);
        notices.push_back(text);
    };
    const auto started = start_link_server(state, notifier, link_port, bind);
    if (!started.handle) {
        std::cerr << "cannot start the Link server: " << started.error.message() << '\n';
        return 2;
    }
    std::cout << "ready\n.\n" << std::flush;
    for (std::string line; std::getline(std::cin, line);) {
        const auto w = words(line);
        if (w.empty())
            continue;
        if (w[0] == "quit")
            break;
        std::ostringstream out;
        run_command(*state, *notifier, w, out);
        std::cout << out.str() << ".\n" << std::flush;
    }
    started.handle->stop->store(true);
    // Let the accept loop see the stop before the state goes.
    ::usleep(300 * 1000);
    return 0;
}

// Connects and sends nothing: "closed" when the server ends the connection unread, "timeout" when it waits.
int poke(const std::string& text)
{
    const auto address = parse_link_address(text);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(address ? address->port : link_port);
    const std::string ip = address ? address->ip_text() : text;
    if (::inet_pton(AF_INET, ip.c_str(), &to.sin_addr) != 1) {
        std::cout << "error bad address\n";
        return 2;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        std::cout << "error connect " << std::strerror(errno) << '\n';
        return 2;
    }
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, 3000);
    if (ready == 0) {
        std::cout << "timeout\n";
    } else {
        char byte = 0;
        const ssize_t got = ::recv(fd, &byte, 1, 0);
        std::cout << (got > 0 ? "data" : "closed") << '\n';
    }
    ::close(fd);
    return 0;
}

struct StrangerCounts {
    std::atomic<int> opened{0};
    std::atomic<int> greeted{0};
    std::atomic<int> cut_silent{0};
};

// One stranger's connections, one after another, until `stop`.
void stranger(const LinkAddress& target, const std::string& source, const std::atomic<bool>& stop, StrangerCounts& n)
{
    using namespace std::chrono_literals;
    while (!stop.load()) {
        // A breath between connections, so a stranger turned away at once does not spin.
        std::this_thread::sleep_for(10ms);
        LinkSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in from{};
        from.sin_family = AF_INET;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(target.port);
        std::memcpy(&to.sin_addr, target.ip.data(), 4);
        if (::inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1
            || ::bind(socket.descriptor(), reinterpret_cast<sockaddr*>(&from), sizeof from) != 0
            || ::connect(socket.descriptor(), reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            continue;
        ++n.opened;
        auto key = new_link_keypair();
        if (!key.ok())
            continue;
        const LinkDeadlines patient{std::chrono::minutes(5), std::chrono::minutes(5)};
        auto session = noise_handshake(std::move(socket), key.value().private_key, true, patient);
        if (!session.ok())
            continue;
        Hello hello;
        hello.mode = "join";
        hello.name = "Stranger";
        if (!send_hello(session.value(), hello).ok() || !read_welcome(session.value()).ok())
            continue;
        ++n.greeted;
        // Silent from here on: only the server's close ends the wait.
        const int fd = session.value().socket.descriptor();
        while (!stop.load()) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) != 1)
                continue;
            char buffer[512];
            if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) {
                ++n.cut_silent;
                break;
            }
        }
    }
}

int strangers(const std::string& target_text, const std::vector<std::string>& sources)
{
    auto target = parse_link_address(target_text);
    if (!target || target->is_v6) {
        std::cerr << "bad address\n";
        return 2;
    }
    if (target->port == 0)
        target->port = link_port;
    std::atomic<bool> stop{false};
    StrangerCounts counts;
    std::vector<std::thread> threads;
    for (const std::string& source : sources)
        for (int i = 0; i < 3; ++i)
            threads.emplace_back(stranger, *target, source, std::cref(stop), std::ref(counts));
    std::cout << "ready\n.\n" << std::flush;
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "quit")
            break;
        if (line == "stats")
            std::cout << "opened " << counts.opened.load() << " greeted " << counts.greeted.load() << " cut "
                      << counts.cut_silent.load() << '\n';
        std::cout << ".\n" << std::flush;
    }
    stop.store(true);
    for (std::thread& thread : threads)
        thread.join();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "serve")
        return serve(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "poke")
        return poke(args[1]);
    if (args.size() == 2 && args[0] == "window")
        return drive_program_window(argc, argv, args[1]);
    if (args.size() >= 3 && args[0] == "stranger")
        return strangers(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    std::cerr << "usage: zorvik_link_driver serve DATADIR NAME BIND-IPV4 | poke ADDRESS | window NAME | stranger "
                 "ADDRESS SOURCE...\n";
    return 2;
}
