#include "core/system/disk_sync.h"
#include "support/wait_limits.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

#if defined(__x86_64__)
constexpr unsigned this_architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned this_architecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned this_architecture = 0;
#endif

/// Makes the system call `number` fail with `error` for this process from now on, as a disk that cannot write does;
/// every other call goes through. False when the system refuses the filter.
bool make_call_fail(long number, int error)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

/// What a child process saw of one sync.
struct SyncSeen {
    /// The call's own outcome: 0 for done, else an error number (or 1 for a false answer).
    int outcome = -1;
    int files_told = 0;
    int copies_told = 0;
    int folders_told = 0;
};

/// Runs `sync` of `folder` in a child process in which the system call `failing` (when set) fails with EIO, and tells
/// what the sync answered and what a disk-sync watch was told there. None when the child could not run it.
std::optional<SyncSeen> seen_in_child(std::optional<long> failing, int (*sync)(const fs::path&), const fs::path& folder)
{
    int pipe_ends[2] = {-1, -1};
    if (::pipe(pipe_ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        SyncSeen seen;
        {
            const core::DiskSyncWatch watch([&seen](core::DiskSyncKind kind, const fs::path&) {
                ++(kind == core::DiskSyncKind::File          ? seen.files_told
                        : kind == core::DiskSyncKind::Placed ? seen.copies_told
                                                             : seen.folders_told);
            });
            if (failing && !make_call_fail(*failing, EIO))
                ::_exit(2);
            seen.outcome = sync(folder);
        }
        const bool told = ::write(pipe_ends[1], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
        ::_exit(told ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    SyncSeen seen;
    const bool read = child > 0 && ::read(pipe_ends[0], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
    ::close(pipe_ends[0]);
    int status = 0;
    if (child > 0)
        (void)::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return seen;
}

std::string contents_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path scratch_folder()
{
    return fs::temp_directory_path() / ("zorvik-disk-sync-" + std::to_string(::getpid()));
}

int rename_new_over_old(const fs::path& folder)
{
    return core::rename_whole_file(folder / "new.part", folder / "file.txt").value();
}

int sync_placed_copy_in(const fs::path& folder)
{
    return core::sync_placed_copies({folder / "new.part"}, {folder}) ? 0 : 1;
}

// A file that replaces another takes the name only once the disk holds its bytes, and a disk that cannot write them
// leaves the old file whole under its name and the new one beside it; a new name waits for no disk. A move's sources
// go only once the disk wrote its copies. The watch hears of the syncs the disk did, not of those it failed. The disk
// fails as the system makes the very call fail (in a child process), so a sync that is never asked is caught too.
TEST(DiskSync, ANameOrASourceGoesOnlyOnceTheDiskWroteTheBytes)
{
    if (this_architecture == 0)
        GTEST_SKIP() << "no system call filter for this processor here";
    struct Case {
        const char* name;
        bool old_file;
        std::optional<long> failing;
        int (*sync)(const fs::path&);
        int outcome;
        /// Under the name afterwards, and whether the new file is still beside it.
        const char* named;
        bool new_left;
        int files_told;
        int copies_told;
        int folders_told;
    };
    const Case cases[] = {
        {"a file replacing another, written", true, std::nullopt, rename_new_over_old, 0, "new", false, 1, 0, 0},
        {"a file replacing another, the disk failing", true, SYS_fsync, rename_new_over_old, EIO, "old", true, 0, 0, 0},
        {"a file taking a new name, the disk failing", false, SYS_fsync, rename_new_over_old, 0, "new", false, 0, 0, 0},
        {"a move's copy and its folder, written", true, std::nullopt, sync_placed_copy_in, 0, "old", true, 0, 1, 1},
        {"a move's copy, the disk failing", true, SYS_fsync, sync_placed_copy_in, 1, "old", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scratch_folder();
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "new.part") << "new";
        if (c.old_file)
            std::ofstream(folder / "file.txt") << "old";
        const std::optional<SyncSeen> seen = seen_in_child(c.failing, c.sync, folder);
        ASSERT_TRUE(seen.has_value()) << "the child ran the sync";
        EXPECT_EQ(seen->outcome, c.outcome);
        EXPECT_EQ(contents_of(folder / "file.txt"), c.named);
        EXPECT_EQ(fs::exists(folder / "new.part"), c.new_left);
        EXPECT_EQ(seen->files_told, c.files_told);
        EXPECT_EQ(seen->copies_told, c.copies_told);
        EXPECT_EQ(seen->folders_told, c.folders_told);
    }
    fs::remove_all(scratch_folder());
}

/// How many files this process holds open.
std::ptrdiff_t open_descriptors()
{
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

// A file handed over for an early start is written as it is and let go of once its writing began, however many are
// handed over at once and whatever happens to them meanwhile: renamed or removed at once, or no file at all. No sync
// is told for any, as a start is none.
TEST(DiskSync, AnEarlyStartLetsGoOfEveryFileAndIsNoSync)
{
    const fs::path folder = scratch_folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    constexpr int count = 300;
    const std::string bytes(64 * 1024, 'x');
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / (std::to_string(i) + ".bin"), std::ios::binary) << bytes;
    const std::ptrdiff_t open_before = open_descriptors();
    int told = 0;
    {
        const core::DiskSyncWatch watch([&told](core::DiskSyncKind, const fs::path&) {
            ++told;
        });
        for (int i = 0; i < count; ++i) {
            const fs::path file = folder / (std::to_string(i) + ".bin");
            core::start_writing_soon(file);
            if (i % 3 == 1)
                fs::rename(file, folder / (std::to_string(i) + ".moved"));
            else if (i % 3 == 2)
                fs::remove(file);
        }
        core::start_writing_soon(folder / "none.bin");
        const auto limit = std::chrono::steady_clock::now() + test::hang_limit;
        while (open_descriptors() > open_before && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(open_descriptors(), open_before) << "every file handed over was let go of";
    EXPECT_EQ(told, 0);
    for (int i = 0; i < count; i += 3)
        EXPECT_EQ(contents_of(folder / (std::to_string(i) + ".bin")), bytes);
    for (int i = 1; i < count; i += 3)
        EXPECT_EQ(contents_of(folder / (std::to_string(i) + ".moved")), bytes);
    fs::remove_all(folder);
}

} // namespace
