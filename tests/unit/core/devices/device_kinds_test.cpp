#include "core/devices/device_kinds.h"

#include <gtest/gtest.h>

namespace
{

using core::DeviceEntry;
using opt = std::optional<std::string>;

DeviceEntry entry(const char* kind,
    const char* mac = "",
    const char* maker = "",
    const char* host_name = "",
    const char* computer_kind = "")
{
    DeviceEntry e;
    e.kind = kind;
    e.name = "Device 192.168.1.9";
    e.mac = mac;
    e.maker = maker;
    e.host_name = host_name;
    e.computer_kind = computer_kind;
    return e;
}

TEST(SplitKindWords, WordsAndTheRunTogetherEntry)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"hyphen, blank and digit", "Living-Room TV 2", {"living", "room", "tv", "livingroomtv"}},
        {"digits at the end only", "ps4 gs108e", {"ps", "gs108e", "ps4gs108e"}},
        {"run together", "Echo Show 8", {"echo", "show", "echoshow"}},
        {"apostrophe separates", "Sam's Phone 2", {"sam", "s", "phone", "samsphone"}},
        {"empty text", "", {""}},
        {"only digits", "123 45", {""}},
        {"unicode letters", "Ñandú Lámpara", {"ñandú", "lámpara", "ñandúlámpara"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::split_kind_words(c.text), c.words);
    }
}

