#include "core/sharing/transfers/copy_place.h"
#include "local_remote.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace copy_place_test
{

namespace fs = std::filesystem;

// The paste's check of its names at the destination: each name the folder holds, once, in the order asked, a link to
// a folder counting as a folder; thousands of names in a folder of thousands are looked up at once.
TEST(CopyPlaceNames, TheNamesAFolderHoldsComeBackOnceInTheOrderAsked)
{
    const fs::path folder = fs::temp_directory_path() / ("zorvik-copy-place-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Docs");
    std::ofstream(folder / "a.txt") << "a";
    std::ofstream(folder / "b.txt") << "b";
    fs::create_directory_symlink(folder / "Docs", folder / "link to docs");
    for (int i = 0; i < 3000; ++i)
        std::ofstream(folder / ("many " + std::to_string(i))) << i;
    test::LocalRemote remote(folder / "remote");
    struct Case {
        const char* name;
        std::vector<std::string> asked;
        std::vector<core::CopyItem> found;
    };
    std::vector<std::string> thousands;
    std::vector<core::CopyItem> thousands_found;
    for (int i = 2999; i >= 0; --i) {
        thousands.push_back("many " + std::to_string(i));
        thousands.push_back("missing " + std::to_string(i));
        thousands_found.push_back({"many " + std::to_string(i), false});
    }
    const Case cases[] = {
        {"none asked", {}, {}},
        {"in the order asked, not the folder's",
            {"b.txt", "Docs", "a.txt"},
            {{"b.txt", false}, {"Docs", true}, {"a.txt", false}}},
        {"a name asked twice comes once", {"a.txt", "a.txt"}, {{"a.txt", false}}},
        {"names it does not hold are left out", {"c.txt", "a.txt", "A.TXT"}, {{"a.txt", false}}},
        {"a link to a folder is a folder", {"link to docs"}, {{"link to docs", true}}},
        {"thousands of names", thousands, thousands_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::find_items_by_name(remote, c.asked, folder), c.found);
    }
    fs::remove_all(folder);
}

} // namespace copy_place_test
