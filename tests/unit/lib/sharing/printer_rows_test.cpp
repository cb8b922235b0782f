#include "lib/sharing/printer_rows.h"

#include <gtest/gtest.h>

namespace
{

using core::PrinterSharing;

const std::string dot = "  \xC2\xB7  ";

TEST(PrinterRows, StatusLineByStateSharingAndDefault)
{
    struct Case {
        const char* name;
        core::LocalPrinter printer;
        std::string status;
        bool known;
        bool shared;
    };
    const Case cases[] = {
        {"usual printer, idle and shared",
            {"Laser", "idle", true, PrinterSharing::Shared},
            "Ready" + dot + "shared with your network" + dot + "your usual printer",
            true,
            true},
        {"printing, not shared",
            {"Jet", "printing", false, PrinterSharing::NotShared},
            "Printing now" + dot + "not shared",
            true,
            false},
        {"stopped, sharing unknown",
            {"Old", "stopped", false, PrinterSharing::Unknown},
            "Switched off or stopped" + dot + "sharing not known",
            false,
            false},
        {"offline is unknown",
            {"X", "offline", false, PrinterSharing::NotShared},
            "Status unknown" + dot + "not shared",
            true,
            false},
        {"state compared exactly",
            {"X", "Idle", false, PrinterSharing::NotShared},
            "Status unknown" + dot + "not shared",
            true,
            false},
        {"empty state",
            {"", "", false, PrinterSharing::Unknown},
            "Status unknown" + dot + "sharing not known",
            false,
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::PrinterRow row = lib::printer_row(c.printer);
        EXPECT_EQ(row.status_line.toStdString(), c.status);
        EXPECT_EQ(row.printer_name.toStdString(), c.printer.name);
        EXPECT_EQ(row.sharing_known, c.known);
        EXPECT_EQ(row.is_shared, c.shared);
    }
    EXPECT_TRUE(lib::printer_rows({}).empty());
}

TEST(NetworkPrinterRows, TitleAndDetail)
{
    struct Case {
        const char* name;
        core::FoundPrinter printer;
        std::string title;
        std::string detail;
    };
    const Case cases[] = {
        {"shared by a computer",
            {"ignored", "Office_PC", "Colour_Laser_2", "192.168.1.21", true, ""},
            "Colour Laser 2 on Office_PC",
            "192.168.1.21" + dot + "shared by that computer"},
        {"found by its address",
            {"HP LaserJet", "", "", "192.168.1.40", false, ""},
            "HP LaserJet",
            "192.168.1.40" + dot + "a printer on the network"},
        {"nothing known", {}, "", dot + "a printer on the network"},
        {"markup is plain text", {"<b>x</b>", "", "", "", false, ""}, "<b>x</b>", dot + "a printer on the network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lib::NetworkPrinterRow row = lib::network_printer_row(c.printer);
        EXPECT_EQ(row.title.toStdString(), c.title);
        EXPECT_EQ(row.detail_line.toStdString(), c.detail);
        EXPECT_EQ(row.is_added, c.printer.is_added);
    }
}

TEST(PrinterRows, HostileNamesNeverBreakARow)
{
    const std::string huge(10000, 'p');
    const std::string control = std::string("a\0b\x1b[2J\n", 8);
    for (const std::string& name : {huge, control, std::string("\xF0\x28\x8C\x28"), std::string("_____")}) {
        SCOPED_TRACE(name.size());
        const auto rows = lib::printer_rows({{name, name, true, PrinterSharing::Shared}});
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].printer_name, QString::fromStdString(name));
        EXPECT_TRUE(rows[0].status_line.startsWith(QStringLiteral("Status unknown")));
        const auto found = lib::network_printer_rows({{name, name, name, name, false, ""}});
        ASSERT_EQ(found.size(), 1U);
        EXPECT_TRUE(found[0].detail_line.endsWith(QStringLiteral("shared by that computer")));
    }
}

} // namespace
