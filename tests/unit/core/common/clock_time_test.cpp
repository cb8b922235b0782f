#include "core/common/clock_time.h"
#include "core/store/data_folder.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(ParseClockTime, AcceptsOnlyHoursAndMinutesOfTheDay)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> minutes;
    };
    const Case cases[] = {
        {"21:00", 21 * 60},
        {" 9:5 ", 9 * 60 + 5},
        {"+7:+05", 7 * 60 + 5},
        {"00023:59", 23 * 60 + 59},
        {"24:00", {}},
        {"23:60", {}},
        {"21", {}},
        {":30", {}},
        {"1:2:3", {}},
        {"-1:00", {}},
        {"65536:00", {}},
        {"1 :00", {}},
        {"++1:00", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::parse_clock_time(c.text), c.minutes);
    }
}

// Environment changes stay inside this test; the previous values come back at its end.
class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const char* name)
        : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_old = value;
    }
    ~EnvironmentGuard()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolder, AppDataWinsAndAnEmptyValueCountsAsUnset)
{
    EnvironmentGuard appdata("APPDATA");
    EnvironmentGuard config_home("XDG_CONFIG_HOME");
    EnvironmentGuard home("HOME");
    ::setenv("APPDATA", "/roaming", 1);
    EXPECT_EQ(core::data_folder(), std::filesystem::path("/roaming/Zorvik Network Manager"));
    EXPECT_EQ(core::default_config_path(), std::filesystem::path("/roaming/Zorvik Network Manager/network.json"));
    ::setenv("APPDATA", "", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(core::data_folder(), std::nullopt);
    EXPECT_EQ(core::default_config_path(), std::nullopt);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(core::data_folder(), std::filesystem::path("/home/u/.config/Zorvik Network Manager"));
}

} // namespace
