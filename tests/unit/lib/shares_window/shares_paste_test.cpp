#include "lib/shares_window/shares_paste.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

// A Copy from another computer pastes from its fetched copies while every one of them is there, a link among them
// as a link; once one went, the paste goes back to the other computer for the items.
TEST(SharesPasteSource, ACopyPastesItsFetchedCopiesOnlyWhileEveryOneIsThere)
{
    struct Case {
        const char* name;
        /// The copy removed before the check, if any.
        const char* gone;
        bool from_copies;
    };
    const Case cases[] = {
        {"every copy there, a link to nothing among them", nullptr, true},
        {"a copy gone", "b.txt", false},
    };
    const fs::path folder = fs::temp_directory_path() / ("zorvik-paste-source-" + std::to_string(::getpid()));
    const core::RemoteFolder share{"10.0.0.9", "Public", {}, std::nullopt};
    const lib::SharesClipboard own{{{"a.txt", false}, {"b.txt", false}, {"link", false}}, {}, share, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "a.txt") << "a";
        std::ofstream(folder / "b.txt") << "b";
        fs::create_symlink(folder / "nowhere", folder / "link");
        if (c.gone)
            fs::remove(folder / c.gone);
        const std::vector<fs::path> copies{folder / "a.txt", folder / "b.txt", folder / "link"};

        const std::optional<lib::CheckedPaste> paste = lib::choose_paste_source({}, copies, own);
        ASSERT_TRUE(paste.has_value());
        EXPECT_EQ(paste->own.has_value(), !c.from_copies);
        EXPECT_EQ(paste->paths, c.from_copies ? copies : std::vector<fs::path>{});
    }
    fs::remove_all(folder);
}

} // namespace
