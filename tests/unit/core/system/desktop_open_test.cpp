#include "core/devices/scan.h"
#include "core/system/desktop_open.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

TEST(OpenDevicePage, HomeNetworkPagesOpenThroughXdgOpen)
{
    test::Standins bench;
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"a device's web page", "http://192.168.1.23/"},
        {"the router page on its own port", "https://192.168.1.1:8443/"},
    };
    int call = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::open_device_page(c.url), std::nullopt);
        ++call;
        ASSERT_TRUE(bench.wait_for_finished_calls("xdg-open", static_cast<std::size_t>(call)));
        const auto calls = bench.calls("xdg-open");
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(call));
        EXPECT_EQ(calls.back().arguments, std::vector<std::string>{c.url});
        EXPECT_FALSE(calls.back().input.has_value()) << "the opener gets an empty standard input";
    }
}

TEST(OpenDevicePage, OtherAddressesAreRefusedBeforeAnythingStarts)
{
    test::Standins bench;
    const char* refused[] = {"file:///etc/",
        "javascript://192.168.1.1/",
        "ftp://192.168.1.1/",
        "http://203.0.113.5/",
        "http://router.local/",
        "http://192.168.1.1/path/"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_EQ(core::open_device_page(url), "That address is not on your home network, so it was not opened.");
    }
    EXPECT_TRUE(bench.calls("xdg-open").empty());
}

TEST(OpenDevicePage, WithoutAnOpenerTheFailureSentenceStays)
{
    test::Standins bench;
    const fs::path empty = bench.folder() / "empty-path";
    fs::create_directories(empty);
    test::ScopedEnv path("PATH", empty.string());
    EXPECT_EQ(core::open_device_page("http://192.168.1.23/"), "This computer could not open your web browser.");
    EXPECT_TRUE(core::open_in_browser("https://example.com/").has_value());
}

} // namespace
