#include "core/system/system_queries.h"

#include "core/store/made_files.h"
#include "core/system/app_machine_id.h"
#include "core/system/process_run.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace core
{

namespace
{

namespace fs = std::filesystem;

constexpr std::string_view registry_program = "reg.exe";
constexpr std::string_view version_key = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view profile_list_key = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr std::string_view cryptography_key = "HKLM\\SOFTWARE\\Microsoft\\Cryptography";
constexpr std::chrono::seconds cache_age_limit{4};

ProcessResult query_registry(std::vector<std::string> arguments)
{
    return run_process(output_request(std::string(registry_program), std::move(arguments)));
}

// Windows has reg.exe everywhere; elsewhere its absence hands the job to the desktop's own mechanism.
bool use_linux_layer(const ProcessResult& run)
{
#ifdef _WIN32
    (void)run;
    return false;
#else
    return !run.started;
#endif
}

std::optional<std::string> environment_text(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::string path_text(const fs::path& path)
{
    return utf8_lossy(path.string());
}

bool query_linux_layer()
{
    const auto entry = autostart_entry_path();
    std::error_code ec;
    return entry && fs::exists(*entry, ec);
}

bool write_autostart_entry(const std::string& program)
{
    const auto entry = autostart_entry_path();
    if (!entry)
        return false;
    std::error_code ec;
    fs::create_directories(entry->parent_path(), ec);
    if (ec)
        return false;
    // Written beside and moved over, so a session that starts meanwhile never reads half an entry.
    const fs::path temporary = entry->string() + ".new";
    const std::string text = autostart_entry_text(program);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    fs::rename(temporary, *entry, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    (void)note_made_file(*entry, text);
    return true;
}

bool is_build_number_above_21999(std::string_view text)
{
    std::string trimmed = trim_unicode(utf8_lossy(text));
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFu)
            return false;
    }
    return value > 21999;
}

} // namespace

// Desktop Entry quoting: inside double quotes '"', '`', '$' and '\' take a backslash; then the string escapes
// of the file format apply on top, and '%' is doubled so it is not a field code.
std::string desktop_exec_argument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    std::string escaped;
    for (const char c : quoted) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '%':
            escaped += "%%";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

std::optional<fs::path> running_program_path()
{
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size())
        return std::nullopt;
    buffer.resize(length);
    return fs::path(buffer);
#else
    std::error_code ec;
    auto path = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return path;
#endif
}

std::optional<bool> StartAtLoginCache::fresh_answer(std::chrono::steady_clock::time_point now) const
{
    std::lock_guard guard(m_lock);
    if (!m_answer || now < m_answer->second)
        return std::nullopt;
    if (std::chrono::floor<std::chrono::seconds>(now - m_answer->second) > cache_age_limit)
        return std::nullopt;
    return m_answer->first;
}

void StartAtLoginCache::remember(bool on, std::chrono::steady_clock::time_point read_at)
{
    std::lock_guard guard(m_lock);
    m_answer = std::pair(on, read_at);
}

void StartAtLoginCache::forget()
{
    std::lock_guard guard(m_lock);
    m_answer.reset();
}

std::optional<std::string> registry_set_run_value(bool on, StartAtLoginCache& cache)
{
    bool changed = false;
    if (on) {
        const auto program = running_program_path();
        if (!program)
            return std::string("this program's own path could not be found");
        const std::string path = path_text(*program);
        const ProcessResult run = query_registry({"add",
            std::string(run_key),
            "/v",
            std::string(run_value_name),
            "/t",
            "REG_SZ",
            "/d",
            "\"" + path + "\" --background",
            "/f"});
        changed = use_linux_layer(run) ? write_autostart_entry(path) : run.exit_code == 0;
    } else if (!registry_query_run_value(cache)) {
        changed = true;
    } else {
        const ProcessResult run =
            query_registry({"delete", std::string(run_key), "/v", std::string(run_value_name), "/f"});
        if (use_linux_layer(run)) {
            std::error_code ec;
            const auto entry = autostart_entry_path();
            changed = entry && (fs::remove(*entry, ec) || !ec);
        } else {
            changed = run.exit_code == 0;
        }
    }
    cache.forget();
    if (!changed)
        return std::string(registry_change_refused);
    return std::nullopt;
}

bool registry_query_run_value(StartAtLoginCache& cache)
{
    return registry_query_run_value(cache, std::chrono::steady_clock::now());
}

bool registry_query_run_value(StartAtLoginCache& cache, std::chrono::steady_clock::time_point now)
{
    if (const auto answer = cache.fresh_answer(now))
        return *answer;
    const ProcessResult run = query_registry({"query", std::string(run_key), "/v", std::string(run_value_name)});
    const bool present = use_linux_layer(run) ? query_linux_layer() : run.exit_code == 0;
    cache.remember(present, now);
    return present;
}

