#include "device_dialog_fixture.h"
#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/app/state_parts.h"
#include "lib/view/view_refresh.h"

namespace
{

using lib::DeviceInfo;
using ui_test::device_row;
using ui_test::DeviceDialogTest;

class DeviceDetailsDialogTest : public DeviceDialogTest
{
protected:
    void open(int device)
    {
        window->set_details_device(device);
        QCoreApplication::processEvents();
    }
};

TEST_F(DeviceDetailsDialogTest, PanelButtonsAndTextsFollowTheShownRow)
{
    DeviceInfo linkable = device_row("Study PC");
    linkable.is_computer = true;
    DeviceInfo linked = linkable;
    linked.has_link = true;
    DeviceInfo with_page = device_row("Printer");
    with_page.web_address = QStringLiteral("http://192.168.1.40/");
    DeviceInfo watched = device_row("Stranger");
    watched.is_intruder = true;
    watched.is_trusted = true;

    struct Case {
        const char* name;
        DeviceInfo row;
        int device; // 0 shows the row, 1 points past the end
        qreal panel_height;
        bool link_button;
        bool web_button;
        qreal trust_x;
        bool remove_enabled;
        bool trust_enabled;
        bool change_enabled;
        const char* title;
        const char* trust_caption;
        const char* intruder_caption;
    };
    const Case cases[] = {
        {"the Internet: only its name can change",
            device_row("Internet", "internet"),
            0,
            506,
            false,
            false,
            20,
            false,
            false,
            false,
            "Internet",
            "Mark as trusted",
            "Track as an intruder"},
        {"the router: always trusted, so its mark is not offered",
            device_row("Router", "router"),
            0,
            506,
            false,
            false,
            20,
            false,
            false,
            false,
            "Router",
            "Mark as trusted",
            "Track as an intruder"},
        {"this computer: always trusted; its group, picture and connection can change",
            device_row("study-pc", "this-pc"),
            0,
            506,
            false,
            false,
            20,
            false,
            false,
            true,
            "study-pc",
            "Mark as trusted",
            "Track as an intruder"},
        {"a computer to link with: taller panel with the link row",
            linkable,
            0,
            552,
            true,
            false,
            20,
            true,
            true,
            true,
            "Study PC",
            "Mark as trusted",
            "Track as an intruder"},
        {"a linked computer: no link row",
            linked,
            0,
            506,
            false,
            false,
            20,
            true,
            true,
            true,
            "Study PC",
            "Mark as trusted",
            "Track as an intruder"},
        {"a web page: its button at the left, trust moves right",
            with_page,
            0,
            506,
            false,
            true,
            190,
            true,
            true,
            true,
            "Printer",
            "Mark as trusted",
            "Track as an intruder"},
        {"an intruder also marked trusted",
            watched,
            0,
            506,
            false,
            false,
            20,
            true,
            true,
            true,
            "Stranger",
            "Remove from trusted",
            "Stop tracking as an intruder"},
        {"a row past the end: the empty row, everything offered",
            device_row("Unused"),
            1,
            506,
            false,
            false,
            20,
            true,
            true,
            true,
            "",
            "Mark as trusted",
            "Track as an intruder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_details_device(-1);
        show_rows({c.row});
        open(c.device);
        ASSERT_TRUE(shown("details_panel"));
        const QQuickItem* panel = item("details_panel");
        EXPECT_EQ(panel->width(), 520);
        EXPECT_EQ(panel->height(), c.panel_height);
        EXPECT_EQ(panel->x(), (900 - 520) / 2);
        EXPECT_EQ(panel->y(), (600 - c.panel_height) / 2);
        EXPECT_EQ(text_of("details_title"), QString::fromUtf8(c.title));
        EXPECT_EQ(shown("link_button"), c.link_button);
        EXPECT_EQ(shown("web_page_button"), c.web_button);
        EXPECT_EQ(item("trust_button")->x(), c.trust_x);
        EXPECT_EQ(enabled("remove_button"), c.remove_enabled);
        EXPECT_EQ(enabled("intruder_button"), c.remove_enabled);
        EXPECT_EQ(enabled("trust_button"), c.trust_enabled);
        EXPECT_TRUE(enabled("change_button_name"));
        for (const char* change : {"change_button_group", "change_button_icon", "change_button_link"})
            EXPECT_EQ(enabled(change), c.change_enabled) << change;
        EXPECT_EQ(text_of("trust_button"), QString::fromUtf8(c.trust_caption));
        EXPECT_EQ(item("trust_button")->property("primary").toBool(), !c.row.is_trusted || c.device != 0);
        EXPECT_EQ(text_of("intruder_button"), QString::fromUtf8(c.intruder_caption));
        EXPECT_EQ(text_of("remove_button"), QStringLiteral("Remove this device"));
        const qreal change_y = c.panel_height - (c.link_button ? 182 : 138);
        for (int i = 0; i < 4; ++i) {
            const char* names[] = {"change_button_name",
                "change_button_group",
                "change_button_icon",
                "change_button_link"};
            const QQuickItem* button = item(names[i]);
            EXPECT_EQ(QRectF(button->x(), button->y(), button->width(), button->height()),
                QRectF(20 + 126 * i, change_y, 118, 32))
                << names[i];
        }
        EXPECT_EQ(y_of("remove_button"), c.panel_height - 94);
        EXPECT_EQ(y_of("trust_button"), c.panel_height - 50);
        EXPECT_EQ(y_of("details_close_button"), c.panel_height - 50);
        if (c.link_button) {
            EXPECT_EQ(y_of("link_button"), c.panel_height - 138);
        }
    }
}

TEST_F(DeviceDetailsDialogTest, DetailsTextIsTheRowsFactsAndPlainText)
{
    DeviceInfo row = device_row("<b>Kitchen</b> TV");
    row.reported_name = QStringLiteral("<i>tv</i>");
    row.history_text = QStringLiteral("First seen: 1 day ago, last seen: now\nCame back: 2 time(s).");
    show_rows({row});
    open(0);
    EXPECT_EQ(text_of("details_title"), QStringLiteral("<b>Kitchen</b> TV"));
    EXPECT_EQ(item("details_title")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(item("details_text")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(text_of("details_text"),
        QStringLiteral("System name: <i>tv</i>\nAddress: 192.168.1.50\nHardware address: 02:00:00:00:00:50\n"
                       "Maker: Unknown\nGroup: None (chosen by the program)\nPicture: Other device (chosen by the "
                       "program)\nFirst seen: 1 day ago, last seen: now\nCame back: 2 time(s).\nStatus: Online\n"
                       "Trusted: Not yet"));

    window->set_details_device(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("details_text").count(QLatin1Char('\n')), 6) << "an empty row gives seven lines";
    EXPECT_TRUE(text_of("details_text").contains(QStringLiteral("Picture:  (chosen by the program)")));
}

TEST_F(DeviceDetailsDialogTest, EveryButtonRaisesItsCallbackOrOpensItsDialog)
{
    DeviceInfo first = device_row("Phone");
    DeviceInfo second = device_row("Study PC");
    second.is_computer = true;
    second.web_address = QStringLiteral("http://192.168.1.50/");
    struct Case {
        const char* name;
        const char* button;
        const char* call;
        int details_after;
    };
    const Case cases[] = {
        {"trust", "trust_button", "trust(1)", 1},
        {"intruder", "intruder_button", "intruder(1)", 1},
        {"connection kind", "change_button_link", "connection(1)", 1},
        {"web page", "web_page_button", "page(1)", 1},
        {"close", "details_close_button", "", -1},
        {"backdrop", "details_backdrop_area", "", -1},
        {"an empty part of the panel", "details_panel_area", "", 1},
    };
    show_rows({first, second});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        open(1);
        if (std::string(c.button) == "details_backdrop_area") {
            QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            QCoreApplication::processEvents();
        } else if (std::string(c.button) == "details_panel_area") {
            const QRectF panel = ui_test::scene_rect(item("details_panel"));
            QTest::mouseClick(window->window(),
                Qt::LeftButton,
                Qt::NoModifier,
                (panel.topLeft() + QPointF(400, 30)).toPoint());
            QCoreApplication::processEvents();
        } else {
            click(c.button);
        }
        EXPECT_EQ(calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(window->details_device(), c.details_after);
    }

    open(1);
    window->set_rename_text(QStringLiteral("old text"));
    click("change_button_name");
    EXPECT_EQ(window->rename_text(), QStringLiteral("Study PC"));
    EXPECT_EQ(window->rename_device(), 1);
    window->set_rename_device(-1);
    window->set_group_chooser_text(QStringLiteral("left over"));
    click("change_button_group");
    EXPECT_EQ(window->group_chooser_text(), QString());
    EXPECT_EQ(window->group_chooser_device(), 1);
    window->set_group_chooser_device(-1);
    click("change_button_icon");
    EXPECT_EQ(window->picture_choice(), 1);
    window->set_picture_choice(-1);
    EXPECT_EQ(window->details_device(), 1) << "the details stay open beneath the dialogs they open";

    // Linking happens on the Link page, a main page: the task frame closes too.
    window->set_task_open(true);
    window->set_main_page(0);
    click("link_button");
    EXPECT_EQ(window->details_device(), -1);
    EXPECT_FALSE(window->task_open());
    EXPECT_EQ(window->main_page(), 5);
}

TEST_F(DeviceDetailsDialogTest, RemovalTakesTwoPressesAndDisarmsOnAnotherRow)
{
    DeviceInfo linkable = device_row("Study PC");
    linkable.is_computer = true;
    show_rows({device_row("Phone"), linkable, device_row("Tablet")});
    struct Case {
        const char* name;
        int device;
        qreal plain_height;
        qreal warning_from_bottom;
    };
    const Case cases[] = {
        {"plain panel", 0, 506, 190},
        {"with the link row", 1, 552, 234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        window->set_details_device(-1);
        open(c.device);
        EXPECT_FALSE(shown("removal_warning"));
        click("remove_button");
        EXPECT_TRUE(calls.empty()) << "the first press removes nothing";
        EXPECT_EQ(item("details_panel")->height(), c.plain_height + 46);
        EXPECT_TRUE(shown("removal_warning"));
        EXPECT_EQ(y_of("removal_warning"), c.plain_height + 46 - c.warning_from_bottom);
        EXPECT_EQ(text_of("removal_warning"),
            QStringLiteral("Removing forgets this device's name, group, picture and history. If it is still on "
                           "your network it will come back as a new device."));
        EXPECT_EQ(ui_test::hex(colour_of("removal_warning")), QStringLiteral("#ffa62222"));
        EXPECT_EQ(text_of("remove_button"), QStringLiteral("Yes, remove it"));
        EXPECT_TRUE(item("remove_button")->property("primary").toBool());
        click("remove_button");
        EXPECT_EQ(calls, std::vector<std::string>{"remove(" + std::to_string(c.device) + ")"});
    }

    // Armed on one row, then the dialog is pointed at another: the new row starts unarmed.
    calls.clear();
    window->set_details_device(-1);
    open(0);
    click("remove_button");
    open(2);
    EXPECT_FALSE(shown("removal_warning"));
    EXPECT_EQ(text_of("remove_button"), QStringLiteral("Remove this device"));
    click("remove_button");
    EXPECT_TRUE(calls.empty());
}

} // namespace

namespace
{

class DeviceDialogsAcrossRebuilds : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        app = lib::start_application(*window, ui_test::demo_options()).value.value();
    }

    void TearDown() override
    {
        app.reset();
    }

    [[nodiscard]] int row_of(const char* address) const
    {
        const auto& entries = app->devices.entries;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].address == address)
                return static_cast<int>(i);
        return -1;
    }

    void rebuild()
    {
        lib::refresh_network_view(*window, *app);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] std::vector<int> dialog_rows() const
    {
        return {window->details_device(),
            window->picture_choice(),
            window->group_chooser_device(),
            window->rename_device()};
    }

    std::shared_ptr<lib::AppState> app;
};

TEST_F(DeviceDialogsAcrossRebuilds, OpenDialogsFollowTheirDeviceAndCloseWhenItLeaves)
{
    const char* phone = "192.168.1.31";
    const int start = row_of(phone);
    ASSERT_GT(start, 3);
    window->set_details_device(start);
    QCoreApplication::processEvents();
    click("remove_button");
    ASSERT_TRUE(item("removal_warning")->isVisible()) << "the removal is armed";
    const QString title = text_of("details_title");
    window->set_picture_choice(start);
    window->set_group_chooser_device(start);
    window->set_rename_text(QStringLiteral("typed for the phone"));
    window->set_rename_device(start);

    // A device found by a scan now sits before the phone: every dialog moves with it.
    core::DeviceEntry newcomer;
    newcomer.kind = "device";
    newcomer.address = "192.168.1.24";
    newcomer.mac = "02:00:00:00:00:24";
    newcomer.online = true;
    app->devices.entries.insert(app->devices.entries.begin() + 3, newcomer);
    ++app->devices.live_entry_count;
    rebuild();
    ASSERT_EQ(row_of(phone), start + 1);
    EXPECT_EQ(dialog_rows(), std::vector<int>(4, start + 1));
    EXPECT_EQ(window->rename_text(), QStringLiteral("typed for the phone"));
    window->set_rename_device(-1);
    window->set_group_chooser_device(-1);
    window->set_picture_choice(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("details_title"), title);
    EXPECT_FALSE(item("removal_warning")->isVisible()) << "a removal armed on another row never carries over";
    EXPECT_EQ(text_of("remove_button"), QStringLiteral("Remove this device"));

    // A rebuild that moves nothing keeps everything as it was, an armed removal included.
    click("remove_button");
    rebuild();
    EXPECT_EQ(window->details_device(), start + 1);
    EXPECT_TRUE(item("removal_warning")->isVisible());

    window->set_picture_choice(start + 1);
    window->set_group_chooser_device(start + 1);
    window->set_rename_device(start + 1);
    app->devices.entries.erase(app->devices.entries.begin() + start + 1);
    --app->devices.live_entry_count;
    rebuild();
    EXPECT_EQ(dialog_rows(), std::vector<int>(4, -1)) << "the phone is gone: its dialogs close";
    EXPECT_EQ(ui_test::find_item(window->window()->contentItem(), QStringLiteral("details_panel")), nullptr);
}

} // namespace
