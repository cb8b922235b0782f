#include "core/admin/admin_store.h"
#include "core/link/link_password.h"
#include "core/store/atomic_file.h"
#include "support/store_test_util.h"

#include <csignal>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using store_test::read_bytes;
using store_test::TempFolder;
using store_test::write_bytes;

constexpr const char* fixture_password = "p\xC3\xA4ssw\xC3\xB6rd \xE2\x9C\x93"; // hash in admin.json, from Python

fs::perms mode_of(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::all;
}

core::AdminStore quick_store(const fs::path& path)
{
    auto store = core::admin_file_load(path);
    store.new_iterations = 1000; // keeps the tests quick; the default is checked separately
    return store;
}

TEST(AdminStore, LoadsTheGoldenFileAndChecksPasswords)
{
    TempFolder temp;
    const auto path = core::admin_file_path(temp.path());
    write_bytes(path, store_test::fixture("admin.json"));
    const auto store = core::admin_file_load(path);
    ASSERT_TRUE(store.record);
    EXPECT_EQ(store.new_iterations, 200000u);
    EXPECT_EQ(core::admin_file_to_json(*store.record), store_test::fixture("admin.json"));
    EXPECT_TRUE(core::admin_password_matches(store, fixture_password));
    EXPECT_FALSE(core::admin_password_matches(store, "p\xC3\xA4ssw\xC3\xB6rd"));
}

TEST(AdminStore, ForeignOrDamagedFilesStayOnDiskAndOnlyForeignOnesMeanNoPassword)
{
    TempFolder temp;
    const std::string good = store_test::fixture("admin.json");
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged; // else foreign: no password is set
    };
    const Case cases[] = {
        {"version 2", replace("\"version\": 1", "\"version\": 2"), false},
        {"iterations 0", replace("200000", "0"), false},
        {"salt of odd length", replace("0e0f\"", "0e0\""), false},
        {"hash not hex", replace("\"hash\": \"0c", "\"hash\": \"zz"), false},
        {"recovery_hash missing",
            replace(",\n  \"recovery_hash\": \"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\"", ""),
            true},
        {"key given twice", replace("\"version\": 1,", "\"version\": 1, \"version\": 1,"), true},
        {"truncated", good.substr(0, 40), true},
        {"0-byte file, as a power cut leaves it", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = temp.path() / "admin.json";
        write_bytes(path, c.bytes);
        auto store = core::admin_file_load(path);
        EXPECT_EQ(store.damaged, c.damaged);
        // A damaged file keeps every change locked: a password is "set" that nothing matches.
        EXPECT_EQ(store.record.has_value(), c.damaged);
        EXPECT_FALSE(core::admin_password_matches(store, ""));
        EXPECT_FALSE(core::admin_password_matches(store, fixture_password));
        EXPECT_FALSE(core::admin_recovery_code_matches(store, "AAAAA-AAAAA-AAAAA-AAAAA"));
        if (c.damaged) {
            EXPECT_EQ(core::admin_password_set(store, "a new password 1").error, core::admin_file_damaged_text);
            EXPECT_EQ(core::admin_file_write(store), std::string(core::admin_file_damaged_text));
        }
        EXPECT_EQ(read_bytes(path), c.bytes);
    }
    // No file at all is still no password, the first start's state.
    const auto missing = core::admin_file_load(temp.path() / "none.json");
    EXPECT_FALSE(missing.record);
    EXPECT_FALSE(missing.damaged);
}