std::optional<fs::path> autostart_entry_path()
{
    const auto config_home = environment_text("XDG_CONFIG_HOME");
    fs::path base;
    if (config_home && fs::path(*config_home).is_absolute()) {
        base = *config_home;
    } else if (const auto home = environment_text("HOME"); home && !home->empty()) {
        base = fs::path(*home) / ".config";
    } else {
        return std::nullopt;
    }
    return base / "autostart" / "zorvik-network-manager.desktop";
}

std::string autostart_entry_text(std::string_view program_path)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zorvik Network Manager\n"
           "Exec="
        + desktop_exec_argument(program_path)
        + " --background\n"
          "Terminal=false\n";
}

std::string windows_product_name()
{
    const auto listing = run_process(output_request(std::string(registry_program), {"query", std::string(version_key)}))
                             .output_on_success();
    return windows_product_name_from_listing(listing.value_or(std::string()));
}

std::string windows_product_name_from_listing(std::string_view listing)
{
    std::string name = registry_listing_value(listing, "ProductName").value_or("Windows");
    if (const auto build = registry_listing_value(listing, "CurrentBuild");
        build && is_build_number_above_21999(*build)) {
        if (const auto at = name.find("Windows 10"); at != std::string::npos)
            name.replace(at, 10, "Windows 11");
    }
    if (const auto version = registry_listing_value(listing, "DisplayVersion"); version && !version->empty())
        return name + " " + *version;
    return name;
}

std::optional<std::string> registry_listing_value(std::string_view listing, std::string_view name)
{
    for (const auto line : text_lines(listing)) {
        const auto words = split_white_space(line);
        if (words.size() < 2 || words[0] != name)
            continue;
        std::string value;
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (i > 2)
                value += ' ';
            value += words[i];
        }
        if (!value.empty())
            return value;
    }
    return std::nullopt;
}

std::string computer_name()
{
    const auto value = environment_text("COMPUTERNAME");
    std::string name = value && is_valid_utf8(*value) ? trim_unicode(*value) : std::string();
#ifndef _WIN32
    if (name.empty()) {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) == 0 && is_valid_utf8(host))
            name = trim_unicode(host);
    }
#endif
    return name;
}

std::string account_user_name()
{
#ifdef _WIN32
    const auto value = environment_text("USERNAME");
#else
    const auto value = environment_text("USER");
#endif
    std::string name = value && is_valid_utf8(*value) ? trim_unicode(*value) : std::string();
#ifndef _WIN32
    if (name.empty()) {
        // getpwuid_r, since a worker thread asks.
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
            && is_valid_utf8(found->pw_name))
            name = trim_unicode(found->pw_name);
    }
#endif
    return name;
}

std::optional<std::string> machine_guid()
{
    const ProcessResult run = query_registry({"query", std::string(cryptography_key), "/v", "MachineGuid"});
    if (use_linux_layer(run)) {
        std::ifstream in("/etc/machine-id", std::ios::binary);
        if (!in)
            return std::nullopt;
        // The machine id stays on the machine: what goes out and into the files is a value of this program's own.
        const auto id = machine_id_from_text(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!id)
            return std::nullopt;
        return app_specific_machine_id(*id);
    }
    if (run.exit_code != 0)
        return std::nullopt;
    return registry_listing_value(utf8_lossy(run.out), "MachineGuid");
}

std::optional<std::string> machine_id_from_text(std::string_view text)
{
    std::string id = trim_unicode(utf8_lossy(text));
    if (id.empty())
        return std::nullopt;
    return id;
}

std::optional<std::string> user_name_if_shared_computer()
{
    const auto value = environment_text("USERNAME");
    const std::string name = clean_user_name(value && is_valid_utf8(*value) ? *value : std::string());
    const auto listing =
        run_process(output_request(std::string(registry_program), {"query", std::string(profile_list_key)}))
            .output_on_success();
    const std::size_t people = listing ? count_user_profiles(*listing) : 0;
    if (name.empty() || people < 2)
        return std::nullopt;
    return name;
}

std::size_t count_user_profiles(std::string_view listing)
{
    std::size_t count = 0;
    for (const auto line : text_lines(listing)) {
        const auto slash = line.rfind('\\');
        const std::string last =
            trim_unicode(utf8_lossy(slash == std::string_view::npos ? line : line.substr(slash + 1)));
        if (decode_utf8(last).size() < 9)
            continue;
        const std::string upper = ascii_upper(last);
        if (upper.rfind("S-1-5-21-", 0) == 0 || upper.rfind("S-1-12-1-", 0) == 0)
            ++count;
    }
    return count;
}

std::string clean_user_name(std::string_view name)
{
    std::u32string kept;
    for (const char32_t c : decode_utf8(utf8_lossy(name))) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'(' || c == U')')
            continue;
        kept.push_back(c);
    }
    return trim_unicode(encode_utf8(kept));
}

} // namespace core
