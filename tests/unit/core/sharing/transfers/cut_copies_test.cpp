#include "core/sharing/transfers/cut_copies.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using Verdict = core::CutWatch::Verdict;

void write_some_file(const fs::path& path)
{
    std::ofstream(path) << "copy";
}

TEST(CutCopies, OnlyNotFoundCountsAsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    write_some_file(root / "here.txt");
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
    const fs::path copies = root / "clipboard";
    const fs::path desktop = root / "desktop";
    const fs::path a = copies / "a.txt";
    const fs::path b = copies / "b.txt";
    const fs::path album = copies / "album";
    // What happens to the copies before a look.
    using Step = std::function<void()>;
    const Step nothing = [] {};
    const auto move_out = [&](const fs::path& copy) {
        return [&, copy] {
            fs::rename(copy, desktop / copy.filename());
        };
    };
    const auto delete_copy = [](const fs::path& copy) {
        return [copy] {
            fs::remove_all(copy);
        };
    };
    struct Look {
        Step step;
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
        {"no copies never deletes", {}, {{nothing, {}, Verdict::GiveUp}}},
        {"copies still there wait",
            {a, b},
            {{nothing, both_offered, Verdict::Wait}, {delete_copy(b), {}, Verdict::Wait}}},
        {"moved by the program that took the cut",
            {a, b},
            {{nothing, both_offered, Verdict::Wait},
                {[&] {
                     move_out(a)();
                     move_out(b)();
                 },
                    {},
                    Verdict::Moved}}},
        {"a folder moved whole", {album}, {{move_out(album), {}, Verdict::Moved}}},
        {"removed while still offered is not a move",
            {a, b},
            {{[&] {
                  delete_copy(a)();
                  delete_copy(b)();
              },
                 both_offered,
                 Verdict::Wait},
                {nothing, both_offered, Verdict::GiveUp}}},
        {"a short overlap of move and clipboard change still counts",
            {a},
            {{move_out(a), {a.string()}, Verdict::Wait}, {nothing, {}, Verdict::Moved}}},
        {"deleted after the clipboard changed is not a move",
            {a},
            {{nothing, {}, Verdict::Wait}, {delete_copy(a), {}, Verdict::Removed}}},
        {"one moved and one deleted is not a move",
            {a, b},
            {{[&] {
                  move_out(a)();
                  delete_copy(b)();
              },
                {},
                Verdict::Removed}}},
        {"copied elsewhere and then deleted is no proof of a move",
            {a},
            {{[&] {
                  fs::copy_file(a, desktop / "a.txt");
                  fs::remove(a);
              },
                {},
                Verdict::Removed}}},
        {"moved but cut short on the way is not whole",
            {a},
            {{[&] {
                  move_out(a)();
                  fs::resize_file(desktop / "a.txt", 1);
              },
                {},
                Verdict::Removed}}},
        {"a deleted folder", {album}, {{delete_copy(album), {}, Verdict::Removed}}},
        {"a folder emptied and moved is not whole",
            {album},
            {{[&] {
                  fs::remove(album / "inner" / "song.mp3");
                  move_out(album)();
              },
                {},
                Verdict::Removed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(copies, ignored);
        fs::remove_all(desktop, ignored);
        fs::create_directories(copies);
        fs::create_directories(desktop);
        fs::create_directories(album / "inner");
        write_some_file(a);
        write_some_file(b);
        write_some_file(album / "cover.jpg");
        write_some_file(album / "inner" / "song.mp3");
        {
            core::CutWatch watch(c.copies);
            for (const Look& look : c.looks) {
                look.step();
                EXPECT_EQ(watch.look(look.offered), look.expected);
            }
        }
        // The second names go with the watch; only the copies' own folder content stays.
        for (const auto& entry : fs::directory_iterator(copies))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

} // namespace
