#include "core/sharing/transfers/cut_copies.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using Verdict = core::CutWatch::Verdict;

void write_file(const fs::path& path)
{
    std::ofstream(path) << "copy";
}

TEST(CutCopies, OnlyNotFoundCountsAsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    write_file(root / "here.txt");
    struct Case {
        const char* name;
        fs::path path;
        bool gone;
    };
    const Case cases[] = {
        {"a file that is there", root / "here.txt", false},
        {"a file that is not", root / "moved.txt", true},
        // The look-up fails for another reason: the copy may well still be there.
        {"a name the file system refuses", root / std::string(300, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::local_copy_gone(c.path), c.gone);
    }
}

TEST(CutCopies, OriginalsGoOnlyWhenTheCopiesWereMovedAway)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    const fs::path a = root / "a.txt";
    const fs::path b = root / "b.txt";
    struct Look {
        std::vector<fs::path> present;
        std::vector<std::string> offered;
        Verdict expected;
    };
    struct Case {
        const char* name;
        std::vector<fs::path> copies;
        std::vector<Look> looks;
    };
    const std::vector<std::string> both_offered{a.string(), b.string()};
    const Case cases[] = {
        {"no copies never deletes", {}, {{{}, {}, Verdict::GiveUp}}},
        {"copies still there wait", {a, b}, {{{a, b}, both_offered, Verdict::Wait}, {{a}, {}, Verdict::Wait}}},
        {"moved by the program that took the cut",
            {a, b},
            {{{a, b}, both_offered, Verdict::Wait}, {{}, {}, Verdict::Moved}}},
        {"removed while still offered is not a move",
            {a, b},
            {{{}, both_offered, Verdict::Wait}, {{}, both_offered, Verdict::GiveUp}}},
        {"a short overlap of move and clipboard change still counts",
            {a},
            {{{}, {a.string()}, Verdict::Wait}, {{}, {}, Verdict::Moved}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::CutWatch watch(c.copies);
        for (const Look& look : c.looks) {
            std::error_code error;
            fs::remove(a, error);
            fs::remove(b, error);
            for (const fs::path& path : look.present)
                write_file(path);
            EXPECT_EQ(watch.look(look.offered), look.expected);
        }
    }
}

} // namespace
