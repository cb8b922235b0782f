#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/move_record.h"
#include "local_remote_case.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

void write_for_finish(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Gives the file new bytes of another length within the time of its last change: smbclient tells times in whole
/// seconds, so a change within the same second leaves the listed time as it was.
void rewrite_keeping_time(const fs::path& path, const std::string& text)
{
    const auto written = fs::last_write_time(path);
    write_for_finish(path, text);
    fs::last_write_time(path, written);
}

/// Every file below `folder` with its contents, folders with "/".
std::map<std::string, std::string> tree_after_finish(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::ostringstream text;
        if (!it->is_directory())
            text << std::ifstream(it->path(), std::ios::binary).rdbuf();
        files[fs::relative(it->path(), folder).string()] = it->is_directory() ? "/" : text.str();
    }
    return files;
}

class MoveFinish : public test::LocalRemoteCase
{
protected:
    MoveFinish()
        : LocalRemoteCase("zorvik-move-finish-")
    {
    }
};

// The copies of a move are confirmed before anything at the source goes, and the source goes only as it was when
// the move began: a file whose length changed in the same second as its copy keeps its place, and so does a folder
// that something was saved into after its files were confirmed, on this computer and on the other one alike.
TEST_F(MoveFinish, WhatChangesUnseenByTheTimesStaysAtTheSource)
{
    struct Case {
        const char* name;
        /// The items come from the other computer.
        bool down;
        /// Runs on the source folder before the copies are confirmed.
        std::function<void(const fs::path&)> before_finish;
        /// Runs on the source folder once "F" was confirmed whole, before anything is deleted.
        std::function<void(const fs::path&)> once_confirmed;
        std::map<std::string, std::string> left_at_source;
        std::vector<std::string> added_or_changed;
    };
    const auto longer_a = [](const fs::path& source) {
        rewrite_keeping_time(source / "F" / "a.txt", "a longer text");
    };
    const auto late_file = [](const fs::path& source) {
        write_for_finish(source / "F" / "sub" / "late.txt", "late");
    };
    const std::map<std::string, std::string> changed_a_kept{{"F", "/"}, {"F/a.txt", "a longer text"}};
    const std::map<std::string, std::string> late_file_kept{{"F", "/"}, {"F/sub", "/"}, {"F/sub/late.txt", "late"}};
    const Case cases[] = {
        {"a file of the other computer that grew in the same second", true, longer_a, {}, changed_a_kept, {"a.txt"}},
        {"a file of this computer that grew in the same second", false, longer_a, {}, changed_a_kept, {"a.txt"}},
        {"a file of this computer that grew in the same second after its copy was confirmed",
            false,
            {},
            longer_a,
            changed_a_kept,
            {"a.txt"}},
        {"a file saved on the other computer into a folder whose files were confirmed",
            true,
            {},
            late_file,
            late_file_kept,
            {}},
        {"a file saved on this computer into a folder whose files were confirmed",
            false,
            {},
            late_file,
            late_file_kept,
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root);
        m_remote->after_list = {};
        const fs::path source = c.down ? share_path() : here();
        const fs::path destination = c.down ? here() : share_path();
        write_for_finish(source / "F" / "a.txt", "aaa");
        write_for_finish(source / "F" / "sub" / "b.txt", "b");
        write_for_finish(source / "Z" / "z.txt", "z");
        // The copies, as a move's copy left them.
        fs::create_directories(destination);
        fs::copy(source, destination, fs::copy_options::recursive);
        const core::CopyPlace source_place = c.down ? core::CopyPlace(share()) : core::CopyPlace(here());
        const core::CopyPlace destination_place = c.down ? core::CopyPlace(here()) : core::CopyPlace(share());
        const auto recorded = core::record_move_sources({}, *m_remote, source_place, {{"F", true}, {"Z", true}});
        ASSERT_TRUE(recorded.ok()) << recorded.error;
        ASSERT_EQ(recorded.value->items.size(), 2U);
        if (c.before_finish)
            c.before_finish(source);
        // "Z" is confirmed after "F", and its folder is read from the other computer whichever way the move goes.
        m_remote->after_list = [&](const core::RemoteFolder& folder) {
            if (c.once_confirmed && folder.folders == std::vector<std::string>{"Z"})
                c.once_confirmed(source);
        };
        const auto finished = core::finish_move(*m_remote,
            source_place,
            {{recorded.value->items[0], "F"}, {recorded.value->items[1], "Z"}},
            destination_place);
        m_remote->after_list = {};
        ASSERT_TRUE(finished.ok()) << finished.error;
        EXPECT_EQ(tree_after_finish(source), c.left_at_source);
        EXPECT_EQ(finished.value->added_or_changed, c.added_or_changed);
        EXPECT_EQ(tree_after_finish(destination).at("F/a.txt"), "aaa") << "the copy stays as it was made";
    }
}

