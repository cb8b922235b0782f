#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/sharing_account.h"
#include "core/sharing/this_computer/windows_shares.h"
#include "core/sharing/windows/powershell_json.h"
#include "core/wifi/wifi_profile_line.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

std::vector<std::string> names_of(const std::vector<core::LocalShare>& shares)
{
    std::vector<std::string> names;
    for (const auto& share : shares)
        names.push_back(share.name);
    return names;
}

TEST(PowershellAnswers, SharedFolderListsInEveryShape)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"empty array", "[]", {}},
        {"null", "null", {}},
        {"empty text", "", {}},
        {"white space only", " \r\n\t", {}},
        {"bare object is a list of one", R"({"name":"Docs","path":"C:\\Docs"})", {"Docs"}},
        {"byte-order mark", "\xEF\xBB\xBF[{\"name\":\"A\",\"path\":\"p\"}]", {"A"}},
        {"space then byte-order mark", " \xEF\xBB\xBF[{\"name\":\"A\",\"path\":\"p\"}]", {"A"}},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[{\"name\":\"A\",\"path\":\"p\"}]", {"A"}},
        {"hidden share and null path dropped",
            R"([{"name":"C$","path":"C:\\"},{"name":"X","path":null},{"name":"Y","path":"y"}])",
            {"Y"}},
        {"sorted by lower-cased name",
            R"([{"name":"beta","path":"b"},{"name":"Alpha","path":"a"},{"name":"alpha2","path":"c"}])",
            {"Alpha", "alpha2", "beta"}},
        {"trailing text is refused", R"([{"name":"A","path":"p"}] x)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names_of(core::read_shared_folders(c.text)), c.names);
    }
}

TEST(PowershellAnswers, FlagsCountOnlyAsBooleans)
{
    struct Case {
        const char* name;
        std::string entry;
        bool writable;
    };
    const Case cases[] = {
        {"no known key", R"({"name":"A","path":"p"})", true},
        {"known with write false", R"({"name":"A","path":"p","known":true,"write":false})", false},
        {"known with write as text", R"({"name":"A","path":"p","known":true,"write":"true"})", false},
        {"known as text", R"({"name":"A","path":"p","known":"true","write":false})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shares = core::read_shared_folders(c.entry);
        ASSERT_EQ(shares.size(), 1U);
        EXPECT_EQ(shares[0].writable, c.writable);
        EXPECT_FALSE(shares[0].guest_ok);
        EXPECT_TRUE(shares[0].can_stop);
    }
    const auto state = core::windows_sharing_state_of(R"({"server":1,"firewall":true,"public":"true"})");
    EXPECT_EQ(state.server, core::FileServerState::Missing);
    EXPECT_TRUE(state.sharing_rules_on);
    EXPECT_FALSE(state.network_public);
    EXPECT_TRUE(state.answered);
}

TEST(ShareNames, LettersOfAnyScriptDigitsSpacesDashesDots)
{
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"spaces around are trimmed", "  My Docs  ", true},
        {"other scripts", "\xD0\x94\xD0\xBE\xD0\xBA \xE5\x86\x99\xE7\x9C\x9F_1-2.x", true},
        {"leading dot", ".hidden", false},
        {"61 characters", std::string(61, 'a'), false},
        {"60 characters", std::string(60, 'a'), true},
        {"slash", "a/b", false},
        {"exclamation mark", "bad!", false},
        {"empty after trim", "   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::is_valid_share_name(c.text), c.valid);
    }
}

TEST(ShareFolderChecks, WindowsLocations)
{
    ::setenv("SystemRoot", "D:\\Win", 1);
    const auto whole = std::optional<std::string>(
        "Choose the whole folder location, starting with the drive, for example C:\\Users\\you\\Documents.");
    const auto system = std::optional<std::string>("That folder holds Windows, programs or everyone's personal files, "
                                                   "so it will not be shared. Choose one of your own folders.");
    const auto missing = std::optional<std::string>("That folder was not found on this computer.");
    struct Case {
        const char* name;
        std::string folder;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"drive root", "D:\\", system},
        {"users in capitals with backslash", "C:\\USERS\\", system},
        {"inside the Windows folder of SystemRoot", "D:\\Win\\Temp", system},
        {"program files inside", "c:\\Program Files\\App", system},
        {"no drive", "Users\\you", whole},
        {"control character", "C:\\a\tb", "The folder location has a character that cannot be used."},
        {"a folder inside users that does not exist here", "C:\\Users\\you\\Pictures", missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::check_share_folder_path(c.folder), c.answer);
    }
    ::unsetenv("SystemRoot");
}

