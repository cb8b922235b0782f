#include "core/sharing/name_checks.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/system/process_run.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/peak_memory.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

bool has_argument(const std::vector<std::string>& arguments, const std::string& text)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return argument.find(text) != std::string::npos;
    });
}

TEST(SmbclientRun, InvocationKeepsThePasswordOutOfTheArguments)
{
    struct Case {
        const char* name;
        core::RemoteFolder folder;
        std::vector<std::string> arguments;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    const Case cases[] = {
        {"guest at the top of a share",
            {"192.168.1.20", "Public", {}, std::nullopt},
            {"//192.168.1.20/Public", "-U", "guest%", "-t", "2000000", "-c", "ls"},
            {}},
        {"sign-in and folders",
            {"10.0.0.2", "Private", {"Photos", "2026"}, core::SignIn{"anna", "s3cret;%"}},
            {"//10.0.0.2/Private", "-U", "anna", "-D", "Photos/2026", "-t", "2000000", "-c", "ls"},
            {{"PASSWD", "s3cret;%"}}},
        {"address written out again",
            {"FE80:0:0::1", "S", {}, std::nullopt},
            {"//fe80::1/S", "-U", "guest%", "-t", "2000000", "-c", "ls"},
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto invocation = core::smbclient_invocation(c.folder, "ls");
        ASSERT_TRUE(invocation.ok());
        EXPECT_EQ(invocation.value->arguments, c.arguments);
        EXPECT_EQ(invocation.value->environment, c.environment);
        if (c.folder.sign_in) {
            EXPECT_FALSE(has_argument(invocation.value->arguments, c.folder.sign_in->password));
        }
    }
}

TEST(SmbclientRun, RefusalsComeBeforeAnyProgramRuns)
{
    // With no smbclient to be found, a refusal of the location shows that nothing was started.
    test::ScopedEnv path("PATH", std::string("/nonexistent"));
    const fs::path home = fs::temp_directory_path() / ("zorvik-refusal-test-" + std::to_string(::getpid()));
    test::ScopedEnv home_variable("HOME", home.string());
    test::ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    const auto missing =
        fs::exists("/usr/sbin/smbclient") || fs::exists("/sbin/smbclient") || fs::exists("/usr/local/sbin/smbclient");
    core::SmbclientFileOps ops(core::JobControl{});
    struct Case {
        const char* name;
        core::RemoteFolder folder;
        std::string item;
        const char* sentence;
    };
    const char* unsafe = core::smbclient_unsafe_name_text;
    const Case cases[] = {
        {"host name", {"office-pc", "Public", {}, std::nullopt}, "a.txt", "That address is not valid."},
        {"dot dot folder",
            {"10.0.0.2", "Public", {".."}, std::nullopt},
            "a.txt",
            "That folder name cannot be opened here."},
        {"slash in the share",
            {"10.0.0.2", "Pub/lic", {}, std::nullopt},
            "a.txt",
            "That folder name cannot be opened here."},
        {"quote in the item", {"10.0.0.2", "Public", {}, std::nullopt}, "a\"; !rm", unsafe},
        {"semicolon in the item", {"10.0.0.2", "Public", {}, std::nullopt}, "a;b", unsafe},
        {"wildcard in the item", {"10.0.0.2", "Public", {}, std::nullopt}, "*", unsafe},
        {"control character in the item", {"10.0.0.2", "Public", {}, std::nullopt}, "a\nb", unsafe},
        {"backslash in the item", {"10.0.0.2", "Public", {}, std::nullopt}, "..\\x", unsafe},
        {"dot dot item", {"10.0.0.2", "Public", {}, std::nullopt}, "..", unsafe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto removed = ops.remove(c.folder, c.item, false);
        EXPECT_FALSE(removed.ok());
        EXPECT_EQ(removed.error, c.sentence);
    }
    if (!missing) {
        const auto listed = ops.list({"10.0.0.2", "Public", {}, std::nullopt});
        EXPECT_EQ(listed.error, core::smbclient_missing_text) << "a usable location meets the missing program";
    }
    fs::remove_all(home);
}

// An smbclient that answers with a gibibyte: the listing fails with the sentence, and no more than the cap is held.
TEST(SmbclientRun, OutputPastTheCapIsRefusedWithASentence)
{
    const fs::path folder = fs::temp_directory_path() / ("zorvik-smbclient-flood-" + std::to_string(::getpid()));
    fs::create_directories(folder / "bin");
    const fs::path program = folder / "bin" / "smbclient";
    std::ofstream(program) << "#!/bin/sh\nexec head -c 1073741824 /dev/zero\n";
    fs::permissions(program, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    const std::string sentence = core::output_cut_text("smbclient", core::smbclient_output_cap);
    EXPECT_EQ(sentence,
        "The program \"smbclient\" gave a longer answer than 32 MiB, so it was stopped and its answer was not used.");

    core::Result<std::string> listing;
    core::Result<std::vector<core::ShareEntry>> shares;
    const auto rise = test::peak_memory_rise([&] {
        EXPECT_TRUE(test::memory_stays_within(test::flood_memory_bound, [&] {
            listing = core::run_smbclient({"10.0.0.2", "Public", {}, std::nullopt}, folder, "ls", core::JobControl{});
            shares = core::list_computer_shares_smbclient("10.0.0.2", std::nullopt, core::JobControl{});
        }));
    });
    EXPECT_FALSE(listing.ok());
    EXPECT_EQ(listing.error, sentence);
    EXPECT_EQ(shares.error, sentence);
    fs::remove_all(folder);
    if (!rise)
        GTEST_SKIP() << "the peak memory of this process cannot be told here (no /proc, or a sanitizer build)";
    // The cap, with room for the pipe and the listing's copies: far below the gibibyte.
    EXPECT_LT(*rise, 100u * 1024 * 1024);
}

// A listing made once, as a window lists the folder it shows, is one smbclient run with the command on its
// command line, ended when the listing is back: no conversation is opened for it (a conversation writes its answer
// line by line, which costs a third more for a folder of thousands). The program's own temporary names stay out.
TEST(SmbclientRun, AListingMadeOnceIsOneRunThatEnds)
{
    const fs::path folder = fs::temp_directory_path() / ("zorvik-smbclient-once-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    const fs::path runs = folder / "runs.txt";
    const std::string part = core::copy_part_name();
    // Says how it was called, then answers as smbclient lists a folder, whatever comes on its input.
    std::ofstream(folder / "bin" / "smbclient")
        << "#!/bin/sh\necho \"$$ $*\" >> '" << runs.string() << "'\n"
        << "printf '  .                                   D        0  Mon Dec 14 10:00:00 2026\\n'\n"
        << "printf '  Albums                              D        0  Mon Dec 14 10:00:00 2026\\n'\n"
        << "printf '  notes.txt                           A     1234  Mon Dec 14 10:00:00 2026\\n'\n"
        << "printf '  " << part << "      A       10  Mon Dec 14 10:00:00 2026\\n'\n"
        << "printf '\\t\\t61252 blocks of size 1024. 5678 blocks available\\n'\n";
    fs::permissions(folder / "bin" / "smbclient", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv home("HOME", folder.string());
    test::ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);

    struct Case {
        const char* name;
        core::RemoteFolder place;
        const char* arguments;
    };
    const Case cases[] = {
        {"the top of a share",
            {"10.0.0.2", "Public", {}, std::nullopt},
            "//10.0.0.2/Public -U guest% -t 2000000 -c ls"},
        {"a folder inside",
            {"10.0.0.2", "Public", {"Music", "2026"}, std::nullopt},
            "//10.0.0.2/Public -U guest% -D Music/2026 -t 2000000 -c ls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(runs);
        const auto listed = core::list_folder_once(c.place, core::JobControl{});
        ASSERT_TRUE(listed.ok()) << listed.error;
        std::vector<std::string> names;
        for (const core::FolderItem& item : *listed.value)
            names.push_back(item.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Albums", "notes.txt"})) << "the program's own part is left out";

        std::ifstream log(runs);
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 1U) << "one smbclient run";
        const auto space = lines.front().find(' ');
        EXPECT_EQ(lines.front().substr(space + 1), c.arguments) << "the command on its command line";
        const fs::path process = "/proc/" + lines.front().substr(0, space);
        EXPECT_FALSE(fs::exists(process)) << "smbclient has ended and was reaped";
    }
    fs::remove_all(folder);
}

TEST(ShareWorkFolders, CacheFolderAndPrivateWorkFolders)
{
    const fs::path home = fs::temp_directory_path() / ("zorvik-cache-test-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    {
        struct Case {
            const char* name;
            std::optional<std::string> cache;
            std::optional<std::string> home;
            fs::path expected;
        };
        const Case cases[] = {
            {"absolute cache variable", "/var/cache/x", home.string(), "/var/cache/x/zorvik-network-manager/open"},
            {"relative cache variable uses HOME",
                "rel/cache",
                home.string(),
                home / ".cache" / "zorvik-network-manager" / "open"},
            {"neither variable", std::nullopt, std::nullopt, fs::temp_directory_path() / "zorvik-network-manager-open"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            test::ScopedEnv cache("XDG_CACHE_HOME", c.cache);
            test::ScopedEnv home_variable("HOME", c.home);
            EXPECT_EQ(core::open_cache_folder(), c.expected);
        }
    }
    test::ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    test::ScopedEnv home_variable("HOME", home.string());
    auto first = core::ShareWorkFolder::make();
    auto second = core::ShareWorkFolder::make();
    ASSERT_TRUE(first.ok() && second.ok());
    const std::string stem = "zorvik-nm-" + std::to_string(QCoreApplication::applicationPid()) + "-";
    for (const auto* folder : {&*first.value, &*second.value}) {
        SCOPED_TRACE(folder->path().string());
        EXPECT_EQ(folder->path().parent_path(), home / ".cache" / "zorvik-network-manager" / "work");
        EXPECT_TRUE(folder->path().filename().string().starts_with(stem));
        struct stat info {
        };
        ASSERT_EQ(::lstat(folder->path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(::lstat(folder->path().parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << "the work folder's parent is closed to others";
    }
    EXPECT_NE(first.value->path(), second.value->path());
    const fs::path gone = first.value->path();
    first.value.reset();
    EXPECT_FALSE(fs::exists(gone)) << "a work folder goes with its object";

    // A "work" name planted as a link to somewhere else is never used.
    const fs::path planted_home = home / "planted";
    fs::create_directories(planted_home / ".cache" / "zorvik-network-manager");
    fs::create_directories(home / "elsewhere");
    fs::create_directory_symlink(home / "elsewhere", planted_home / ".cache" / "zorvik-network-manager" / "work");
    test::ScopedEnv planted("HOME", planted_home.string());
    auto third = core::ShareWorkFolder::make();
    ASSERT_TRUE(third.ok());
    EXPECT_TRUE(fs::is_empty(home / "elsewhere"));
    EXPECT_EQ(third.value->path().parent_path(), fs::temp_directory_path());
    third.value.reset();
    second.value.reset();
    fs::remove_all(home);
}

/// Set for the run of the next test inside a mount namespace of its own: the folder where a memory disk was mounted
/// for it.
constexpr const char* second_disk_marker = "ZORVIK_TEST_SECOND_DISK";

bool same_disk(const fs::path& a, const fs::path& b)
{
    struct stat a_info {
    };
    struct stat b_info {
    };
    return ::stat(a.c_str(), &a_info) == 0 && ::stat(b.c_str(), &b_info) == 0 && a_info.st_dev == b_info.st_dev;
}

// The work folder of items that are then placed somewhere lies on that place's disk, so placing them is a rename:
// beside the opened-files cache when that is on the same disk, else hidden inside the place itself. Never in the
// system's temporary folder, which may be a small memory disk. The other disk is /dev/shm where that is not the
// temporary folder's; else the test runs again in a mount namespace of its own, with a memory disk mounted there.
TEST(ShareWorkFolders, AWorkFolderForAPlaceLiesOnItsDisk)
{
    fs::path other_disk = "/dev/shm";
    if (const char* mounted = std::getenv(second_disk_marker)) {
        other_disk = mounted;
        ASSERT_FALSE(same_disk(other_disk, fs::temp_directory_path())) << "no memory disk at " << other_disk;
    } else if (!fs::is_directory(other_disk) || same_disk(other_disk, fs::temp_directory_path())) {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            SKIP_OR_FAIL_BENCH() << "no second disk here (/dev/shm beside the temporary folder), and none can be "
                                    "mounted (needs root and unshare)";
        const fs::path mount_point = fs::temp_directory_path() / ("zorvik-second-disk-" + std::to_string(::getpid()));
        fs::create_directories(mount_point);
        const char* filter = "ShareWorkFolders.AWorkFolderForAPlaceLiesOnItsDisk";
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(second_disk_marker), QString::fromStdString(mount_point.string()));
        // Fixed commands over the test's own paths; the disk goes with the namespace.
        const auto run = test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
            {"-m",
                "--",
                "sh",
                "-c",
                "mount -t tmpfs -o size=64m,mode=0700 zorvik-test \"$0\" || exit 77; exec \"$1\" --gtest_filter=\"$2\"",
                mount_point.string(),
                fs::read_symlink("/proc/self/exe").string(),
                filter},
            environment,
            3 * test::hang_limit_ms);
        fs::remove(mount_point);
        if (run.finished && run.exit_code == 77)
            SKIP_OR_FAIL_BENCH() << "no second disk here, and no memory disk could be mounted: " << run.err;
        EXPECT_TRUE(test::every_inner_test_passed({run.finished, run.exit_code, run.out + run.err}, filter));
        return;
    }
    const fs::path home = fs::temp_directory_path() / ("zorvik-place-test-" + std::to_string(::getpid()));
    const fs::path memory = other_disk / ("zorvik-place-test-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::remove_all(memory);
    fs::create_directories(home / "to");
    fs::create_directories(memory / "to");
    const fs::path cache_work = home / ".cache" / "zorvik-network-manager" / "work";
    test::ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    test::ScopedEnv home_variable("HOME", home.string());
    test::ScopedEnv temporary("TMPDIR", (memory / "to").string());
    struct Case {
        const char* name;
        fs::path destination;
        fs::path expected_parent;
    };
    const Case cases[] = {
        {"on the cache's disk: beside the cache", home / "to", cache_work},
        {"on another disk: hidden inside the place", memory / "to", memory / "to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto work = core::ShareWorkFolder::make_for(c.destination);
        ASSERT_TRUE(work.ok()) << work.error;
        const fs::path made = work.value->path();
        EXPECT_EQ(made.parent_path(), c.expected_parent);
        const std::string name = made.filename().string();
        EXPECT_TRUE(name.starts_with(core::own_run_part_prefix()) || name.starts_with("zorvik-nm-")) << name;
        if (c.expected_parent == c.destination) {
            EXPECT_TRUE(core::is_own_temporary_name(name)) << "no listing shows it";
        }
        struct stat info {
        };
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        work.value.reset();
        EXPECT_FALSE(fs::exists(made)) << "it goes with its object";
    }
    // What a run stopped half-way left inside a place on another disk goes when the next download stages there;
    // a live run's folder, another computer's and the user's own stay.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string own = core::own_run_part_prefix();
    const std::string tail = "-0123456789abcdef.part";
    const fs::path left = memory / "to" / (own + std::to_string(gone) + tail);
    const fs::path live = memory / "to" / (own + std::to_string(::getppid()) + tail);
    const fs::path other_computer = memory / "to" / (".zorvik-00000000-" + std::to_string(gone) + tail);
    const fs::path users = memory / "to" / "holiday";
    for (const fs::path& folder : {left, live, other_computer, users}) {
        fs::create_directories(folder);
        std::ofstream(folder / "a.jpg") << "photo";
    }
    {
        auto work = core::ShareWorkFolder::make_for(memory / "to");
        ASSERT_TRUE(work.ok()) << work.error;
    }
    EXPECT_FALSE(fs::exists(left)) << "a stopped run's work folder stays behind";
    EXPECT_TRUE(fs::exists(live / "a.jpg")) << "a live run's work folder was removed";
    EXPECT_TRUE(fs::exists(other_computer / "a.jpg")) << "another computer's work folder was removed";
    EXPECT_TRUE(fs::exists(users / "a.jpg")) << "the user's own folder was removed";
    auto nowhere = core::ShareWorkFolder::make_for(home / "missing");
    EXPECT_FALSE(nowhere.ok()) << "no folder for a place that is not there";
    fs::remove_all(home);
    fs::remove_all(memory);
}

} // namespace
