#include "core/sharing/opening/open_items.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/opening/open_with.h"
#include "core/sharing/share_texts.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/system/process_run.h"
#include "core/system/program_launch.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core
{

namespace fs = std::filesystem;

namespace
{

constexpr std::chrono::seconds cache_lifetime{600};
constexpr const char* not_opened = "That file could not be opened.";
constexpr const char* program_sentence = "That kind of file starts a program, so it is not opened from here. Copy "
                                         "it to this computer first if you want to run it.";

constexpr std::array program_extensions{"js",
    "ws",
    "exe",
    "com",
    "bat",
    "cmd",
    "msi",
    "msp",
    "scr",
    "ps1",
    "vbs",
    "vbe",
    "jse",
    "wsf",
    "wsh",
    "hta",
    "lnk",
    "reg",
    "jar",
    "cpl",
    "pif",
    "url",
    "inf",
    "sct",
    "psm1",
    "appx",
    "msix",
    "gadget",
    // Linux desktops run these when opened.
    "desktop",
    "sh",
    "run",
    "appimage"};

std::atomic<unsigned> open_counter{0};

#ifndef _WIN32
/// How long an opener may take to hand the address on; one still running then is running the file manager itself.
constexpr std::chrono::seconds opener_limit{10};

/// Whether `program` opens the address: it ends well, or is still running the program it chose at the limit.
bool opened_by(const std::string& program, const std::vector<std::string>& arguments)
{
    ProcessRequest request = silent_request(program, arguments);
    request.limit = opener_limit;
    const ProcessResult run = run_process(request);
    return run.started && (run.exit_code == 0 || run.timed_out);
}
#endif

std::optional<std::string> start_opener(const fs::path& path)
{
#ifdef _WIN32
    const auto failed = launch_program_silently("explorer.exe", {path.string()});
#else
    const auto failed = launch_program_silently("xdg-open", {path.string()});
#endif
    if (failed)
        return not_opened;
    return std::nullopt;
}

/// A file with an execute bit runs as a program when a desktop opens it.
bool has_execute_bit(const fs::path& path)
{
#ifdef _WIN32
    (void)path;
    return false;
#else
    std::error_code error;
    const auto perms = fs::status(path, error).permissions();
    if (error)
        return false;
    return (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
#endif
}

/// The cache folder, made for this user alone; none when it cannot be made or is not safely ours.
std::optional<fs::path> own_cache_folder()
{
    const fs::path folder = open_cache_folder();
    std::error_code error;
    fs::create_directories(folder, error);
#ifndef _WIN32
    // In a shared temporary folder someone else may have made the name first: use it only when it is a real
    // folder owned by this user, and keep it private.
    struct stat info {
    };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::nullopt;
    if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return std::nullopt;
#endif
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

/// A fresh folder for one open inside the cache folder, named with the process id and a counter.
std::optional<fs::path> make_open_folder()
{
    const auto cache = own_cache_folder();
    if (!cache)
        return std::nullopt;
#ifndef _WIN32
    std::string name =
        (*cache / (std::to_string(::getpid()) + "-" + std::to_string(open_counter++) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    return fs::path(name);
#else
    const fs::path folder = *cache / (std::to_string(_getpid()) + "-" + std::to_string(open_counter++));
    std::error_code error;
    if (!fs::create_directory(folder, error) || error)
        return std::nullopt;
    return folder;
#endif
}

} // namespace

bool is_program_file(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return false;
    const std::string extension = ascii_lower(name.substr(dot + 1));
    return std::find(program_extensions.begin(), program_extensions.end(), extension) != program_extensions.end();
}

void clean_open_cache_folder()
{
    const fs::path folder = open_cache_folder();
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return;
    const auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> old;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::error_code time_error;
        const auto written = fs::last_write_time(it->path(), time_error);
        if (!time_error && now - written > cache_lifetime)
            old.push_back(it->path());
    }
    for (const fs::path& path : old) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

namespace
{

/// The item's local path, fetched first when it is on another computer, after every check of its name and kind.
Result<fs::path> item_to_open(RemoteFileOps& remote, const CopyPlace& place, const std::string& name)
{
    if (!is_usable_name(name))
        return {std::nullopt, "That name cannot be used here."};
    if (is_program_file(name))
        return {std::nullopt, program_sentence};
    fs::path item;
    if (const auto* folder = std::get_if<fs::path>(&place)) {
        item = *folder / name;
    } else {
        if (!is_smbclient_safe_name(name))
            return {std::nullopt, std::string(smbclient_unsafe_name_text)};
        clean_open_cache_folder();
        const auto open_folder = make_open_folder();
        if (!open_folder)
            return {std::nullopt, "A folder for the file could not be made."};
        item = *open_folder / name;
        auto fetched = remote.fetch(std::get<RemoteFolder>(place), name, item, [](std::uint64_t) {
            return true;
        });
        if (!fetched.ok())
            return failed_like<fs::path>(fetched);
    }
    std::error_code error;
    if (!fs::exists(item, error))
        return {std::nullopt, not_opened};
    if (!fs::is_directory(item, error) && has_execute_bit(item))
        return {std::nullopt, program_sentence};
    return {std::move(item), {}};
}

} // namespace

std::optional<std::string> open_share_item(RemoteFileOps& remote, const CopyPlace& place, const std::string& name)
{
    auto item = item_to_open(remote, place, name);
    if (!item.ok())
        return item.error;
    return start_opener(*item.value);
}

std::optional<std::string> open_share_item_with(RemoteFileOps& remote,
    const CopyPlace& place,
    const std::string& name,
    const DesktopProgram& program)
{
    auto item = item_to_open(remote, place, name);
    if (!item.ok())
        return item.error;
    std::vector<std::string> words = exec_command_words(program.exec, item.value->string());
    if (words.empty())
        return "That program could not be started.";
    const std::string command = words.front();
    words.erase(words.begin());
    if (launch_program_silently(command, words))
        return "That program could not be started.";
    return std::nullopt;
}

std::optional<std::string> open_location(const std::string& address)
{
    const bool has_control = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
    if (!has_control && address.size() > 6 && address.starts_with("smb://")) {
#ifdef _WIN32
        // Windows opens a share by its network path: two backslashes, the computer, the share and its folders.
        const std::optional<std::string> unc = smb_url_to_unc(address);
        if (!unc)
            return "That location could not be opened.";
        return start_opener(fs::u8path(*unc));
#else
        // Desktops without xdg-open, or whose xdg-open knows no program for smb:// addresses, often still open
        // them through GIO.
        if (opened_by("xdg-open", {address}) || opened_by("gio", {"open", address}))
            return std::nullopt;
        return "That location could not be opened.";
#endif
    }
    std::error_code error;
    const fs::path path(address);
    if (!has_control && path.is_absolute() && fs::is_directory(path, error))
        return start_opener(path);
    return "That location could not be opened.";
}

} // namespace core