TEST(ShareFolderChecks, LinuxLocations)
{
    const auto folder = std::filesystem::temp_directory_path() / "zorvik-share-check";
    std::filesystem::create_directories(folder / "Music");
    const std::string home = folder.string();
    struct Case {
        const char* name;
        std::string folder;
        bool accepted;
    };
    const Case cases[] = {
        {"root", "/", false},
        {"etc", "/etc", false},
        {"inside usr", "/usr/share", false},
        {"proc through dot-dot", "/tmp/../proc/1", false},
        {"the home folder itself", home + "/", false},
        {"relative", "Music", false},
        {"a folder of the user", home + "/Music", true},
        {"missing folder", home + "/Nope", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::checked_linux_share_folder(c.folder, home).ok(), c.accepted);
    }
    std::filesystem::remove_all(folder);
}

// Links are followed before every check: what is checked, and shared, is the folder the system would share.
TEST(ShareFolderChecks, LinuxLinksAreCheckedWhereTheyLead)
{
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("zorvik-share-links-" + std::to_string(::getpid()));
    fs::remove_all(top);
    const fs::path home = top / "home";
    fs::create_directories(home / "Music");
    fs::create_directories(top / "links");
    const auto link = [&](const std::string& name, const fs::path& target) {
        fs::create_directory_symlink(target, top / "links" / name);
        return (top / "links" / name).string();
    };
    struct Case {
        const char* name;
        std::string folder;
        std::optional<std::string> shared; // the resolved folder, or none when refused
    };
    const Case cases[] = {
        {"link to /etc", link("etc", "/etc"), std::nullopt},
        {"link to /var/lib", link("state", "/var/lib"), std::nullopt},
        {"link to /root", link("admin", "/root"), std::nullopt},
        {"link to a folder inside /usr", link("share", "/usr/share"), std::nullopt},
        {"link to the home folder", link("me", home), std::nullopt},
        {"relative link climbing to /etc", link("climb", "../../../../../../../../etc"), std::nullopt},
        {"link to a link to /etc", link("twice", top / "links" / "etc"), std::nullopt},
        {"a folder reached through a linked parent", link("system", "/usr") + "/lib", std::nullopt},
        {"dangling link", link("gone", top / "nowhere"), std::nullopt},
        {"link to a folder of the user", link("tunes", home / "Music"), (home / "Music").string()},
        {"a folder of the user through a dot-dot",
            (home / "Music" / ".." / "Music").string(),
            (home / "Music").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = core::checked_linux_share_folder(c.folder, home.string());
        EXPECT_EQ(checked.value, c.shared) << checked.error;
    }
    // The home folder given through a link of its own is still the home folder.
    fs::create_directory_symlink(home, top / "home-link");
    EXPECT_FALSE(core::checked_linux_share_folder(home.string(), (top / "home-link").string()).ok());
    fs::remove_all(top);
}

// Other people's homes and the system's own places are refused like the system folders, by name and through links,
// whatever Samba's owner-only rule would say later; the user's own folders stay open.
TEST(ShareFolderChecks, LinuxOtherPeoplesAndSystemPlaces)
{
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("zorvik-share-places-" + std::to_string(::getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "mine" / "Music");
    fs::create_directories(top / "links");
    const auto link = [&](const std::string& name, const fs::path& target) {
        fs::create_directory_symlink(target, top / "links" / name);
        return (top / "links" / name).string();
    };
    // Another account's home that exists here, for the link to it.
    std::optional<fs::path> other_home;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/home", ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            other_home = entry.path();
            break;
        }
    }
    const std::optional<std::string> system(
        "That folder holds the system, programs or everyone's personal files, so it will not be shared. Choose one "
        "of your own folders.");
    const std::optional<std::string> missing("That folder was not found on this computer.");
    struct Case {
        const char* name;
        std::string folder;
        std::string home;
        std::optional<std::string> answer;
    };
    const std::vector<Case> cases = {
        {"another person's home", "/home/bob", "/home/alice", system},
        {"a folder in another person's home", "/home/bob/Music", "/home/alice", system},
        {"climbing out of the own home", "/home/alice/../bob", "/home/alice", system},
        {"backups", "/var/backups", "/home/alice", system},
        {"logs", "/var/log", "/home/alice", system},
        {"inside the logs", "/var/log/apt", "/home/alice", system},
        {"mail", "/var/mail/", "/home/alice", system},
        {"the temporary folder", "/tmp", "/home/alice", system},
        {"the temporary folder with a slash", "/tmp/", "/home/alice", system},
        {"the other temporary folder", "/var/tmp", "/home/alice", system},
        {"inside the administrator's home", "/root/Documents", "/home/alice", system},
        {"a link to the logs", link("logs", "/var/log"), "/home/alice", system},
        {"a link to the temporary folder", link("tmp", "/tmp"), "/home/alice", system},
        {"a link to the backups",
            link("backups", "/var/backups"),
            "/home/alice",
            fs::exists("/var/backups") ? system : missing},
        {"the own home's folder is no other person's", "/home/alice/Nope", "/home/alice", missing},
        {"a home whose name begins with the user's", "/home/alice2", "/home/alice", system},
        {"a folder in a home whose name begins with the user's", "/home/alice2/Music", "/home/alice", system},
        {"a folder of the own home under /var", "/var/home/alice/Nope", "/var/home/alice", missing},
        {"the own home under /var itself", "/var/home/alice", "/var/home/alice", system},
        {"the homes under /var", "/var/home", "/var/home/alice", system},
        {"another person's home under /var", "/var/home/bob/Music", "/var/home/alice", system},
        {"a home under /var whose name begins with the user's", "/var/home/alice2/Music", "/var/home/alice", system},
        {"the system's state beside a home under /var", "/var/lib/samba", "/var/home/alice", system},
        {"the administrator's own folder", "/root/Nope", "/root", missing},
        {"a folder of the user", (top / "mine" / "Music").string(), (top / "mine").string(), std::nullopt},
        {"a link to a folder of the user",
            link("tunes", top / "mine" / "Music"),
            (top / "mine").string(),
            std::nullopt},
    };
    std::vector<Case> all = cases;
    if (other_home)
        all.push_back({"a link to another person's home", link("theirs", *other_home), "/home/alice", system});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const auto checked = core::checked_linux_share_folder(c.folder, c.home);
        EXPECT_EQ(checked.ok(), !c.answer.has_value()) << checked.error;
        EXPECT_EQ(checked.error, c.answer.value_or(""));
    }
    fs::remove_all(top);
}

