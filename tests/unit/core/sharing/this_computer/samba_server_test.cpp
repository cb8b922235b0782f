#include "core/sharing/this_computer/samba_server.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

TEST(SambaServer, PidFileGivesItsProcessOrNothing)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<long> pid;
    };
    const Case cases[] = {
        {"smbd's own line", "4242\n", 4242},
        {"no line break", "17", 17},
        {"spaces around", "  311 \n", 311},
        {"only the first line counts", "12\n34\n", 12},
        {"empty", "", std::nullopt},
        {"zero", "0\n", std::nullopt},
        {"negative", "-5\n", std::nullopt},
        {"words", "smbd\n", std::nullopt},
        {"digits and words", "12abc\n", std::nullopt},
        {"too large", "99999999999999999999999\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::pid_file_process(c.text), c.pid);
    }
}

// Without systemd smbd is found through its pid file, which is believed only while its number names a running smbd:
// not another program that has the number now, and not a process that has ended.
TEST(SambaServer, PidFileCountsOnlyForARunningSmbd)
{
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("zorvik-smbd-pid-" + std::to_string(::getpid()));
    fs::remove_all(top);
    fs::create_directories(top);
    // A program called smbd: a copy of sleep, so its process name is smbd.
    const fs::path smbd = top / "smbd";
    fs::copy_file("/bin/sleep", smbd);
    const std::string program = smbd.string();
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    // The child holds a close-on-exec pipe end; its end of file tells that smbd runs under its own name. Without it a
    // spawn that forks first (as under the sanitizers) can be asked about while it is still a copy of this program.
    int exec_done[2] = {-1, -1};
    ASSERT_EQ(::pipe2(exec_done, O_CLOEXEC), 0);
    pid_t server = 0;
    ASSERT_EQ(::posix_spawn(&server, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    ::close(exec_done[1]);
    char byte = 0;
    while (::read(exec_done[0], &byte, 1) < 0 && errno == EINTR) { }
    ::close(exec_done[0]);
    const auto pid_file = [&](long pid) {
        const fs::path file = top / ("smbd-" + std::to_string(pid) + ".pid");
        std::ofstream(file) << pid << "\n";
        return file;
    };

    EXPECT_TRUE(core::pid_file_names_smbd(pid_file(server))) << "a running smbd";
    EXPECT_FALSE(core::pid_file_names_smbd(pid_file(::getpid()))) << "a running process that is not smbd";
    EXPECT_FALSE(core::pid_file_names_smbd(top / "none.pid")) << "no pid file";
    ::kill(server, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(server, &status, 0), server);
    EXPECT_FALSE(core::pid_file_names_smbd(pid_file(server))) << "an smbd that has ended";
    fs::remove_all(top);
}

} // namespace
