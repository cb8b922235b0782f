#include "setup_run.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace setup
{

namespace
{

namespace fs = std::filesystem;

constexpr std::string_view program_file_name = "zorvik-network-manager.exe";

void remove_quietly(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

int fail(std::string_view text, int code, const fs::path& folder)
{
    show_setup_error(text);
    if (!folder.empty())
        remove_quietly(folder);
    return code;
}

#ifdef _WIN32

std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

bool write_all(HANDLE file, std::span<const std::byte> payload)
{
    while (!payload.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(payload.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(file, payload.data(), chunk, &written, nullptr) || written == 0)
            return false;
        payload = payload.subspan(written);
    }
    return true;
}

// The held handle shares reading only, so nothing can write or delete the file while it is open; what it reads
// back is the payload, so nothing changed it between the write and the hold either.
bool holds_payload(HANDLE file, std::span<const std::byte> payload)
{
    std::vector<std::byte> buffer(1 << 20);
    while (!payload.empty()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min(payload.size(), buffer.size()));
        if (!ReadFile(file, buffer.data(), chunk, &read, nullptr) || read == 0)
            return false;
        if (std::memcmp(buffer.data(), payload.data(), read) != 0)
            return false;
        payload = payload.subspan(read);
    }
    return true;
}

int unpack_and_run(std::span<const std::byte> payload, const fs::path& folder)
{
    const fs::path program = folder / program_file_name;
    HANDLE out = CreateFileW(program.c_str(),
        GENERIC_WRITE,
        FILE_SHARE_READ,
        nullptr,
        CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return fail(unpack_failed, exit_unpack_failed, folder);
    const bool written = write_all(out, payload);
    CloseHandle(out);
    if (!written)
        return fail(unpack_failed, exit_unpack_failed, folder);
    HANDLE held = CreateFileW(program.c_str(),
        GENERIC_READ,
        FILE_SHARE_READ,
        nullptr,
        OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return fail(start_failed, exit_start_failed, folder);
    if (!holds_payload(held, payload)) {
        CloseHandle(held);
        return fail(start_failed, exit_start_failed, folder);
    }
    std::wstring command = L"\"" + program.wstring() + L"\" --install";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    const BOOL started =
        CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    CloseHandle(held);
    if (!started)
        return fail(start_failed, exit_start_failed, folder);
    DWORD code = 0;
    const bool waited =
        WaitForSingleObject(child.hProcess, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (!waited)
        return fail(start_failed, exit_start_failed, folder);
    remove_quietly(folder);
    return exit_done;
}

#else

bool write_all(int fd, std::span<const std::byte> payload)
{
    while (!payload.empty()) {
        const ssize_t written = ::write(fd, payload.data(), payload.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        payload = payload.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The child runs from the descriptor setup holds, never from the path, so nothing can swap the file before it
// starts; the folder is this user's alone (0700).
int unpack_and_run(std::span<const std::byte> payload, const fs::path& folder)
{
    const fs::path program = folder / program_file_name;
    const int out = ::open(program.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (out < 0)
        return fail(unpack_failed, exit_unpack_failed, folder);
    const bool written = write_all(out, payload);
    const std::string own_copy = "/proc/self/fd/" + std::to_string(out);
    const int held = written ? ::open(own_copy.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const bool closed = ::close(out) == 0;
    if (!written || !closed || held < 0) {
        if (held >= 0)
            ::close(held);
        return fail(unpack_failed, exit_unpack_failed, folder);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string path = program.string();
        char* arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>("--install"), nullptr};
        ::fexecve(held, arguments, environ);
        ::_exit(127);
    }
    ::close(held);
    if (child < 0)
        return fail(start_failed, exit_start_failed, folder);
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // 127 from the child itself: fexecve failed, so the program never started.
    if (waited != child || (WIFEXITED(status) && WEXITSTATUS(status) == 127))
        return fail(start_failed, exit_start_failed, folder);
    remove_quietly(folder);
    return exit_done;
}

#endif

} // namespace

void show_setup_error(std::string_view text)
{
#ifdef _WIN32
    const std::wstring body = wide(text);
    const std::wstring title = wide(error_title);
    MessageBoxW(nullptr, body.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
#else
    std::fprintf(stderr,
        "%.*s: %.*s\n",
        static_cast<int>(error_title.size()),
        error_title.data(),
        static_cast<int>(text.size()),
        text.data());
#endif
}

fs::path system_temporary_folder()
{
#ifdef _WIN32
    std::wstring buffer(MAX_PATH + 1, L'\0');
    using TempPath2 = DWORD(WINAPI*)(DWORD, LPWSTR);
    const auto newer = reinterpret_cast<TempPath2>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W")));
    const DWORD length = newer ? newer(static_cast<DWORD>(buffer.size()), buffer.data())
                               : GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    buffer.resize(length);
    return fs::path(buffer);
#else
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? fs::path(folder) : fs::path("/tmp");
#endif
}

int run_setup(std::span<const std::byte> payload, const fs::path& temporary_folder)
{
#ifdef _WIN32
    // The user's own temporary folder; a left-over folder of an earlier run with the same id is reused.
    const fs::path folder = temporary_folder / ("ZorvikNetworkManagerSetup-" + std::to_string(GetCurrentProcessId()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return fail(unpack_failed, exit_unpack_failed, {});
    std::error_code ignored;
    fs::remove(folder / program_file_name, ignored);
#else
    // A shared temporary folder: a fresh name nobody could take first, readable by this user only.
    std::error_code ec;
    fs::create_directories(temporary_folder, ec);
    std::string pattern =
        (temporary_folder / ("ZorvikNetworkManagerSetup-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return fail(unpack_failed, exit_unpack_failed, {});
    const fs::path folder(pattern);
#endif
    return unpack_and_run(payload, folder);
}

} // namespace setup