TEST(ShareFolderChecks, NameIsCheckedBeforeTheFolder)
{
    const auto bad_name = core::share_folder_checked("bad!", "", false, false, "me");
    EXPECT_EQ(bad_name.error, "Give the share a short name using letters, digits, spaces, dashes or dots.");
    // A leading "-" would reach the sharing programs as an option; a dash further in is an ordinary character.
    const std::string dash = "A share name cannot begin with \"-\". Choose another name.";
    EXPECT_EQ(core::share_folder_checked("-s", "/tmp", false, false, "me").error, dash);
    EXPECT_EQ(core::share_folder_checked("  --help", "/tmp", false, false, "me").error, dash);
    EXPECT_EQ(core::new_share_name_refusal("my-docs"), std::nullopt);
    const auto no_user =
        core::share_folder_checked("Docs", std::filesystem::temp_directory_path().string() + "/..", false, false, " ");
    EXPECT_FALSE(no_user.ok());
}

TEST(SmbAddresses, NetworkPathsAndDecoding)
{
    struct Case {
        const char* name;
        std::string url;
        std::optional<std::string> unc;
    };
    const Case cases[] = {
        {"encoded space and slash", "smb://pc/share%20one/a%2Fb", "\\\\pc\\share one\\a\\b"},
        {"dot-dot part", "smb://pc/../c", std::nullopt},
        {"nothing after the scheme", "smb://", std::nullopt},
        {"quote mark", "smb://pc/a%22b", std::nullopt},
        {"other scheme", "http://pc/a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::smb_url_to_unc(c.url), c.unc);
    }
    EXPECT_EQ(core::percent_decode("100%zz%41"), "100%zzA");
}

TEST(ShareNotes, ListedAndAccessLines)
{
    struct Case {
        const char* name;
        bool listed;
        bool everyone;
        bool on_windows;
        std::vector<std::string> notes;
    };
    const std::string samba_waits =
        "Samba is not offering the folder yet. Press \"Set up sharing\" at the top of this page, then try again.";
    const std::string windows_waits =
        "Windows is not offering the folder yet. Press \"Set up sharing\" at the top of this page, then try again.";
    const Case cases[] = {
        {"Samba, sign-in",
            true,
            false,
            false,
            {"People sign in with a Samba account of this computer, such as the sharing account \"zorvikshare\"."}},
        {"Samba, everyone", true, true, false, {"Anyone on the network can open it without a user name and password."}},
        {"Samba, not listed yet",
            false,
            false,
            false,
            {samba_waits,
                "People sign in with a Samba account of this computer, such as the sharing account \"zorvikshare\"."}},
        {"Windows, sign-in",
            true,
            false,
            true,
            {"People sign in as \"PC\\homeuser\" with this computer's Windows password. A Windows account with no "
             "password cannot be used over the network."}},
        {"Windows, everyone, not listed yet",
            false,
            true,
            true,
            {windows_waits,
                "Anyone on the network may open it, but Windows still asks other computers for a user name and "
                "password unless its Guest sign-in is switched on, which this program does not change."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::share_notes(c.listed, c.everyone, "PC\\homeuser", c.on_windows), c.notes);
    }
}

TEST(SharingPassword, LengthAndCharacters)
{
    struct Case {
        const char* name;
        std::string password;
        std::optional<std::string> answer;
    };
    std::string six_non_ascii;
    for (int i = 0; i < 6; ++i)
        six_non_ascii += "\xC3\xA9";
    const Case cases[] = {
        {"6 characters", "abcdef", std::nullopt},
        {"128 characters", std::string(128, 'a'), std::nullopt},
        {"5 characters", "abcde", "Use at least 6 characters."},
        {"129 characters", std::string(129, 'a'), "That password is too long. Use 128 characters or fewer."},
        {"6 non-ASCII characters", six_non_ascii, std::nullopt},
        {"tab", "abc\tdef", "The password has a character that cannot be used."},
        {"line break", "abc\ndef", "The password has a character that cannot be used."},
        {"quotes and dollar", "a'b\"c$d", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::check_sharing_password(c.password), c.answer);
    }
}

TEST(SharingPassword, NeverInTheScripts)
{
    const std::string runner = core::sharing_account_runner_script();
    EXPECT_NE(runner.find("[Console]::In.ReadLine()"), std::string::npos);
    EXPECT_NE(core::sharing_account_script().find("$env:QZX_PASS"), std::string::npos);
    // The elevated side takes it from the pipe, never from a value written into the script.
    EXPECT_NE(runner.find("$env:QZX_PASS=$r.ReadLine()"), std::string::npos);
}

TEST(WifiProfileLines, LabelsAndNames)
{
    struct Case {
        const char* name;
        std::string line;
        std::optional<std::string> profile;
    };
    const Case cases[] = {
        {"all user profile", "    All User Profile     : Home WiFi\r", "Home WiFi"},
        {"user profile", "    User Profile     : Home WiFi", "Home WiFi"},
        {"capitals", "ALL USER PROFILE : Cafe", "Cafe"},
        {"nothing after the colon", "All User Profile :   ", std::nullopt},
        {"section title", "User profiles", std::nullopt},
        {"heading of dashes", "-------------", std::nullopt},
        {"other language", "Profil Tous les utilisateurs : Maison", std::nullopt},
        {"colon in the name", "All User Profile : Office:5G", "Office:5G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::parse_wifi_profile_line(c.line), c.profile);
    }
}

} // namespace
