#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/smbclient/smbclient_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(SmbclientAnswers, ErrorWords)
{
    struct Case {
        const char* name;
        const char* output;
        const char* sentence;
        /// A computer that could not be reached at all: its parts are not tried again at the exit.
        bool unreachable = false;
    };
    const Case cases[] = {
        {"access denied",
            "NT_STATUS_ACCESS_DENIED making remote directory \\x",
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
        {"write protected, lower case",
            "nt_status_media_write_protected",
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
        {"access wins over collision",
            "NT_STATUS_OBJECT_NAME_COLLISION\nNT_STATUS_ACCESS_DENIED",
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
        {"logon failure",
            "session setup failed: NT_STATUS_LOGON_FAILURE",
            "That folder needs a user name and password. Use \"Sign in\" on the Shares page."},
        {"collision",
            "NT_STATUS_OBJECT_NAME_COLLISION making remote directory \\Photos",
            "Something with that name is already there."},
        {"disk full", "NT_STATUS_DISK_FULL", "The other computer has no room left."},
        {"quota", "NT_STATUS_QUOTA_EXCEEDED", "The other computer has no room left."},
        {"not found", "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file", "That file or folder is no longer there."},
        {"no such file", "NT_STATUS_NO_SUCH_FILE listing \\*", "That file or folder is no longer there."},
        {"not empty", "NT_STATUS_DIRECTORY_NOT_EMPTY", "That folder is not empty."},
        {"unknown command",
            "blah: command not found\ninvalid command",
            "The other computer or the installed smbclient could not do that."},
        {"a name that holds a status is no status",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\NT_STATUS_ACCESS_DENIED.txt",
            "That file or folder is no longer there."},
        {"a name that holds status words is no status",
            "cd \\disk_full quota\\: NT_STATUS_OBJECT_PATH_NOT_FOUND",
            "That file or folder is no longer there."},
        {"a request with no answer", "cli_push returned NT_STATUS_IO_TIMEOUT", "The other computer stopped answering."},
        {"no answer to the connection",
            "do_connect: Connection to 10.0.0.2 failed (Error NT_STATUS_IO_TIMEOUT)",
            "The other computer stopped answering."},
        {"no answer, then the connection gone",
            "parallel_read returned NT_STATUS_IO_TIMEOUT\nNT_STATUS_CONNECTION_DISCONNECTED listing \\*",
            "The other computer stopped answering."},
        {"a reset connection",
            "getting file \\a of size 5 as a\nNT_STATUS_CONNECTION_RESET closing remote file \\a",
            "The connection to the other computer was lost."},
        {"a disconnected connection",
            "NT_STATUS_CONNECTION_DISCONNECTED listing \\*",
            "The connection to the other computer was lost."},
        {"an aborted connection",
            "cli_push returned NT_STATUS_CONNECTION_ABORTED",
            "The connection to the other computer was lost."},
        {"a broken answer",
            "SMBecho failed (NT_STATUS_INVALID_NETWORK_RESPONSE). The connection is disconnected now",
            "The connection to the other computer was lost."},
        {"a broken pipe",
            "NT_STATUS_PIPE_BROKEN opening remote file \\a",
            "The connection to the other computer was lost."},
        {"the share's session gone",
            "NT_STATUS_NETWORK_NAME_DELETED listing \\*",
            "The connection to the other computer was lost."},
        {"a refusal before the connection went says more",
            "NT_STATUS_ACCESS_DENIED opening remote file \\a\nNT_STATUS_CONNECTION_DISCONNECTED listing \\*",
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
        {"a missing item before the timeout says more",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\a\ncli_push returned NT_STATUS_IO_TIMEOUT",
            "That file or folder is no longer there."},
        {"a name that holds a lost connection is no status",
            "NT_STATUS_INTERNAL_ERROR opening remote file \\NT_STATUS_CONNECTION_RESET",
            "The other computer could not finish that."},
        {"a computer that refuses the connection",
            "do_connect: Connection to 10.0.0.2 failed (Error NT_STATUS_CONNECTION_REFUSED)",
            "The other computer could not finish that.",
            true},
        {"a computer nothing leads to",
            "do_connect: Connection to 10.0.0.2 failed (Error NT_STATUS_HOST_UNREACHABLE)",
            "The other computer could not finish that.",
            true},
        {"a share's folder named as a refusal is no status",
            "NT_STATUS_SHARING_VIOLATION opening remote file \\NT_STATUS_CONNECTION_REFUSED",
            "The other computer could not finish that."},
        {"anything else", "NT_STATUS_INTERNAL_ERROR", "The other computer could not finish that."},
        {"no output", "", "The other computer could not finish that."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::smbclient_error_text(c.output), c.sentence);
        const bool gone = std::string_view(c.sentence) == "That file or folder is no longer there.";
        const bool denied = std::string_view(c.sentence).starts_with("That computer does not let you");
        const bool silent = std::string_view(c.sentence) == core::stopped_answering_text;
        core::Failure other = c.unreachable ? core::Failure::unreachable : core::Failure::other;
        if (silent)
            other = core::Failure::silent;
        EXPECT_EQ(core::smbclient_failure_kind(c.output),
            gone ? core::Failure::vanished : (denied ? core::Failure::denied : other))
            << "only a missing item is one that vanished, only a refused right is denied, only a computer that "
               "refused the connection or that nothing leads to is unreachable, only a request left unanswered is "
               "silent";
    }
}

// A status counts only where smbclient reports one, first or last on its line; the lines that report a whole file
// repeat its names, which may hold the same letters.
TEST(SmbclientAnswers, StatusesOnlyWhereSmbclientReportsThem)
{
    struct Case {
        const char* name;
        const char* output;
        std::vector<std::string> statuses;
    };
    const Case cases[] = {
        {"a file that came down",
            "getting file \\NT_STATUS_report.txt of size 5 as NT_STATUS_report.txt (2.4 KiloBytes/sec) (average 2.4 "
            "KiloBytes/sec)\n",
            {}},
        {"a file that went up",
            "putting file upload as \\F\\NT_STATUS_ACCESS_DENIED (0.5 kb/s) (average 0.5 kb/s)\n",
            {}},
        {"a listing row", "  NT_STATUS_report.txt                A        5  Mon Dec 14 10:00:00 2026\n", {}},
        {"a folder's heading in a listing of everything below", "\\F\\NT_STATUS_report\n", {}},
        {"a name last on a line that is no report", "\\F NT_STATUS_report\n", {}},
        {"first on its line",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\NT_STATUS_report.txt\n",
            {"NT_STATUS_OBJECT_NAME_NOT_FOUND"}},
        {"last on its line",
            "cd \\NT_STATUS_F\\: NT_STATUS_OBJECT_PATH_NOT_FOUND\n",
            {"NT_STATUS_OBJECT_PATH_NOT_FOUND"}},
        {"in brackets at the end",
            "do_connect: Connection to 10.0.0.9 failed (Error NT_STATUS_CONNECTION_REFUSED)\n",
            {"NT_STATUS_CONNECTION_REFUSED"}},
        {"after a full stop", "Failed to open file \\a. NT_STATUS_ACCESS_DENIED\n", {"NT_STATUS_ACCESS_DENIED"}},
        {"after the word error",
            "posix_encrypt failed with error NT_STATUS_NOT_SUPPORTED\n",
            {"NT_STATUS_NOT_SUPPORTED"}},
        {"before a closing full stop",
            "Can't set UNIX CIFS extensions capabilities. NT_STATUS_NOT_SUPPORTED.\n",
            {"NT_STATUS_NOT_SUPPORTED"}},
        {"lower case", "nt_status_disk_full\n", {"NT_STATUS_DISK_FULL"}},
        {"one per line, in order",
            "NT_STATUS_OBJECT_NAME_COLLISION making remote directory \\a\nsession setup failed: "
            "NT_STATUS_LOGON_FAILURE\n",
            {"NT_STATUS_OBJECT_NAME_COLLISION", "NT_STATUS_LOGON_FAILURE"}},
        {"the word alone is no status", "NT_STATUS_\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::smbclient_statuses(c.output), c.statuses);
        EXPECT_EQ(core::reports_smbclient_status(c.output), !c.statuses.empty());
    }
}

// Lines as smbclient 4.17 writes them at message level 1, against a real server: a full share, a pause longer
// than its request limit, missing items, refusals, and files whose names hold a status's letters.
TEST(SmbclientAnswers, StatusesOfRealSmbclientLines)
{
    struct Case {
        const char* name;
        const char* line;
        const char* status;
    };
    const Case cases[] = {
        {"a full share under a file going up", "cli_push returned NT_STATUS_DISK_FULL", "NT_STATUS_DISK_FULL"},
        {"a stopped upload past the request limit", "cli_push returned NT_STATUS_IO_TIMEOUT", "NT_STATUS_IO_TIMEOUT"},
        {"a stopped download past the request limit",
            "parallel_read returned NT_STATUS_IO_TIMEOUT",
            "NT_STATUS_IO_TIMEOUT"},
        {"the close after it",
            "NT_STATUS_INVALID_NETWORK_RESPONSE closing remote file \\upped.bin",
            "NT_STATUS_INVALID_NETWORK_RESPONSE"},
        {"a download cut short, the connection gone",
            "getting file \\big.bin of size 400000000 as got.bin SMBecho failed (NT_STATUS_CONNECTION_DISCONNECTED). "
            "The connection is disconnected now",
            "NT_STATUS_CONNECTION_DISCONNECTED"},
        {"an upload cut short, the connection gone",
            "putting file up.bin as \\upped.bin SMBecho failed (NT_STATUS_CONNECTION_DISCONNECTED). The connection is "
            "disconnected now",
            "NT_STATUS_CONNECTION_DISCONNECTED"},
        {"a missing file",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\nothere.txt",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND"},
        {"a missing folder", "cd \\nofolder\\: NT_STATUS_OBJECT_NAME_NOT_FOUND", "NT_STATUS_OBJECT_NAME_NOT_FOUND"},
        {"a folder already there",
            "NT_STATUS_OBJECT_NAME_COLLISION making remote directory \\d",
            "NT_STATUS_OBJECT_NAME_COLLISION"},
        {"a folder not empty",
            "NT_STATUS_DIRECTORY_NOT_EMPTY removing remote directory file \\d",
            "NT_STATUS_DIRECTORY_NOT_EMPTY"},
        {"a delete of nothing", "NT_STATUS_NO_SUCH_FILE listing \\nothere.txt", "NT_STATUS_NO_SUCH_FILE"},
        {"a rename of nothing",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND renaming files \\nothere.txt -> \\x.txt ",
            "NT_STATUS_OBJECT_NAME_NOT_FOUND"},
        {"a read-only share", "NT_STATUS_ACCESS_DENIED opening remote file \\a.txt", "NT_STATUS_ACCESS_DENIED"},
        {"a delete refused", "NT_STATUS_ACCESS_DENIED deleting remote file \\readme.txt", "NT_STATUS_ACCESS_DENIED"},
        {"a share refused", "tree connect failed: NT_STATUS_ACCESS_DENIED", "NT_STATUS_ACCESS_DENIED"},
        {"a wrong password", "session setup failed: NT_STATUS_LOGON_FAILURE", "NT_STATUS_LOGON_FAILURE"},
        {"no such share", "tree connect failed: NT_STATUS_BAD_NETWORK_NAME", "NT_STATUS_BAD_NETWORK_NAME"},
        {"a computer that refuses",
            "do_connect: Connection to 127.0.0.3 failed (Error NT_STATUS_CONNECTION_REFUSED)",
            "NT_STATUS_CONNECTION_REFUSED"},
        {"a computer that does not answer",
            "do_connect: Connection to 127.0.0.4 failed (Error NT_STATUS_IO_TIMEOUT)",
            "NT_STATUS_IO_TIMEOUT"},
        {"an error before the rest of the line",
            "Error NT_STATUS_ACCESS_DENIED closing remote file",
            "NT_STATUS_ACCESS_DENIED"},
        {"a file that went up whole",
            "putting file big.bin as \\big.bin (13706.1 kb/s) (average 13706.1 kb/s)",
            nullptr},
        {"a file whose name holds a status, gone up whole",
            "putting file NT_STATUS_report.txt as \\NT_STATUS_report.txt (0.3 kb/s) (average 0.3 kb/s)",
            nullptr},
        {"a file gone up into a folder named as a status",
            "putting file a.txt as \\NT_STATUS_ACCESS_DENIED\\NT_STATUS_report.txt (2.9 kb/s) (average 0.5 kb/s)",
            nullptr},
        {"a file named as a status, gone up whole",
            "putting file upload-0 as \\NT_STATUS_DISK_FULL (0.3 kb/s) (average 0.3 kb/s)",
            nullptr},
        {"a file whose name holds a status, come down whole",
            "getting file \\NT_STATUS_report.txt of size 6 as got.txt (0.5 KiloBytes/sec) (average 0.5 "
            "KiloBytes/sec)",
            nullptr},
        {"a folder named as a status, listed",
            "  NT_STATUS_ACCESS_DENIED             D        0  Thu Dec 17 19:43:36 2026",
            nullptr},
        {"a missing local file", "nolocal.txt does not exist", nullptr},
        {"a local file that cannot be written", "Error opening local file /dev/null/x/y", nullptr},
        {"the end of a listing", "\t\t264212084 blocks of size 1024. 69115072 blocks available", nullptr},
        {"the greeting", "Try \"help\" to get a list of possible commands.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> expected =
            c.status ? std::vector<std::string>{c.status} : std::vector<std::string>{};
        EXPECT_EQ(core::smbclient_statuses(c.line), expected);
    }
}

// A full share is told in the words for it, however smbclient's answer to the file's command is ordered.
TEST(SmbclientAnswers, AFullShareIsToldAsSuch)
{
    for (const char* answer : {"cli_push returned NT_STATUS_DISK_FULL\n"
                               "putting file upload-0 as \\.zorvik-1-2-3.part (13706.1 kb/s) (average 13706.1 kb/s)\n",
             "putting file upload-0 as \\b.bin (1.0 kb/s) (average 1.0 kb/s)\ncli_push returned NT_STATUS_DISK_FULL\n",
             "cli_push returned NT_STATUS_QUOTA_EXCEEDED\n"}) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(core::smbclient_error_text(answer), "The other computer has no room left.");
    }
}

// A connection that is gone is told apart from a command that failed on its own.
TEST(SmbclientAnswers, ALostConnectionIsToldApart)
{
    struct Case {
        const char* output;
        bool lost;
    };
    const Case cases[] = {
        {"cli_push returned NT_STATUS_IO_TIMEOUT", true},
        {"parallel_read returned NT_STATUS_IO_TIMEOUT", true},
        {"NT_STATUS_INVALID_NETWORK_RESPONSE closing remote file \\upped.bin", true},
        {"putting file up.bin as \\upped.bin SMBecho failed (NT_STATUS_CONNECTION_DISCONNECTED). The connection is "
         "disconnected now",
            true},
        {"NT_STATUS_CONNECTION_RESET listing \\*", true},
        {"cli_push returned NT_STATUS_DISK_FULL", false},
        {"NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\nothere.txt", false},
        {"putting file a.txt as \\NT_STATUS_IO_TIMEOUT (1.0 kb/s) (average 1.0 kb/s)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(core::reports_lost_connection(c.output), c.lost);
    }
}

TEST(SmbclientAnswers, ShareListErrors)
{
    struct Case {
        const char* name;
        const char* output;
        const char* sentence;
        /// Only a sign-in the computer did not take is a refusal: the search keeps a guest's answer then.
        core::Failure kind = core::Failure::other;
    };
    const Case cases[] = {
        {"logon failure",
            "session setup failed: NT_STATUS_LOGON_FAILURE",
            "Needs a password to list its shares",
            core::Failure::denied},
        {"account disabled",
            "NT_STATUS_ACCOUNT_DISABLED",
            "Needs a password to list its shares",
            core::Failure::denied},
        {"access denied",
            "tree connect failed: NT_STATUS_ACCESS_DENIED",
            "Needs a password to list its shares",
            core::Failure::denied},
        {"refused",
            "do_connect: Connection to 127.0.0.9 failed (Error NT_STATUS_CONNECTION_REFUSED)",
            "Did not answer"},
        {"timed out", "Connection to x failed (Error NT_STATUS_IO_TIMEOUT) timed out", "Did not answer"},
        {"protocol",
            "protocol negotiation failed: NT_STATUS_PROTOCOL_NEGOTIATION_FAILED",
            "Uses an older or newer sharing version than this program can ask"},
        {"other status",
            "tree connect failed: NT_STATUS_BAD_NETWORK_NAME",
            "Would not list its shares (bad network name)"},
        {"short status word is not one", "NT_STATUS_", "No shared folders found"},
        {"nothing", "", "No shared folders found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::share_list_error_text(c.output), c.sentence);
        EXPECT_EQ(core::share_list_failure_kind(c.output), c.kind);
    }
}

TEST(SmbclientAnswers, ShareListLines)
{
    const std::string text = "Disk|IPC$|IPC Service\r\n"
                             "Printer|HP|Office printer\n"
                             "Disk|Music|\n"
                             "Disk|Public|Open to all|with a bar\n"
                             "Disk||empty name\n"
                             "Disk|Bare\n"
                             "IPC|IPC$|x\n"
                             "Workgroup|HOME|\n";
    const std::vector<core::ShareEntry> expected{{"Music", "", ""},
        {"Public", "Open to all|with a bar", ""},
        {"Bare", "", ""}};
    EXPECT_EQ(core::read_share_list_lines(text), expected);
}

TEST(SmbclientAnswers, FolderListing)
{
    const std::string text = "  .                                   D        0  Mon Dec 14 10:00:01 2026\n"
                             "  ..                                  D        0  Mon Dec 14 10:00:02 2026\n"
                             "  b.txt                               A       10  Mon Dec 14 10:00:00 2026\r\n"
                             "  My Files                            D        0  Mon Dec 14 10:00:00 2026\n"
                             "  notes.txt                           A     1234  Tue Dec 15 09:08:07 2026  \n"
                             "  a  two.txt                          AH     +5  Mon Dec 14 10:00:00 2026\n"
                             "  A                                   D        0  Mon Dec 14 10:00:00 2026\n"
                             "\tTab.txt                             A        1  Mon Dec 14 10:00:00 2026\n"
                             "Letter.txt                            A        1  Mon Dec 14 10:00:00 2026\n"
                             "  digit.txt                           A1       1  Mon Dec 14 10:00:00 2026\n"
                             "  sign.txt                            A        -  Mon Dec 14 10:00:00 2026\n"
                             "  big.txt                             A  18446744073709551616  Mon Dec 14 10:00:00 2026\n"
                             "  short  A  1  Mon Dec 14\n"
                             "   \n"
                             "\t\t61252 blocks of size 1024. 5678 blocks available\n";
    const std::vector<core::FolderItem> items = core::read_smbclient_listing(text);
    struct Expected {
        const char* name;
        std::uint64_t size;
        bool is_folder;
        const char* modified;
    };
    const Expected expected[] = {
        {"A", 0, true, "Mon Dec 14 10:00:00 2026"},
        {"My Files", 0, true, "Mon Dec 14 10:00:00 2026"},
        {"a  two.txt", 5, false, "Mon Dec 14 10:00:00 2026"},
        {"b.txt", 10, false, "Mon Dec 14 10:00:00 2026"},
        {"notes.txt", 1234, false, "Tue Dec 15 09:08:07 2026"},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(items[index].name, expected[index].name);
        EXPECT_EQ(items[index].size, expected[index].size);
        EXPECT_EQ(items[index].is_folder, expected[index].is_folder);
        EXPECT_EQ(items[index].modified, expected[index].modified) << "the time of the last change";
    }
    // The folder's own times, asked for, and the same entries.
    std::vector<std::string> folder_times;
    EXPECT_EQ(core::read_smbclient_listing(text, &folder_times).size(), items.size());
    EXPECT_EQ(folder_times, (std::vector<std::string>{"Mon Dec 14 10:00:01 2026", "Mon Dec 14 10:00:02 2026"}));
}

// smbclient writes an entry as two spaces, the name padded to 30 columns, the attributes in 7, the size in 8 and
// the time: only that layout is taken off, so a name keeps the spaces it begins with.
TEST(SmbclientAnswers, FolderListingKeepsNamesAsTheServerHoldsThem)
{
    const auto row = [](const std::string& name, const char* attributes, const char* size) {
        std::string padded = name;
        padded.resize(std::max<std::size_t>(padded.size(), 30), ' ');
        std::string attribute_column(7 - std::string(attributes).size(), ' ');
        std::string size_column(8 - std::string(size).size(), ' ');
        return "  " + padded + attribute_column + attributes + " " + size_column + size
            + "  Mon Dec 14 10:00:00 2026\n";
    };
    struct Case {
        const char* name;
        std::string listed;
        bool is_folder;
    };
    const Case cases[] = {
        {"a leading space", " lead", false},
        {"several leading spaces", "   three", false},
        {"a folder with a leading space", " lead folder", true},
        {"a name that fills the column", " " + std::string(29, 'n'), false},
        {"a name longer than the column", "  " + std::string(40, 'l'), false},
        {"spaces inside", "a  two.txt", false},
        {"a name that looks like a status", "NT_STATUS_report.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto items =
            core::read_smbclient_listing(row(c.listed, c.is_folder ? "D" : "A", c.is_folder ? "0" : "5"));
        ASSERT_EQ(items.size(), 1U);
        EXPECT_EQ(items.front().name, c.listed);
        EXPECT_EQ(items.front().is_folder, c.is_folder);
    }
}

TEST(SmbclientAnswers, FolderOrderKeepsTheListedOrderOfNamesThatDifferOnlyInCase)
{
    std::vector<core::FolderItem> items{{"b.txt", 1, false, "1"},
        {"Zoo", 0, true, ""},
        {"B.TXT", 2, false, "2"},
        {"\xC3\xA9t\xC3\xA9", 3, false, ""},
        {"apple", 0, true, ""},
        {"b.Txt", 3, false, "3"},
        {"\xC3\x89T\xC3\x89", 4, false, ""},
        {"Apple", 0, true, ""}};
    core::sort_folder_items(items);
    const std::vector<std::pair<std::string, std::uint64_t>> expected{{"apple", 0},
        {"Apple", 0},
        {"Zoo", 0},
        {"b.txt", 1},
        {"B.TXT", 2},
        {"b.Txt", 3},
        {"\xC3\xA9t\xC3\xA9", 3},
        {"\xC3\x89T\xC3\x89", 4}};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items[index].name, expected[index].first);
        EXPECT_EQ(items[index].size, expected[index].second);
    }
    EXPECT_EQ(items[4].modified, "2") << "an item moves with all of its fields";
}

} // namespace
