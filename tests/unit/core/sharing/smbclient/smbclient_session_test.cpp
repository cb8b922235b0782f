#include "core/sharing/smbclient/smbclient_session.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace
{

// The answer of one command of a conversation: a status where smbclient reports one fails it, and a command that
// reports a whole file fails without that report.
TEST(SmbclientSession, AnswerFailures)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* success_mark;
        bool fails;
    };
    const Case cases[] = {
        {"empty answer", "", "", false},
        {"listing",
            "  .    D 0  Mon\n  a.txt    N 5  Mon\n\n\t\t1 blocks of size 1024. 1 blocks available\n",
            "",
            false},
        {"a listed name that looks like a status", "  NT_STATUS_ACCESS_DENIED.txt   N 1  Mon\n", "", false},
        {"status line", "NT_STATUS_OBJECT_NAME_NOT_FOUND opening remote file \\x\n", "", true},
        {"cd refusal", "cd \\x\\: NT_STATUS_OBJECT_NAME_NOT_FOUND\n", "", true},
        {"whole file", "getting file \\a of size 5 as download (1 KiloBytes/sec)\n", "getting file", false},
        {"a whole file whose name looks like a status",
            "getting file \\NT_STATUS_report.txt of size 5 as download (1 KiloBytes/sec)\n",
            "getting file",
            false},
        {"a file sent up whose name looks like a status",
            "putting file upload as \\NT_STATUS_report.txt (1 kb/s) (average 1 kb/s)\n",
            "putting file",
            false},
        {"a failure for a name that looks like a status",
            "NT_STATUS_ACCESS_DENIED opening remote file \\NT_STATUS_report.txt\n",
            "",
            true},
        {"local file refused", "Error opening local file download\n", "getting file", true},
        {"put of a missing file", "upload does not exist\n", "putting file", true},
        {"whole file but a status too",
            "getting file \\a of size 5 as download\nNT_STATUS_CONNECTION_RESET closing remote file\n",
            "getting file",
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> failure = core::smbclient_answer_failure(c.answer, c.success_mark);
        EXPECT_EQ(failure.has_value(), c.fails);
        if (failure) {
            EXPECT_FALSE(failure->empty());
        }
    }
}

} // namespace
