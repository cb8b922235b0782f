#include "lib/view/dialog_rows.h"

#include <gtest/gtest.h>

namespace
{

TEST(DialogRows, ADialogFollowsItsDeviceByKeyAcrossARebuild)
{
    using Keys = std::vector<std::string>;
    const Keys before = {"internet", "10:00:00:00:00:01", "this", "aa", "bb", "cc"};
    struct Case {
        const char* name;
        Keys after;
        int row;
        int expected;
    };
    const Case cases[] = {
        {"nothing moved", before, 4, 4},
        {"a new device before it moves it down",
            {"internet", "10:00:00:00:00:01", "this", "new", "aa", "bb", "cc"},
            4,
            5},
        {"a device before it left: it moves up", {"internet", "10:00:00:00:00:01", "this", "bb", "cc"}, 4, 3},
        {"its own device left: closed", {"internet", "10:00:00:00:00:01", "this", "aa", "cc"}, 4, -1},
        {"another device took its row: it follows its own",
            {"internet", "10:00:00:00:00:01", "this", "aa", "zz", "bb"},
            4,
            5},
        {"a closed dialog stays closed", before, -1, -1},
        {"a row past the end names no device: closed", before, 6, -1},
        {"everything gone", {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::row_after_rebuild(before, c.after, c.row), c.expected);
    }
}

} // namespace
