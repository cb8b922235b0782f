#include "core/sharing/this_computer/samba_server.h"

#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <system_error>

namespace core
{

namespace
{

constexpr std::chrono::seconds samba_query_limit{10};

// Samba's own pid directory when its configuration cannot be read.
constexpr const char* default_pid_directory = "/run/samba";

// A pid file holds one short line; anything longer is not smbd's.
constexpr std::size_t pid_file_limit = 64;

std::string small_file_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(pid_file_limit, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return text;
}

std::filesystem::path smbd_pid_directory()
{
    // testparm prints the value alone on standard output; it may end with 1 over warnings about the file.
    const ProcessResult run =
        run_process(tool_request("testparm", {"-s", "--parameter-name", "pid directory"}, samba_query_limit));
    const std::string_view answer = trim_ascii(run.out);
    if (run.started && !run.timed_out && answer.starts_with('/') && answer.find('\n') == std::string_view::npos)
        return std::filesystem::path(std::string(answer));
    return default_pid_directory;
}

} // namespace

std::vector<std::string> samba_unit_states()
{
    std::vector<std::string> states;
    for (const char* unit : {"smbd", "smb"}) {
        const ProcessResult run = run_process(tool_request("systemctl", {"is-active", unit}, samba_query_limit));
        states.push_back(run.started ? std::string(trim_ascii(run.out)) : std::string());
    }
    return states;
}

std::optional<long> pid_file_process(std::string_view text)
{
    const std::string_view line = trim_ascii(text.substr(0, text.find('\n')));
    long pid = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
    if (line.empty() || error != std::errc() || end != line.data() + line.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

bool pid_file_names_smbd(const std::filesystem::path& pid_file)
{
    const auto pid = pid_file_process(small_file_text(pid_file));
    if (!pid)
        return false;
    const std::string name(trim_ascii(small_file_text("/proc/" + std::to_string(*pid) + "/comm")));
    return name == "smbd";
}

bool smbd_runs()
{
    return pid_file_names_smbd(smbd_pid_directory() / "smbd.pid");
}

bool service_manager_runs()
{
    // systemd's own test (sd_booted): the folder exists only while systemd runs the system.
    std::error_code ec;
    return std::filesystem::is_directory("/run/systemd/system", ec);
}

} // namespace core