// A server lists a name it cannot show (a trailing space, ":", "*") only in a short 8.3 form, and the copy comes
// across under that form: the name it stands for would be lost with its source. Such items keep their place at the
// other computer, a folder with all it holds, and the finish names them; on this computer a name of that form is
// the file's own, and moves.
TEST_F(MoveFinish, ANameTheOtherComputerShowsOnlyInShortFormKeepsItsSource)
{
    struct Case {
        const char* name;
        bool down;
        /// By the source folder: what stays there.
        std::map<std::string, std::string> left_at_source;
        std::vector<std::string> short_names;
    };
    const Case cases[] = {
        {"from the other computer",
            true,
            {{"F", "/"},
                {"F/TZHRWN~X", "trail"},
                {"F/WINC9O~A.TXT", "what"},
                {"F/LCP6P9~8", "/"},
                {"F/LCP6P9~8/in.txt", "in"},
                {"PROGRA~1", "genuine"}},
            {"LCP6P9~8", "PROGRA~1", "TZHRWN~X", "WINC9O~A.TXT"}},
        {"from this computer", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root);
        const fs::path source = c.down ? share_path() : here();
        const fs::path destination = c.down ? here() : share_path();
        write_for_finish(source / "F" / "TZHRWN~X", "trail");
        write_for_finish(source / "F" / "WINC9O~A.TXT", "what");
        write_for_finish(source / "F" / "LCP6P9~8" / "in.txt", "in");
        write_for_finish(source / "F" / "plain.txt", "plain");
        write_for_finish(source / "F" / "Report~1.txt", "lower case is a long name");
        write_for_finish(source / "PROGRA~1", "genuine");
        fs::create_directories(destination);
        fs::copy(source, destination, fs::copy_options::recursive);
        const core::CopyPlace source_place = c.down ? core::CopyPlace(share()) : core::CopyPlace(here());
        const core::CopyPlace destination_place = c.down ? core::CopyPlace(here()) : core::CopyPlace(share());
        const auto recorded =
            core::record_move_sources({}, *m_remote, source_place, {{"F", true}, {"PROGRA~1", false}});
        ASSERT_TRUE(recorded.ok()) << recorded.error;
        ASSERT_EQ(recorded.value->items.size(), 2U);
        const auto finished = core::finish_move(*m_remote,
            source_place,
            {{recorded.value->items[0], "F"}, {recorded.value->items[1], "PROGRA~1"}},
            destination_place);
        ASSERT_TRUE(finished.ok()) << finished.error;
        EXPECT_EQ(tree_after_finish(source), c.left_at_source);
        EXPECT_EQ(finished.value->short_names, c.short_names);
        EXPECT_TRUE(finished.value->added_or_changed.empty());
        EXPECT_EQ(tree_after_finish(destination).size(), 8U) << "every copy stays";
    }

    // What a Cut pasted by another program deletes follows the same rule.
    fs::remove_all(m_root);
    write_for_finish(share_path() / "a.txt", "a");
    write_for_finish(share_path() / "ABL8HB~K", "a; del *");
    const auto recorded = core::record_move_sources({}, *m_remote, share(), {{"a.txt", false}, {"ABL8HB~K", false}});
    ASSERT_TRUE(recorded.ok()) << recorded.error;
    const auto deleted = core::delete_recorded_sources(*m_remote, share(), recorded.value->items);
    ASSERT_TRUE(deleted.ok()) << deleted.error;
    EXPECT_EQ(tree_after_finish(share_path()), (std::map<std::string, std::string>{{"ABL8HB~K", "a; del *"}}));
    EXPECT_EQ(deleted.value->short_names, std::vector<std::string>{"ABL8HB~K"});
}

// The short form a server gives a name it cannot show, and Windows' own short names, against long names that only
// look alike.
TEST(ShortNameForm, TellsTheShortFormFromLongNames)
{
    struct Case {
        const char* name;
        const char* file_name;
        bool short_form;
    };
    const Case cases[] = {
        {"a server's form of \"trail \"", "TZHRWN~X", true},
        {"with an extension", "WINC9O~A.TXT", true},
        {"Windows' own short name", "PROGRA~1", true},
        {"two digits after the tilde", "LO12~12.J", true},
        {"a plain name", "plain.txt", false},
        {"lower-case letters", "Report~1.txt", false},
        {"a tilde first", "~$DOC.TMP", false},
        {"a tilde last", "BACKUP~", false},
        {"lower case after the tilde", "BACKUP~x", false},
        {"a base past eight characters", "LONGNAMES~1", false},
        {"an extension past three characters", "ABCDEF~1.TEXT", false},
        {"an empty extension", "ABCDEF~1.", false},
        {"a space", "AB CD~1", false},
        {"a character Windows keeps out of names", "AB:CD~1", false},
        {"non-ASCII",
            "\xc3\x84"
            "BCDE~1",
            false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::may_be_short_name_form(c.file_name), c.short_form);
    }
}

} // namespace
