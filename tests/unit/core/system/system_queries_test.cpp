#include "core/system/app_machine_id.h"
#include "core/system/powershell.h"
#include "core/system/system_queries.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScopedEnv;

const std::string run_key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string this_program()
{
    return fs::read_symlink("/proc/self/exe").string();
}

std::string read_whole_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RegistrySetRunValue, OnWritesTheRunValueWithThisProgramInQuotes)
{
    core::StartAtLoginCache cache;
    test::Standins bench;
    struct Case {
        const char* name;
        int exit_code;
        std::optional<std::string> error;
    };
    const Case cases[] = {{"reg accepts", 0, std::nullopt},
        {"reg refuses", 1, "the registry would not take the change"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.set_answer("reg.exe", {"", "", c.exit_code});
        EXPECT_EQ(core::registry_set_run_value(true, cache), c.error);
    }
    const auto calls = bench.calls("reg.exe");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments,
        (std::vector<std::string>{"add",
            run_key,
            "/v",
            "Zorvik Network Manager",
            "/t",
            "REG_SZ",
            "/d",
            "\"" + this_program() + "\" --background",
            "/f"}));
}

TEST(RegistrySetRunValue, OffRunsDeleteOnlyWhenTheValueExists)
{
    core::StartAtLoginCache cache;
    struct Case {
        const char* name;
        int query_exit;
        int delete_exit;
        std::vector<std::string> first_words;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {"absent: nothing to delete", 1, 0, {"query"}, std::nullopt},
        {"present: deleted", 0, 0, {"query", "delete"}, std::nullopt},
        {"present: delete refused", 0, 5, {"query", "delete"}, "the registry would not take the change"},
    };
    // Each set empties the cache, so every case starts with a query of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.set_answer_for_call("reg.exe", 1, {"", "", c.query_exit});
        bench.set_answer_for_call("reg.exe", 2, {"", "", c.delete_exit});
        EXPECT_EQ(core::registry_set_run_value(false, cache), c.error);
        std::vector<std::string> words;
        for (const auto& call : bench.calls("reg.exe"))
            words.push_back(call.arguments.at(0));
        EXPECT_EQ(words, c.first_words);
        if (c.first_words.size() == 2) {
            EXPECT_EQ(bench.calls("reg.exe").back().arguments,
                (std::vector<std::string>{"delete", run_key, "/v", "Zorvik Network Manager", "/f"}));
        }
    }
}

