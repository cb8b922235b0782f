#include "core/sharing/transfers/download_checks.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace download_checks_test
{

using namespace std::chrono_literals;

// A time of last change names a whole second only in smbclient's words; any other text (a file system's own count,
// finer than a second) names none, and neither does a date that is not one.
TEST(DownloadChecks, TellsTheSecondsOfSmbclientsTimesAndNoOthers)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::int64_t> second;
    };
    const Case cases[] = {
        {"a listing's time", "Wed Dec 16 01:12:51 2026", 1797383571},
        {"a day of one figure, padded", "Sun Mar  1 00:00:00 2026", 1772323200},
        {"the first second of 1970", "Thu Jan  1 00:00:00 1970", 0},
        {"a leap day", "Thu Feb 29 12:00:00 2024", 1709208000},
        {"a file system's own count", "1766879242357862705", std::nullopt},
        {"nothing", "", std::nullopt},
        {"a day that is not", "Mon Feb 30 12:00:00 2026", std::nullopt},
        {"a month that is not", "Mon Foo 10 12:00:00 2026", std::nullopt},
        {"an hour that is not", "Mon Feb 10 24:00:00 2026", std::nullopt},
        {"a word too many", "Mon Feb 10 12:00:00 2026 UTC", std::nullopt},
        {"no seconds", "Mon Feb 10 12:00 2026", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::whole_second_of(c.text), c.second);
    }
}

// A fetch is vouched for by the listing after it once the file's listed second is over on its computer, by that
// computer's clock: at once for a file older than the newest time a listing showed (its folder's own times too), a
// second after its listing for the newest, and what an earlier listing showed of the clock counts on; a time dated far
// past this computer's clock tells nothing, and a time finer than a second needs no wait.
TEST(DownloadChecks, AFileIsSettledOnceItsListedSecondIsOverThere)
{
    const core::SteadyTime answered = core::SteadyTime{} + 1000s;
    // This computer's clock as the listing's answer came: 16 Dec 2026 01:12:51 UTC.
    const std::chrono::system_clock::time_point here{1797383571s};
    const std::string newest = "Wed Dec 16 01:12:51 2026";
    const std::string a_second_before = "Wed Dec 16 01:12:50 2026";
    const std::string an_hour_before = "Wed Dec 16 00:12:51 2026";
    const std::string far_ahead = "Wed Dec 16 02:12:51 2026";
    const std::vector<core::FolderItem> listing{{"new.bin", 10, false, newest},
        {"old.bin", 10, false, a_second_before},
        {"older.bin", 10, false, an_hour_before}};
    struct Case {
        const char* name;
        std::vector<core::FolderItem> items;
        /// The folder's own times its listing showed.
        std::vector<std::string> folder_times;
        /// What a listing before it told, when one did.
        std::optional<core::ListingClock> before;
        std::string file;
        core::SteadyTime settled;
    };
    const std::string a_second_later = "Wed Dec 16 01:12:52 2026";
    const std::vector<core::FolderItem> alone{{"new.bin", 10, false, newest}};
    const std::vector<core::FolderItem> with_far_ahead{{"new.bin", 10, false, newest},
        {"ahead.bin", 10, false, far_ahead}};
    const Case cases[] = {
        {"the newest file of its listing", listing, {}, std::nullopt, "new.bin", answered + 1s},
        {"a file a second older than the newest", listing, {}, std::nullopt, "old.bin", answered},
        {"a file an hour older than the newest", listing, {}, std::nullopt, "older.bin", answered - 1s},
        {"a file alone in its listing", alone, {}, std::nullopt, "new.bin", answered + 1s},
        {"a file alone, in a folder whose own folder changed a second later",
            alone,
            {an_hour_before, a_second_later},
            std::nullopt,
            "new.bin",
            answered},
        {"a file alone, in folders that changed before it",
            alone,
            {an_hour_before, a_second_before},
            std::nullopt,
            "new.bin",
            answered + 1s},
        {"the newest file, with a listing made two seconds before that showed its second",
            listing,
            {},
            core::ListingClock{answered - 2s, 1797383571},
            "new.bin",
            answered - 1s},
        {"the newest file, with a listing made half a second before that showed the second before it",
            listing,
            {},
            core::ListingClock{answered - 500ms, 1797383570},
            "new.bin",
            answered + 1s},
        {"a file as new as one dated far ahead of this computer's clock",
            with_far_ahead,
            {},
            std::nullopt,
            "new.bin",
            answered + 1s},
        {"a file as new as its folder dated far ahead", alone, {far_ahead}, std::nullopt, "new.bin", answered + 1s},
        {"a file dated far ahead itself", with_far_ahead, {}, std::nullopt, "ahead.bin", answered + 1s},
        {"a file whose time is finer than a second",
            {{"fine.bin", 10, false, "1797383571123456789"}},
            {},
            std::nullopt,
            "fine.bin",
            core::SteadyTime{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::ListingClock own = core::listing_clock_of(c.items, c.folder_times, answered, here);
        const core::ListingClock known = c.before ? core::later_clock(*c.before, own) : own;
        std::string modified;
        for (const core::FolderItem& item : c.items) {
            if (item.name == c.file)
                modified = item.modified;
        }
        EXPECT_EQ(core::settled_from(known, answered, modified).time_since_epoch(), c.settled.time_since_epoch());
        if (!c.before) {
            EXPECT_EQ(core::listed_files_of(c.items, own).at(c.file).settled, c.settled);
        }
    }
}

} // namespace download_checks_test