TEST(KindFromWords, RowOrderAndContainment)
{
    struct Case {
        const char* name;
        opt text;
        opt kind;
        opt group;
    };
    const Case cases[] = {
        {"nest hub max", "Nest Hub Max", "nesthub", std::nullopt},
        {"echo show", "Echo Show", "echoshow", "Speakers & TVs"},
        {"phone inside iphone", "iPhone of Sam", "phone", "Phones"},
        {"apostrophe and digit", "Sam's Phone 2", "phone", "Phones"},
        {"proxmox", "proxmox", "server", "Servers"},
        {"vm word", "my-vm-host", "vm", "Virtual Machines"},
        {"short row word not inside", "camper", std::nullopt, std::nullopt},
        {"mfc", "Brother MFC-L2710DW", "aio", "Printers"},
        {"laserjet only a group word", "HP LaserJet", std::nullopt, "Printers"},
        {"absent", std::nullopt, std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"tv word", "Living-Room TV 2", "tv", "Speakers & TVs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::kind_from_words(c.text), c.kind);
        EXPECT_EQ(core::group_from_words(c.text), c.group);
    }
}

TEST(KindCatalogue, ShownKinds)
{
    struct Case {
        const char* name;
        DeviceEntry e;
        opt name_text;
        opt shown;
        opt icon;
        const char* expected;
    };
    const Case cases[] = {
        {"icon router on a device", entry("device"), {}, {}, "router", "router"},
        {"icon ignored on the router", entry("router"), {}, {}, "laptop", "router"},
        {"icon this-pc never taken", entry("device"), {}, {}, "this-pc", "device"},
        {"icon internet never taken", entry("device"), {}, {}, "internet", "device"},
        {"printer named MFC", entry("printer"), "Brother MFC-L2710DW", {}, {}, "aio"},
        {"printer named LaserJet", entry("printer"), "HP LaserJet", {}, {}, "printer"},
        {"printer whose name says phone", entry("printer"), "phone printer", {}, {}, "printer"},
        {"vm hardware address dashes", entry("device", "08-00-27-AA-BB-CC"), {}, {}, {}, "vm"},
        {"vm hardware address colons", entry("device", "52:54:00:aa:bb:cc"), {}, {}, {}, "vm"},
        {"nothing known", entry("device", "00:1b:a9:44:55:66"), {}, {}, {}, "device"},
        {"host name counts", entry("device", "", "", "raspberrypi"), {}, {}, {}, "server"},
        {"maker counts", entry("device", "", "Sonos, Inc."), {}, {}, {}, "speaker"},
        {"computer kind server keeps nas", entry("device", "", "", "", "server"), "Synology NAS", {}, {}, "nas"},
        {"computer kind pc keeps tv", entry("device", "", "", "", "pc"), "Bravia TV", {}, {}, "tv"},
        {"computer kind pc on a device", entry("device", "", "", "", "pc"), {}, {}, {}, "pc"},
        {"computer kind laptop wins", entry("device", "", "", "", "laptop"), "Bravia TV", {}, {}, "laptop"},
        {"computer kind vm wins", entry("device", "", "", "", "vm"), "phone", {}, {}, "vm"},
        {"group HTPC gives mediapc", entry("device"), "home theatre", {}, {}, "mediapc"},
        {"group Desktops gives pc", entry("device"), "workstation", {}, {}, "pc"},
        {"group Consoles stays device", entry("device"), "playstation", {}, {}, "device"},
        {"this computer stays", entry("this-pc"), "workstation", {}, {}, "this-pc"},
        {"switch stays", entry("switch"), "camera", {}, {}, "switch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::kind_catalogue(c.e, c.name_text, c.shown, c.icon), c.expected);
    }
}

TEST(DeviceGroup, StoredGroupsAndGuesses)
{
    struct Case {
        const char* name;
        DeviceEntry e;
        opt name_text;
        opt stored;
        opt expected;
    };
    const Case cases[] = {
        {"dash removes from every group", entry("printer"), "printer", "-", std::nullopt},
        {"older name Theatre Computer", entry("device"), {}, "Theatre Computer", "HTPC"},
        {"older name Computers", entry("device"), {}, "Computers", "Desktops"},
        {"empty stored group is none", entry("phone"), {}, "", "Phones"},
        {"router has none", entry("router"), {}, "Printers", std::nullopt},
        {"this computer laptop", entry("this-pc", "", "", "", "laptop"), {}, {}, "Laptops"},
        {"this computer unknown", entry("this-pc"), "printer", {}, std::nullopt},
        {"printer kind", entry("printer"), {}, {}, "Printers"},
        {"vm hardware address", entry("device", "00:50:56:01:02:03", "Apple"), {}, {}, "Virtual Machines"},
        {"maker words", entry("device", "", "Sonos"), {}, {}, "Speakers & TVs"},
        {"computer kind pc keeps a group", entry("device", "", "", "", "pc"), "xbox", {}, "Consoles"},
        {"computer kind pc without group", entry("device", "", "", "", "pc"), {}, {}, "Desktops"},
        {"computer kind server", entry("device", "", "", "", "server"), "xbox", {}, "Servers"},
        {"stored group kept over computer kind", entry("device", "", "", "", "vm"), {}, "Office", "Office"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::device_group(c.e, c.name_text, std::nullopt, c.stored), c.expected);
    }
}

TEST(DeviceRowGroup, ListWording)
{
    EXPECT_EQ(core::device_row_group(opt("Cameras"), "doorbell", "device"), "Doorbells");
    EXPECT_EQ(core::device_row_group(opt("Cameras"), "camera", "device"), "Cameras");
    EXPECT_EQ(core::device_row_group(opt("Printers"), "printer", "printer"), "Printers & Scanners");
    EXPECT_EQ(core::device_row_group(opt("Routers"), "router", "device"), "Network Gear");
    EXPECT_EQ(core::device_row_group(opt("Network gear"), "device", "device"), "Network Gear");
    EXPECT_EQ(core::device_row_group(std::nullopt, "switch", "router"), "Network Gear");
    EXPECT_EQ(core::device_row_group(opt(""), "aircon", "device"), "Climate");
    EXPECT_EQ(core::device_row_group(std::nullopt, "repeater", "device"), "Network Gear");
    EXPECT_EQ(core::device_row_group(std::nullopt, "phone", "device"), "");
    EXPECT_EQ(core::device_row_group(opt("Computers"), "pc", "device"), "Desktops");
    EXPECT_EQ(core::device_row_group(opt("Theatre Computer"), "pc", "device"), "HTPC");
}

TEST(GuessKindFromVendor, WifiEstimate)
{
    struct Case {
        const char* name;
        DeviceEntry e;
        const char* shown;
        bool expected;
    };
    const Case cases[] = {
        {"router entry", entry("router", "", "Apple"), "laptop", false},
        {"switch entry", entry("switch"), "phone", false},
        {"internet entry", entry("internet"), "device", false},
        {"laptop kind", entry("device"), "laptop", true},
        {"pc kind", entry("device", "", "Apple"), "pc", false},
        {"ring inside a longer maker", entry("device", "", "Springfield Ringtone"), "device", true},
        {"maker upper case", entry("device", "", "ESPRESSIF"), "device", true},
        {"this computer with a Wi-Fi maker", entry("this-pc", "", "Apple"), "this-pc", false},
        {"unknown shown kind decided by maker", entry("device", "", "Tuya"), "gizmo", true},
        {"no maker", entry("device"), "device", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::guess_kind_from_vendor(c.e, c.shown), c.expected);
    }
}

TEST(KindTable, LabelsCategoriesAndGroups)
{
    EXPECT_EQ(core::kind_label("laptop"), "Laptop");
    EXPECT_EQ(core::kind_label("vm"), "Virtual machine");
    EXPECT_EQ(core::kind_label("speaker"), "Smart speaker (Echo)");
    EXPECT_EQ(core::kind_label("toaster"), "Other device");
    EXPECT_EQ(core::kind_category("internet"), std::nullopt);
    EXPECT_EQ(core::kind_category("plug"), 10);
    EXPECT_EQ(core::kind_category("toaster"), 9);
    EXPECT_TRUE(core::is_computer_kind("nas", std::nullopt));
    EXPECT_TRUE(core::is_computer_kind("device", opt("HTPC")));
    EXPECT_FALSE(core::is_computer_kind("tv", opt("Phones")));
    const auto groups = core::kind_group_name();
    ASSERT_EQ(groups.size(), 17u);
    EXPECT_EQ(groups.front(), "Virtual Machines");
    EXPECT_EQ(groups[6], "HTPC");
    EXPECT_EQ(groups.back(), "Network gear");
    int icons = 0;
    for (const char* id : {"pc",
             "vm",
             "tv",
             "nas",
             "aio",
             "plug",
             "nest",
             "phone",
             "light",
             "radio",
             "laptop",
             "tablet",
             "heater",
             "aircon",
             "camera",
             "server",
             "switch",
             "router",
             "device",
             "mediapc",
             "speaker",
             "nesthub",
             "printer",
             "scanner",
             "echoshow",
             "doorbell",
             "repeater"})
        icons += core::is_icon_kind(id) ? 1 : 0;
    EXPECT_EQ(icons, 27);
}

} // namespace
