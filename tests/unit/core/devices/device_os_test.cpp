#include "core/devices/device_os.h"

#include <gtest/gtest.h>

namespace
{

using core::ComputerOsReport;
using core::DeviceEntry;

DeviceEntry
entry(const char* kind, const char* name, const char* host_name = "", const char* maker = "", const char* mac = "")
{
    DeviceEntry e;
    e.kind = kind;
    e.name = name;
    e.host_name = host_name;
    e.maker = maker;
    e.mac = mac;
    return e;
}

TEST(DeviceOsText, ReportsThenGuesses)
{
    const std::vector<ComputerOsReport> reports = {
        {"EMPTY-OS", "", {"00:11:22:33:44:55"}},
        {"Study", "Windows 11 Pro", {"3c:97:0e:12:34:56"}},
        {"Lounge", "Debian GNU/Linux 12", {}},
    };
    struct Case {
        const char* name;
        DeviceEntry e;
        const char* shown;
        const char* expected;
    };
    const Case cases[] = {
        {"this computer", entry("this-pc", "study-pc"), "study-pc", "Ubuntu 24.04"},
        {"report by hardware address",
            entry("device", "Hallway-iPhone", "", "", "3C:97:0E:12:34:56"),
            "x",
            "Windows 11 Pro"},
        {"report with empty os never taken", entry("device", "x", "", "", "00:11:22:33:44:55"), "x", ""},
        {"report by host name", entry("device", "x", "LOUNGE"), "y", "Debian GNU/Linux 12"},
        {"report by entry name", entry("device", "lounge"), "y", "Debian GNU/Linux 12"},
        {"report by shown name", entry("device", "x"), "Lounge", "Debian GNU/Linux 12"},
        {"iPhone name", entry("device", "Device 1", "Hallway-iPhone"), "Hallway-iPhone", "iOS (probably)"},
        {"windows host name", entry("device", "x", "desktop-4k2j9"), "x", "Windows (probably)"},
        {"windows letters not at the start", entry("device", "my desktop-4k2j9", "pc-desktop-1"), "x", ""},
        {"apple maker", entry("device", "x", "", "Apple"), "x", "Apple (macOS or iOS)"},
        {"MacBook name before maker", entry("device", "MacBook Air", "", "Apple"), "x", "macOS (probably)"},
        {"tablet with Samsung maker", entry("tablet", "x", "", "Samsung"), "x", ""},
        {"phone with Samsung maker", entry("phone", "x", "", "Samsung"), "x", "Android (probably)"},
        {"Galaxy Tab name", entry("tablet", "Galaxy Tab"), "x", "Android (probably)"},
        {"router named android", entry("router", "android router"), "android", ""},
        {"raspberry host", entry("device", "x", "raspberrypi"), "x", "Raspberry Pi OS (Linux, probably)"},
        {"microsoft maker", entry("device", "x", "", "Microsoft"), "x", "Windows (probably)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::device_os_text(c.e, c.shown, reports, "Ubuntu 24.04"), c.expected);
    }
}

} // namespace
