#include "support/lan_bench.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace test
{

namespace
{

std::string bash_path()
{
    return QStandardPaths::findExecutable(QStringLiteral("bash")).toStdString();
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

std::string join(const std::vector<std::string>& parts, char separator)
{
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

ProgramResult run_script(std::vector<std::string> arguments, int timeout_ms)
{
    arguments.insert(arguments.begin(), LanBench::script_path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The bench belongs to this test program; if it dies without taking the bench down, the next bench sweeps it.
    environment.insert(QStringLiteral("ZORVIK_LAN_OWNER"), QString::number(QCoreApplication::applicationPid()));
    return run_program(bash_path(), arguments, environment, timeout_ms);
}

} // namespace

LanBench::~LanBench()
{
    stop();
}

std::string LanBench::script_path()
{
    return ZORVIK_BENCH_DIR "/lan/lan.sh";
}

std::optional<std::string> LanBench::unavailable_reason()
{
    if (geteuid() != 0)
        return "the LAN bench needs root to make network namespaces";
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return "the LAN bench needs ip (iproute2)";
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        return "the LAN bench needs python3 for its responders";
    if (!can_make_network_namespace())
        return "this machine refuses to make network namespaces (unshare -n failed)";
    // Containers may allow namespaces but not bridges (no bridge module); try one in a throw-away namespace.
    const ProgramResult bridge = run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
        {"-n",
            QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString(),
            "link",
            "add",
            "b0",
            "type",
            "bridge"},
        QProcessEnvironment::systemEnvironment(),
        hang_limit_ms);
    if (bridge.exit_code != 0)
        return "this machine cannot make a bridge inside a network namespace: " + bridge.err;
    // "ip netns exec" makes the root mount a slave in its own mount namespace, which fails where "/" is no mount
    // point (a plain chroot).
    const ProgramResult slave = run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
        {"-m", "mount", "--make-rslave", "/"},
        QProcessEnvironment::systemEnvironment(),
        hang_limit_ms);
    if (slave.exit_code != 0)
        return "ip netns exec cannot work here (\"/\" is not a mount point?): " + slave.err;
    return std::nullopt;
}

std::vector<LanMember> LanBench::default_members()
{
    std::vector<LanMember> members;
    const ProgramResult listed = run_script({"devices"}, hang_limit_ms);
    for (const auto& line : split(listed.out, '\n')) {
        const auto fields = split(line, ' ');
        if (fields.size() != 4)
            continue;
        LanMember member{fields[0], fields[1], fields[2], {}};
        if (fields[3] != "-")
            member.services = split(fields[3], '+');
        members.push_back(std::move(member));
    }
    return members;
}

std::vector<LanMember> LanBench::busy_network_members()
{
    std::vector<LanMember> members = {{"router", "10.77.0.1", "00:1b:63:77:00:01", {"http:80", "dns:53"}},
        {"host", "10.77.0.10", "02:77:00:00:00:10", {}}};
    const std::vector<std::vector<std::string>> kinds = {{"web:80", "mdns:5353"},
        {"web:8080"},
        {"tcp:631", "tcp:9100", "nbns:137"},
        {"http:80"},
        {}};
    for (int i = 0; i < 25; ++i) {
        char mac[32];
        std::snprintf(mac, sizeof mac, "02:77:00:00:01:%02x", i);
        members.push_back({"d" + std::to_string(i),
            "10.77.0." + std::to_string(100 + i),
            mac,
            i < 20 ? kinds[static_cast<std::size_t>(i) % kinds.size()] : std::vector<std::string>{}});
    }
    return members;
}

std::vector<std::string> LanBench::busy_network_silent_addresses()
{
    std::vector<std::string> addresses;
    for (int i = 20; i < 25; ++i)
        addresses.push_back("10.77.0." + std::to_string(100 + i));
    return addresses;
}

bool LanBench::silence_busy_devices() const
{
    for (int i = 20; i < 25; ++i)
        if (run_in("d" + std::to_string(i), {"ip", "route", "add", "blackhole", "10.77.0.10/32"}).exit_code != 0)
            return false;
    return true;
}

bool LanBench::start(const std::vector<LanMember>& members, std::string* error)
{
    stop();
    std::vector<std::string> arguments{"up"};
    for (const auto& member : members) {
        arguments.push_back("--device");
        arguments.push_back(member.name + "," + member.address + "," + member.mac + ","
            + (member.services.empty() ? std::string("-") : join(member.services, '+')));
    }
    // Bringing up a busy network starts dozens of responders: a loaded machine takes its time.
    const ProgramResult result = run_script(arguments, 3 * hang_limit_ms);
    const auto at = result.out.rfind("id=");
    if (!result.finished || result.exit_code != 0 || at == std::string::npos) {
        if (error)
            *error = result.out + result.err;
        return false;
    }
    m_id = result.out.substr(at + 3);
    while (!m_id.empty() && (m_id.back() == '\n' || m_id.back() == '\r'))
        m_id.pop_back();
    return true;
}

ProgramResult LanBench::run(const std::vector<std::string>& command, int timeout_ms) const
{
    std::vector<std::string> arguments{"run", m_id};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return run_script(arguments, timeout_ms);
}

ProgramResult LanBench::run_in(const std::string& member, const std::vector<std::string>& command, int timeout_ms) const
{
    std::vector<std::string> arguments{"exec", m_id, member};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return run_script(arguments, timeout_ms);
}

void LanBench::stop()
{
    if (m_id.empty())
        return;
    [[maybe_unused]] const ProgramResult result = run_script({"down", m_id}, 2 * hang_limit_ms);
    m_id.clear();
}

std::optional<std::string> neighbour_state(const std::string& address)
{
    const auto shown = run_program(QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString(),
        {"-4", "neigh", "show", address});
    // "10.77.0.1 dev eth0 lladdr 02:00:00:00:00:01 REACHABLE": the state is the last word.
    const auto words = split(shown.out.substr(0, shown.out.find('\n')), ' ');
    if (shown.exit_code != 0 || words.empty() || words.front() != address)
        return std::nullopt;
    return words.back();
}

std::set<std::string> resolved_neighbours()
{
    const auto shown =
        run_program(QStandardPaths::findExecutable(QStringLiteral("ip")).toStdString(), {"-4", "neigh", "show"});
    std::set<std::string> resolved;
    std::istringstream lines(shown.out);
    for (std::string line; std::getline(lines, line);) {
        const auto words = split(line, ' ');
        if (words.empty() || line.find(" lladdr ") == std::string::npos || words.back() == "FAILED"
            || words.back() == "INCOMPLETE")
            continue;
        resolved.insert(words.front());
    }
    return resolved;
}

bool wait_for_neighbour_state(const std::string& address, const std::vector<std::string>& states)
{
    const auto end = std::chrono::steady_clock::now() + hang_limit;
    for (;;) {
        const auto state = neighbour_state(address);
        if (state && std::find(states.begin(), states.end(), *state) != states.end())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace test
