#include "core/sharing/browsing/typed_location.h"
#include "support/place_text.h"

#include <gtest/gtest.h>

namespace
{

using test::us;

std::vector<core::ComputerEntry> computers()
{
    return {
        {"192.168.1.20", "Old Media Box", "192.168.1.20", {{"Movies", "", ""}, {"Music", "", ""}}, false, "nas", ""},
        {"192.168.1.40", "Old Media", "192.168.1.40", {{"Backups", "", ""}}, false, "server", ""},
        {"this",
            "Study (this computer)",
            "",
            {{"Home", "", "/home/study/"}, {"Docs", "", "/home/study/Documents"}},
            true,
            "this-pc",
            ""},
    };
}

TEST(TypedLocation, EveryFormNamesTheSamePlace)
{
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> key;
    };
    const std::string movies = "192.168.1.20" + us + "Movies";
    const Case cases[] = {
        {"smb address", "smb://192.168.1.20/Movies", movies},
        {"capital prefix", "SMB://192.168.1.20/Movies", movies},
        {"windows form", "\\\\192.168.1.20\\Movies", movies},
        {"path bar form", "192.168.1.20 \xE2\x80\xBA Movies", movies},
        {"share in another case takes the list's spelling", "192.168.1.20/movies", movies},
        {"white space around pieces and the text", "  smb:// 192.168.1.20 / Movies /  ", movies},
        {"mixed-case prefix is not a prefix", "Smb://192.168.1.20/Movies", std::nullopt},
        {"folders below the share", "smb://192.168.1.20/Movies/Old/1999", movies + us + "Old" + us + "1999"},
        {"percent escapes", "smb://Old%20Media%20Box/Movies/A%2fB", movies + us + "A/B"},
        {"computer alone", "smb://192.168.1.20", "192.168.1.20"},
        {"network words", "Shares on your network", ""},
        {"network words lower case with a slash", "shares on your network/", ""},
        {"empty text", "", ""},
        {"network words then a computer", "Shares on your network \xE2\x80\xBA Old Media Box", "192.168.1.20"},
        {"name ignoring case", "old media box", "192.168.1.20"},
        {"first computer whose name begins so wins over a later exact one", "Old Media", "192.168.1.20"},
        {"key this", "this", "this"},
        {"unknown computer", "smb://10.9.9.9/Movies", std::nullopt},
        {"unknown share", "smb://192.168.1.20/Nope", std::nullopt},
        {"local share path", "/home/study/Documents", "this" + us + "Docs"},
        {"local path below, longest share wins",
            "/home/study/Documents/a//b/",
            "this" + us + "Docs" + us + "a" + us + "b"},
        {"local path of the outer share", "/home/study/Music", "this" + us + "Home" + us + "Music"},
        {"local path that only starts like a share", "/home/studyroom", std::nullopt},
        {"local path outside every share", "/etc", std::nullopt},
    };
    const auto list = computers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::open_typed_location(c.typed, list), c.key);
    }
}

TEST(TypedLocation, BrokenEscapesAndEmptyLists)
{
    const auto list = computers();
    EXPECT_EQ(core::open_typed_location("smb://192.168.1.20/Movies/%ff", list),
        "192.168.1.20" + us + "Movies" + us + "\xEF\xBF\xBD")
        << "bytes that are no UTF-8 become U+FFFD";
    EXPECT_EQ(core::open_typed_location("smb://192.168.1.20/Movies/100%", list),
        "192.168.1.20" + us + "Movies" + us + "100%");
    EXPECT_EQ(core::open_typed_location("smb://192.168.1.20", {}), std::nullopt);
    EXPECT_EQ(core::open_typed_location("smb://", {}), "");
}

} // namespace