TEST(AdminStore, SaveKilledMidWriteLeavesTheOldPasswordInForce)
{
    TempFolder temp;
    const auto path = core::admin_file_path(temp.path());
    write_bytes(path, store_test::fixture("admin.json"));
    const pid_t child = ::fork();
    if (child == 0) {
        // Dies with half of a new file written, as a crash or a killed program would.
        (void)core::write_file_atomically_streamed(path, [](const core::ContentSink& sink) {
            sink("{\n  \"version\": 1,\n");
            ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto store = core::admin_file_load(path);
    EXPECT_FALSE(store.damaged);
    EXPECT_TRUE(core::admin_password_matches(store, fixture_password));
}

TEST(AdminStore, SetChangeRenewAndResetKeepTheirPromises)
{
    TempFolder temp;
    const auto path = core::admin_file_path(temp.path());
    auto store = quick_store(path);
    EXPECT_FALSE(core::admin_password_matches(store, ""));

    EXPECT_EQ(core::admin_password_set(store, "abcde").error, "The admin password needs at least 6 characters.");
    EXPECT_FALSE(fs::exists(path));

    const auto first_code = core::admin_password_set(store, "first pass");
    ASSERT_TRUE(first_code.value) << first_code.error;
    EXPECT_TRUE(std::regex_match(*first_code.value, std::regex("([A-HJ-NP-Z2-9]{5}-){3}[A-HJ-NP-Z2-9]{5}")));
    EXPECT_EQ(mode_of(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(core::admin_password_matches(core::admin_file_load(path), "first pass"));

    EXPECT_EQ(core::admin_password_store(store, "wrong pass", "second pass"),
        "The current admin password is not right.");
    EXPECT_EQ(core::admin_password_store(store, "first pass", "second pass"), std::nullopt);
    EXPECT_TRUE(core::admin_password_matches(store, "second pass"));
    EXPECT_FALSE(core::admin_password_matches(store, "first pass"));

    // Typed in small letters, with spaces and without dashes, the setup code still resets after a change.
    std::string typed;
    for (const char c : *first_code.value)
        typed += c == '-' ? std::string(" ") : std::string(1, static_cast<char>(std::tolower(c)));
    EXPECT_TRUE(core::admin_recovery_code_matches(store, typed));
    EXPECT_FALSE(core::admin_recovery_code_matches(store, *first_code.value + "A"));

    const auto renewed = core::admin_recovery_code_renew(store);
    ASSERT_TRUE(renewed.value);
    EXPECT_FALSE(core::admin_recovery_code_matches(store, *first_code.value));
    EXPECT_EQ(core::admin_reset_with_recovery_code(store, *first_code.value, "third pass").error,
        "That recovery code is not right.");
    const auto reset = core::admin_reset_with_recovery_code(store, *renewed.value, "third pass");
    ASSERT_TRUE(reset.value) << reset.error;
    const auto reloaded = core::admin_file_load(path);
    EXPECT_TRUE(core::admin_password_matches(reloaded, "third pass"));
    EXPECT_TRUE(core::admin_recovery_code_matches(reloaded, *reset.value));

    EXPECT_EQ(core::admin_state_clear(store), std::nullopt);
    EXPECT_FALSE(store.record);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(core::admin_state_clear(store), std::nullopt); // already gone is fine
    EXPECT_EQ(core::admin_recovery_code_renew(store).error, "No admin password is set.");
}

TEST(AdminStore, StoredIterationCountIsKeptAndNewSetupsUse200000)
{
    TempFolder temp;
    const auto path = temp.path() / "admin.json";
    auto store = quick_store(path);
    ASSERT_TRUE(core::admin_password_set(store, "first pass").value);
    ASSERT_EQ(core::admin_password_store(store, "first pass", "second pass"), std::nullopt);
    ASSERT_TRUE(core::admin_recovery_code_renew(store).value);
    EXPECT_EQ(core::admin_file_load(path).record->iterations, 1000u);

    auto fresh = core::admin_file_load(temp.path() / "other.json");
    ASSERT_TRUE(core::admin_password_set(fresh, "a new pass").value);
    EXPECT_EQ(fresh.record->iterations, 200000u);
}

TEST(AdminStore, FailedWritesLeaveTheOldPasswordInForce)
{
    TempFolder temp;
    const auto path = temp.path() / "data" / "admin.json";
    auto store = quick_store(path);
    ASSERT_TRUE(core::admin_password_set(store, "first pass").value);
    const auto before = store.record;
    // A folder in the file's place makes every write fail at the rename.
    fs::remove(path);
    fs::create_directories(path / "blocker");

    EXPECT_EQ(core::admin_password_store(store, "first pass", "second pass"), "Could not save the admin password.");
    EXPECT_EQ(core::admin_password_set(store, "other pass").error, "Could not save the admin password.");
    EXPECT_EQ(core::admin_recovery_code_renew(store).error, "Could not save the admin password.");
    EXPECT_EQ(store.record, before);
    EXPECT_TRUE(core::admin_password_matches(store, "first pass"));

    EXPECT_EQ(core::admin_state_clear(store), "Could not remove the admin password file.");
    EXPECT_EQ(store.record, before);
}

TEST(AdminStore, WithoutADataFolderEverythingLivesInMemory)
{
    auto store = core::admin_file_load(std::nullopt);
    store.new_iterations = 1000;
    ASSERT_TRUE(core::admin_password_set(store, "memory pass").value);
    EXPECT_TRUE(core::admin_password_matches(store, "memory pass"));
    EXPECT_EQ(core::admin_state_clear(store), std::nullopt);
}

TEST(AdminUnlock, DeadlineStartsAndExtendsOnlyWhileRunning)
{
    using namespace std::chrono;
    const steady_clock::time_point t0{seconds(1000)};
    core::AdminDeadline deadline;
    core::admin_unlock_extend(deadline, t0);
    EXPECT_FALSE(deadline);
    core::admin_unlock_now(deadline, t0);
    EXPECT_EQ(deadline, t0 + seconds(900));
    core::admin_unlock_extend(deadline, t0 + seconds(100));
    EXPECT_EQ(deadline, t0 + seconds(1000));
    core::admin_unlock_extend(deadline, t0 + seconds(1000)); // exactly at the deadline: unchanged
    EXPECT_EQ(deadline, t0 + seconds(1000));
}

TEST(LinkPasswordStore, SaveLoadAndRules)
{
    TempFolder temp;
    const auto path = core::link_file_path(temp.path());
    EXPECT_EQ(core::link_password_save(path, "1234567"), "The link password needs at least 8 characters.");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(core::link_password_load(path), std::nullopt);

    // A plain version-1 file left readable by others is read, and the next save makes it owner-only.
    write_bytes(path, store_test::fixture("link-password.json"));
    fs::permissions(path,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(core::link_password_load(path), "correct horse");
    ASSERT_EQ(core::link_password_save(path, "correct horse"), std::nullopt);
    EXPECT_EQ(mode_of(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_bytes(path), store_test::fixture("link-password.json"));
    EXPECT_EQ(core::link_password_load(path), "correct horse");

    EXPECT_EQ(core::remove_link_password_file(path), std::nullopt);
    EXPECT_EQ(core::remove_link_password_file(path), std::nullopt);
    EXPECT_FALSE(fs::exists(path));
}

TEST(LinkPasswordStore, DamagedFilesLoadAsNone)
{
    TempFolder temp;
    const auto path = temp.path() / "link-password.json";
    for (const char* bytes : {R"({"version": 0, "password": "correct horse"})",
             R"({"version": 1})",
             R"({"version": 3, "password": "correct horse"})",
             R"({"version": 1, "password": "short"})",
             R"({"version": 1, "password": null})",
             "",
             "{\"version\": 1, \"password\": \"correct horse\"} trailing"}) {
        SCOPED_TRACE(bytes);
        write_bytes(path, bytes);
        EXPECT_EQ(core::link_password_load(path), std::nullopt);
    }
    EXPECT_EQ(core::link_password_save(temp.path() / "file" / "x.json", "correct horse"), std::nullopt);
    write_bytes(temp.path() / "blocked", "");
    EXPECT_EQ(core::link_password_save(temp.path() / "blocked" / "x.json", "correct horse"),
        "Could not save the link password.");
}

} // namespace

namespace
{

// Files the user cannot read count as absent: defaults, no admin password, no Link password; nothing is lost.
TEST(StoredFiles, UnreadableFilesLockTheAdminAndGiveNoLinkPassword)
{
    TempFolder temp;
    const auto admin = temp.path() / "admin.json";
    const auto link = temp.path() / "link-password.json";
    write_bytes(admin, store_test::fixture("admin.json"));
    write_bytes(link, store_test::fixture("link-password.json"));
    fs::permissions(admin, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(link, fs::perms::owner_read | fs::perms::owner_write);
    const int code = store_test::run_as_unprivileged([&] {
        // An admin file that is there but cannot be read keeps changes locked rather than open.
        const auto store = core::admin_file_load(admin);
        const bool locked = store.damaged && !core::admin_password_matches(store, fixture_password);
        return locked && !core::link_password_load(link) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_bytes(admin), store_test::fixture("admin.json"));
    EXPECT_TRUE(core::link_password_load(link).has_value());
}

} // namespace
