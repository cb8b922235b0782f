#include "lib/devices/device_dialog_texts.h"

#include <gtest/gtest.h>

namespace
{

using lib::DeviceInfo;

DeviceInfo tablet()
{
    DeviceInfo row;
    row.reported_name = QStringLiteral("kitchen-tablet");
    row.os_text = QStringLiteral("Android");
    row.address_text = QStringLiteral("192.168.1.40");
    row.mac_text = QStringLiteral("02:00:00:12:34:56");
    row.maker_text = QStringLiteral("Example Devices");
    row.connection_text = QStringLiteral("Wi-Fi (estimated)");
    row.kind_text = QStringLiteral("Tablet");
    row.icon_chosen = true;
    row.is_online = true;
    row.is_trusted = true;
    return row;
}

TEST(DeviceDetailsText, OneFactALineInItsFixedOrder)
{
    struct Case {
        const char* name;
        DeviceInfo row;
        const char* text;
    };
    DeviceInfo everything = tablet();
    everything.web_address = QStringLiteral("http://192.168.1.40/");
    everything.group_name = QStringLiteral("Tablets");
    everything.group_chosen = true;
    everything.history_text = QStringLiteral("First seen: 2 days ago, last seen: now\nCame back: 3 time(s).");
    everything.is_intruder = true;
    everything.is_computer = true;
    DeviceInfo put_in_no_group = tablet();
    put_in_no_group.group_chosen = true;
    DeviceInfo spaces = tablet();
    spaces.reported_name = QStringLiteral(" ");
    spaces.os_text = QString();
    spaces.is_trusted = false;
    spaces.has_link = true;
    DeviceInfo linkable = tablet();
    linkable.is_computer = true;
    linkable.is_online = false;
    DeviceInfo markup = tablet();
    markup.reported_name = QStringLiteral("<b>tv</b>\t&amp;");

    const Case cases[] = {
        {"a row with nothing: seven lines, empty after the labels",
            DeviceInfo{},
            "Address: \nHardware address: \nMaker: \nGroup: None (chosen by the program)\n"
            "Picture:  (chosen by the program)\nStatus: Not responding\nTrusted: Not yet"},
        {"the tablet: ten lines, no web page, group, history or Link line",
            tablet(),
            "System name: kitchen-tablet\nOperating system: Android\nAddress: 192.168.1.40\n"
            "Hardware address: 02:00:00:12:34:56\nMaker: Example Devices\nConnection: Wi-Fi (estimated)\n"
            "Group: None (chosen by the program)\nPicture: Tablet (set by you)\nStatus: Online\nTrusted: Yes"},
        {"every line: fourteen, the intruder mark wins over trust",
            everything,
            "System name: kitchen-tablet\nOperating system: Android\nAddress: 192.168.1.40\n"
            "Hardware address: 02:00:00:12:34:56\nMaker: Example Devices\nWeb page: http://192.168.1.40/\n"
            "Connection: Wi-Fi (estimated)\nGroup: Tablets (set by you)\nPicture: Tablet (set by you)\n"
            "First seen: 2 days ago, last seen: now\nCame back: 3 time(s).\nStatus: Online\n"
            "Trusted: No. Watched as an intruder\nLinked: No"},
        {"put in no group by the user: None, set by you",
            put_in_no_group,
            "System name: kitchen-tablet\nOperating system: Android\nAddress: 192.168.1.40\n"
            "Hardware address: 02:00:00:12:34:56\nMaker: Example Devices\nConnection: Wi-Fi (estimated)\n"
            "Group: None (set by you)\nPicture: Tablet (set by you)\nStatus: Online\nTrusted: Yes"},
        {"a single space is a system name; linked without being linkable still says so",
            spaces,
            "System name:  \nAddress: 192.168.1.40\nHardware address: 02:00:00:12:34:56\n"
            "Maker: Example Devices\nConnection: Wi-Fi (estimated)\nGroup: None (chosen by the program)\n"
            "Picture: Tablet (set by you)\nStatus: Online\nTrusted: Not yet\nLinked: Yes"},
        {"a linkable computer not linked yet, offline",
            linkable,
            "System name: kitchen-tablet\nOperating system: Android\nAddress: 192.168.1.40\n"
            "Hardware address: 02:00:00:12:34:56\nMaker: Example Devices\nConnection: Wi-Fi (estimated)\n"
            "Group: None (chosen by the program)\nPicture: Tablet (set by you)\nStatus: Not responding\n"
            "Trusted: Yes\nLinked: No"},
        {"markup and tabs are inserted as they are",
            markup,
            "System name: <b>tv</b>\t&amp;\nOperating system: Android\nAddress: 192.168.1.40\n"
            "Hardware address: 02:00:00:12:34:56\nMaker: Example Devices\nConnection: Wi-Fi (estimated)\n"
            "Group: None (chosen by the program)\nPicture: Tablet (set by you)\nStatus: Online\nTrusted: Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::device_details_text(c.row).toStdString(), c.text);
    }
}

TEST(DeviceDialogTexts, WhoChoseThePictureAndTheGroup)
{
    struct Case {
        const char* name;
        QString group;
        bool group_chosen;
        bool icon_chosen;
        const char* group_line;
        const char* picture_line;
    };
    const Case cases[] = {
        {"nothing chosen, no group",
            {},
            false,
            false,
            "Right now: no group.",
            "Right now: chosen by the program from its name."},
        {"put in no group by the user", {}, true, true, "Right now: no group.", "Right now: your choice."},
        {"group placed by the program",
            QStringLiteral("Phones"),
            false,
            false,
            "Right now: Phones (chosen by the program).",
            "Right now: chosen by the program from its name."},
        {"group chosen by the user",
            QStringLiteral("Kids' things"),
            true,
            true,
            "Right now: Kids' things (your choice).",
            "Right now: your choice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInfo row;
        row.group_name = c.group;
        row.group_chosen = c.group_chosen;
        row.icon_chosen = c.icon_chosen;
        EXPECT_EQ(lib::group_source_text(row).toStdString(), c.group_line);
        EXPECT_EQ(lib::picture_source_text(row).toStdString(), c.picture_line);
    }
}

} // namespace
