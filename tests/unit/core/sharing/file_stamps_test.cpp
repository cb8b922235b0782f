#include "core/sharing/file_stamps.h"
#include "core/sharing/share_records.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace file_stamps_test
{

using namespace std::chrono_literals;
using core::FileIdentity;
using core::FileStamp;
using core::WritePrecision;
using core::WriteTime;

// Two stamps of what one name held may be of the same content only with the same size, the same time of last write
// at the same precision (none on both sides being the same), and the same file where both tell which; a file whose
// identity one side does not know is judged by its size and time alone.
TEST(FileStamps, TwoStampsMayBeOfTheSameContentOnlyWhenNothingTheyTellDiffers)
{
    const WriteTime fine{1'797'383'571'123'456'789, WritePrecision::Fine};
    const WriteTime second{1'797'383'571'000'000'000, WritePrecision::WholeSeconds};
    const FileIdentity file{2049, 1234};
    const FileStamp base{100, fine, file};
    struct Case {
        const char* name;
        FileStamp now;
        bool same;
    };
    const Case cases[] = {
        {"the same stamp", base, true},
        {"another size", {101, fine, file}, false},
        {"a later write", {100, WriteTime{fine.nanoseconds + 1, WritePrecision::Fine}, file}, false},
        {"its second, told to the second", {100, second, file}, false},
        {"no time told", {100, std::nullopt, file}, false},
        {"another file at the name, alike in size and time", {100, fine, FileIdentity{2049, 1235}}, false},
        {"a file on another disk", {100, fine, FileIdentity{2050, 1234}}, false},
        {"a stamp that tells no file", {100, fine, std::nullopt}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::may_be_same_content(base, c.now), c.same);
        EXPECT_EQ(core::may_be_same_content(c.now, base), c.same) << "either way round";
    }
    EXPECT_TRUE(
        core::may_be_same_content(FileStamp{5, std::nullopt, std::nullopt}, FileStamp{5, std::nullopt, std::nullopt}))
        << "two stamps that tell no time, of one size";
}

// A listing's time of last change is to the second in smbclient's words and finer as a file system's own count
// (of any sign, as a clock whose epoch is to come counts); no other text tells a time. A listed item gives its size
// and that time as its stamp, and no file of this computer.
TEST(FileStamps, AListedTimeTellsItsPrecision)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<WriteTime> written;
    };
    const Case cases[] = {
        {"smbclient's words",
            "Wed Dec 16 01:12:51 2026",
            WriteTime{1'797'383'571'000'000'000, WritePrecision::WholeSeconds}},
        {"a file system's count", "1766879242357862705", WriteTime{1'766'879'242'357'862'705, WritePrecision::Fine}},
        {"a count before its clock's epoch",
            "-4670784757642137295",
            WriteTime{-4'670'784'757'642'137'295, WritePrecision::Fine}},
        {"nothing", "", std::nullopt},
        {"a count with more after it", "1766879242357862705 s", std::nullopt},
        {"a date that is not", "Mon Feb 30 12:00:00 2026", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::listed_write_time(c.text), c.written);
        const FileStamp stamp = core::FolderItem{"f.bin", 7, false, c.text}.stamp();
        EXPECT_EQ(stamp.size, 7u);
        EXPECT_EQ(stamp.written, c.written);
        EXPECT_FALSE(stamp.identity.has_value());
    }
}

// A read of a file whose time is told to the second is vouched for by a stamp after it only from the end of that
// second on the computer that holds it; a finer time vouches at once, and so does a file whose time was not told.
TEST(FileStamps, OnlyAReadAfterItsListedSecondIsVouchedForByEqualStamps)
{
    const core::SteadyTime listed = core::SteadyTime{} + 1000s;
    const core::ListingClock clock{listed, 1797383571};
    struct Case {
        const char* name;
        std::optional<WriteTime> written;
        core::SteadyTime settled;
    };
    const Case cases[] = {
        {"the newest second", WriteTime{1'797'383'571'000'000'000, WritePrecision::WholeSeconds}, listed + 1s},
        {"a second before the newest", WriteTime{1'797'383'570'000'000'000, WritePrecision::WholeSeconds}, listed},
        {"the same moment, finer", WriteTime{1'797'383'571'000'000'000, WritePrecision::Fine}, core::SteadyTime{}},
        {"no time", std::nullopt, core::SteadyTime{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::settled_from(clock, listed, c.written), c.settled);
    }
}

} // namespace file_stamps_test
