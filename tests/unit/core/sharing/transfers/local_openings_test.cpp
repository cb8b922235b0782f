#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/share_upload.h"
#include "local_remote_case.h"
#include "support/file_trees.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

/// What `run` gives, run by a user whom this computer keeps from a file without read permission: this process's
/// own user, or for root, which reads any file, a child process of nobody's (the folders it writes to being open to
/// all).
std::string as_a_plain_user(const std::function<std::string()>& run)
{
    if (::geteuid() != 0)
        return run();
    int ends[2];
    if (::pipe(ends) != 0)
        return std::string("no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Its own entries in /proc stay its own, as a plain user's are (a change of user takes them away).
        const bool plain = ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::prctl(PR_SET_DUMPABLE, 1) == 0;
        const std::string told = plain ? run() : "no user of its own";
        const bool written = ::write(ends[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string told;
    char buffer[512];
    for (ssize_t got = 0; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return told;
}

class LocalOpenings : public test::LocalRemoteCase
{
protected:
    LocalOpenings()
        : LocalRemoteCase("zorvik-openings-")
    {
    }
};

// Every copy and every sending of a local file opens it the same one way, after a look that found a plain file:
// what the opening finds there then (a plain file; a link to a file beside it or to one outside; a pipe; a file this
// user may not read; nothing; a folder) comes out alike, copied to a folder of this computer or sent to another
// computer. Only the plain file arrives; a link is passed over, as links are, and never followed; a pipe is not
// waited on, and it and each other item are refused by name, a gone one as gone; a folder put there is copied here as
// the folder that was opened, and refused by a sending, which sends files.
TEST_F(LocalOpenings, ACopyAndASendingFindTheSameAtTheOpening)
{
    enum class Found { PlainFile, LinkToFile, LinkOutside, Pipe, Unreadable, Nothing, Folder };
    struct Case {
        const char* name;
        Found found;
        std::string copied;
        std::string sent;
        /// What arrives where the copy went; what a sending left there is nothing but this, or nothing.
        Tree copy_arrived;
        Tree sending_arrived;
    };
    const std::string cannot_read = "\"b.txt\" could not be read.";
    const std::string gone = "\"b.txt\" is no longer there.";
    const Tree picked{{"b.txt", "picked"}};
    const Case cases[] = {
        {"a plain file", Found::PlainFile, "done", "done", picked, picked},
        {"a link to a file beside it", Found::LinkToFile, "done", "done", {}, {}},
        {"a link to a file outside", Found::LinkOutside, "done", "done", {}, {}},
        {"a pipe", Found::Pipe, cannot_read, cannot_read, {}, {}},
        {"a file this user may not read", Found::Unreadable, cannot_read, cannot_read, {}, {}},
        {"nothing", Found::Nothing, gone, gone, {}, {}},
        {"a folder", Found::Folder, "done", cannot_read, {{"b.txt", "/"}, {"b.txt/inner.txt", "inside"}}, {}},
    };
    const fs::path there = m_root / "there";
    const fs::path outside = m_root / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& place : {here(), share_path(), there, outside}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
        // The places the items go are open to the user who copies.
        for (const fs::path& place : {share_path(), there})
            fs::permissions(place, fs::perms::all);
        const fs::path b = here() / "b.txt";
        test::write_text_file(here() / "a.txt", "beside");
        test::write_text_file(outside / "secret.txt", "never picked");
        switch (c.found) {
        case Found::PlainFile:
            test::write_text_file(b, "picked");
            break;
        case Found::LinkToFile:
            fs::create_symlink("a.txt", b);
            break;
        case Found::LinkOutside:
            fs::create_symlink(outside / "secret.txt", b);
            break;
        case Found::Pipe:
            ASSERT_EQ(::mkfifo(b.c_str(), 0666), 0);
            break;
        case Found::Unreadable:
            test::write_text_file(b, "picked");
            fs::permissions(b, fs::perms::none);
            break;
        case Found::Nothing:
            break;
        case Found::Folder:
            test::write_text_file(b / "inner.txt", "inside");
            fs::permissions(b, fs::perms::all);
            fs::permissions(b / "inner.txt", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
            break;
        }
        // The look before found a plain file of six bytes.
        const core::LocalEntries looked{{"b.txt", {fs::file_type::regular, 6, {}}}};

        const std::string copied = as_a_plain_user([&] {
            const core::CopyStep step =
                core::copy_local_entry({}, b, looked.at("b.txt").type, there / "b.txt", "b.txt");
            return step.ok() ? std::string("done") : step.error;
        });
        const std::string sent = as_a_plain_user([&] {
            const core::PastePlan plan = core::plan_paste({}, {{"b.txt", false}}, {}, false);
            const core::CopiedCount count = core::copy_local_to_remote({}, *m_remote, here(), plan, share(), looked);
            if (!count.ok())
                return count.error;
            return count.value->refused.empty() ? std::string("done") : count.value->refused.front().sentence();
        });
        EXPECT_EQ(copied, c.copied) << "copied here";
        EXPECT_EQ(sent, c.sent) << "sent to another computer";
        EXPECT_EQ(test::entries_with_contents(there), c.copy_arrived) << "nothing but what was picked arrives, whole";
        EXPECT_EQ(test::entries_with_contents(share_path()), c.sending_arrived)
            << "nothing but what was picked arrives, whole";
    }
}

} // namespace