TEST(RegistryQueryRunValue, AnswerIsReusedForFourWholeSeconds)
{
    core::StartAtLoginCache cache;
    test::Standins bench;
    bench.set_answer("reg.exe", {"", "", 0});
    const auto t0 = std::chrono::steady_clock::now() + 2000h;
    struct Step {
        const char* name;
        std::chrono::milliseconds at;
        int reg_exit;
        bool expected;
        std::size_t calls;
    };
    const Step steps[] = {
        {"first query asks reg", 0ms, 0, true, 1},
        {"4.9 s later: cached", 4900ms, 1, true, 1},
        {"5.0 s later: asks again", 5000ms, 1, false, 2},
        {"just after: the new answer is cached", 5100ms, 0, false, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        bench.set_answer("reg.exe", {"", "", s.reg_exit});
        EXPECT_EQ(core::registry_query_run_value(cache, t0 + s.at), s.expected);
        EXPECT_EQ(bench.calls("reg.exe").size(), s.calls);
    }
    EXPECT_EQ(bench.calls("reg.exe")[0].arguments,
        (std::vector<std::string>{"query", run_key, "/v", "Zorvik Network Manager"}));
}

// The monotonic clock never runs back, so an answer stamped after the moment asked about cannot be trusted.
TEST(RegistryQueryRunValue, AnAnswerStampedLaterThanNowIsStale)
{
    core::StartAtLoginCache cache;
    test::Standins bench;
    const auto t0 = std::chrono::steady_clock::now() + 2000h;
    struct Step {
        const char* name;
        std::chrono::milliseconds at;
        int reg_exit;
        bool expected;
        std::size_t calls;
    };
    const Step steps[] = {
        {"first query asks reg", 0ms, 0, true, 1},
        {"1 s earlier than the stamp: asks again", -1000ms, 1, false, 2},
        {"the next query at the same moment is cached", -1000ms, 0, false, 2},
        {"an hour before the stamp: asks again", -3600000ms, 0, true, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        bench.set_answer("reg.exe", {"", "", s.reg_exit});
        EXPECT_EQ(core::registry_query_run_value(cache, t0 + s.at), s.expected);
        EXPECT_EQ(bench.calls("reg.exe").size(), s.calls);
    }
}

TEST(RegistrySetRunValue, ChangeEmptiesTheCache)
{
    core::StartAtLoginCache cache;
    test::Standins bench;
    bench.set_answer("reg.exe", {"", "", 1});
    EXPECT_FALSE(core::registry_query_run_value(cache));
    EXPECT_EQ(core::registry_set_run_value(true, cache),
        std::optional<std::string>("the registry would not take the change"));
    bench.set_answer("reg.exe", {"", "", 0});
    EXPECT_TRUE(core::registry_query_run_value(cache));
    EXPECT_EQ(bench.calls("reg.exe").size(), 3u);
}

// Without reg.exe (a Linux desktop) start at login is an XDG autostart entry.
TEST(RegistrySetRunValue, WithoutRegUsesAnAutostartEntry)
{
    core::StartAtLoginCache cache;
    test::Standins bench;
    const fs::path empty_bin = bench.folder() / "empty-bin";
    fs::create_directories(empty_bin);
    ScopedEnv path("PATH", empty_bin.string());
    ScopedEnv config("XDG_CONFIG_HOME", (bench.folder() / "config").string());
    const fs::path entry = bench.folder() / "config" / "autostart" / "zorvik-network-manager.desktop";

    EXPECT_EQ(core::autostart_entry_path(), entry);
    EXPECT_FALSE(core::registry_query_run_value(cache));
    EXPECT_EQ(core::registry_set_run_value(true, cache), std::nullopt);
    EXPECT_EQ(read_whole_file(entry), core::autostart_entry_text(this_program()));
    EXPECT_TRUE(core::registry_query_run_value(cache));
    EXPECT_EQ(core::registry_set_run_value(false, cache), std::nullopt);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(core::registry_query_run_value(cache));
}

TEST(AutostartEntry, PathFollowsTheXdgRules)
{
    struct Case {
        const char* name;
        std::optional<std::string> config_home;
        std::optional<std::string> home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"absolute XDG_CONFIG_HOME", "/cfg", "/home/u", fs::path("/cfg/autostart/zorvik-network-manager.desktop")},
        {"relative XDG_CONFIG_HOME is ignored",
            "cfg",
            "/home/u",
            fs::path("/home/u/.config/autostart/zorvik-network-manager.desktop")},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(core::autostart_entry_path(), c.expected);
    }
}

TEST(AutostartEntry, ExecQuotesThePathSoItStaysOneArgument)
{
    EXPECT_EQ(core::autostart_entry_text("/opt/My Apps/zorvik"),
        "[Desktop Entry]\nType=Application\nName=Zorvik Network Manager\n"
        "Exec=\"/opt/My Apps/zorvik\" --background\nTerminal=false\n");
    // '"', '`', '$' and '\' take a backslash inside the quotes, the backslash is escaped again as a string, and
    // '%' is doubled so it is no field code.
    EXPECT_EQ(core::autostart_entry_text("/a\"b`c$d\\e%f\ng"),
        "[Desktop Entry]\nType=Application\nName=Zorvik Network Manager\n"
        "Exec=\"/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f\\ng\" --background\nTerminal=false\n");
}

TEST(WindowsProductName, NameAndVersionFromTheListing)
{
    struct Case {
        const char* name;
        std::string listing;
        std::string expected;
    };
    const auto listing = [](const std::string& product, const std::string& build, const std::string& version) {
        return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\r\n"
               "    ProductName    REG_SZ    "
            + product + "\r\n    CurrentBuild    REG_SZ    " + build + "\r\n    DisplayVersion    REG_SZ    " + version
            + "\r\n";
    };
    const Case cases[] = {
        {"build 22000 makes Windows 10 into 11", listing("Windows 10 Pro", "22000", "21H2"), "Windows 11 Pro 21H2"},
        {"build 21999 keeps Windows 10", listing("Windows 10 Pro", "21999", "21H2"), "Windows 10 Pro 21H2"},
        {"build that is not a number keeps it", listing("Windows 10 Pro", "22000a", "21H2"), "Windows 10 Pro 21H2"},
        {"build with a plus sign counts", listing("Windows 10 Home", "+22631", "23H2"), "Windows 11 Home 23H2"},
        {"build beyond 32 bits keeps it", listing("Windows 10 Home", "4294967296", "x"), "Windows 10 Home x"},
        {"empty display version adds nothing", listing("Windows 10 Pro", "19045", ""), "Windows 10 Pro"},
        {"missing product name", "    CurrentBuild    REG_SZ    22631\r\n", "Windows"},
        {"empty output", "", "Windows"},
        {"name words joined by single blanks",
            "ProductName REG_SZ Windows   10\tEnterprise LTSC",
            "Windows 10 Enterprise LTSC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::windows_product_name_from_listing(c.listing), c.expected);
    }
}

TEST(WindowsProductName, AsksRegForTheCurrentVersionKey)
{
    struct Case {
        const char* name;
        int exit_code;
        std::string expected;
    };
    const Case cases[] = {{"reg answers", 0, "Windows 11 Pro 23H2"}, {"reg fails", 1, "Windows"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.set_answer_from_fixture("reg.exe", "reg/current-version.txt", c.exit_code);
        EXPECT_EQ(core::windows_product_name(), c.expected);
        ASSERT_EQ(bench.calls("reg.exe").size(), 1u);
        EXPECT_EQ(bench.calls("reg.exe")[0].arguments,
            (std::vector<std::string>{"query", "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"}));
    }
}

TEST(ComputerName, TrimmedOrTheHostName)
{
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    const Case cases[] = {
        {"blanks around are trimmed", "  STUDY-PC \t", "STUDY-PC"},
        {"unset gives the host name", std::nullopt, host},
        {"blank gives the host name", "   ", host},
        {"invalid text gives the host name", "PC\xFF", host},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv name("COMPUTERNAME", c.value);
        EXPECT_EQ(core::computer_name(), c.expected);
    }
}

TEST(AccountUserName, UserOrThePasswordDatabase)
{
    const passwd* own = ::getpwuid(::geteuid());
    ASSERT_NE(own, nullptr);
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    const Case cases[] = {
        {"blanks around are trimmed", "  fern \t", "fern"},
        {"unset, as in a root session, gives the account of this process", std::nullopt, own->pw_name},
        {"blank gives the account of this process", "   ", own->pw_name},
        {"invalid text gives the account of this process", "fern\xFF", own->pw_name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv name("USER", c.value);
        EXPECT_EQ(core::account_user_name(), c.expected);
    }
}

TEST(MachineGuid, FromRegOrFromMachineId)
{
    {
        test::Standins bench;
        bench.set_answer_from_fixture("reg.exe", "reg/machine-guid.txt");
        EXPECT_EQ(core::machine_guid(), std::optional<std::string>("8f1c2a3b-4d5e-6f70-8192-a3b4c5d6e7f8"));
        EXPECT_EQ(bench.calls("reg.exe")[0].arguments,
            (std::vector<std::string>{"query", "HKLM\\SOFTWARE\\Microsoft\\Cryptography", "/v", "MachineGuid"}));
        bench.set_answer("reg.exe", {"", "", 1});
        EXPECT_EQ(core::machine_guid(), std::nullopt);
    }
    EXPECT_EQ(core::machine_id_from_text("0123456789abcdef0123456789abcdef\n"),
        std::optional<std::string>("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(core::machine_id_from_text("\n"), std::nullopt);
    if (fs::exists("/etc/machine-id") && !read_whole_file("/etc/machine-id").empty()) {
        const auto empty = fs::temp_directory_path() / ("zorvik-no-reg-" + std::to_string(::getpid()));
        fs::create_directories(empty);
        ScopedEnv path("PATH", empty.string());
        const auto machine_id = core::machine_id_from_text(read_whole_file("/etc/machine-id"));
        ASSERT_TRUE(machine_id);
        EXPECT_EQ(core::machine_guid(), core::app_specific_machine_id(*machine_id));
        fs::remove(empty);
    }
}

TEST(UserNameIfSharedComputer, OnlyWhenTwoPeopleHaveProfiles)
{
    struct Case {
        const char* name;
        std::string fixture;
        std::optional<std::string> user;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"one person and service profiles", "reg/profile-list-one-person.txt", "anna", std::nullopt},
        {"two people", "reg/profile-list-two-people.txt", "anna", "anna"},
        {"parentheses and control characters removed", "reg/profile-list-two-people.txt", " (anna)\x7F\t", "anna"},
        {"no user name", "reg/profile-list-two-people.txt", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.set_answer_from_fixture("reg.exe", c.fixture);
        ScopedEnv user("USERNAME", c.user);
        EXPECT_EQ(core::user_name_if_shared_computer(), c.expected);
        EXPECT_EQ(bench.calls("reg.exe").at(0).arguments,
            (std::vector<std::string>{"query", "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList"}));
    }
}

TEST(CountUserProfiles, PeopleOnly)
{
    EXPECT_EQ(core::count_user_profiles("x\\S-1-5-18\nx\\S-1-5-21-1\nx\\s-1-12-1-77 \r\nS-1-5-21-\nx\\S-1-5-2"), 3u);
    EXPECT_EQ(core::count_user_profiles(""), 0u);
}

TEST(PowershellQuote, DoublesApostrophes)
{
    EXPECT_EQ(core::powershell_quote("O'Brien's printer"), "'O''Brien''s printer'");
    EXPECT_EQ(core::powershell_quote(""), "''");
}

} // namespace
