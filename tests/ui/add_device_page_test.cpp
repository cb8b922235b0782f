#include "core/devices/add_device.h"
#include "lib/checks/wifi_list.h"
#include "lib/rows/short_device_row.h"
#include "lib/rows/text_row.h"
#include "support/bench_skip.h"
#include "support/qr_decode.h"
#include "troubleshooting_page_fixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

// The page as the task frame makes it, with every request written to a log together with the step at that moment.
const QByteArray logged_page = R"qml(
import QtQuick
import Zorvik

AddDevicePage {
    id: logged

    property string log: ""

    function note(event) {
        logged.log += event + " @" + logged.add_step + ";"
    }

    onAdd_device_reset: note("reset")
    onAdd_kind_chosen: (kind, by_cable) => note("kind " + kind + " " + by_cable + " (cable " + logged.add_by_cable
                                                + ", chosen " + logged.add_chosen_kind + ")")
    onWifi_details_load: note("wifi")
    onWifi_password_show: note("show")
    onWifi_password_hide: note("hide")
    onRefresh_requested: note("refresh")
    onDevice_trust_marked: device => note("trust " + device)
    onOpen_tile_target: (target, device) => note("open " + target + " " + device)
    onTask_close_requested: note("close")
}
)qml";

std::vector<lib::TextRow> text_rows(const std::vector<std::string>& lines)
{
    std::vector<lib::TextRow> rows;
    for (const auto& line : lines)
        rows.push_back(lib::TextRow{QString::fromStdString(line)});
    return rows;
}

lib::ShortDeviceRow device_row(const char* name, const char* address, const char* maker, int index, bool trusted)
{
    lib::ShortDeviceRow row;
    row.shown_name = QString::fromUtf8(name);
    row.address_text = QString::fromUtf8(address);
    row.maker_text = QString::fromUtf8(maker);
    row.row_index = index;
    row.is_trusted = trusted;
    return row;
}

/// The Add a Device page alone, 1000 x 700 as the frame gives it, so its step area is P = 952 by Q = 568 at (24,
/// 116) of the page.
class AddDevicePageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 700, QVariantMap inputs = {})
    {
        inputs.insert(QStringLiteral("page_width"), width);
        inputs.insert(QStringLiteral("page_height"), height);
        inputs.insert(QStringLiteral("add_steps"), ui_test::model_value(steps.get()));
        inputs.insert(QStringLiteral("add_tips"), ui_test::model_value(tips.get()));
        inputs.insert(QStringLiteral("add_new_devices"), ui_test::model_value(devices.get()));
        QString error;
        ASSERT_TRUE(harness.load_text(logged_page, inputs, &error)) << error.toStdString();
        settle();
    }

    [[nodiscard]] QString take_log()
    {
        const QString log = harness.property("log").toString();
        harness.set_property("log", QString());
        return log;
    }

    [[nodiscard]] int step() const
    {
        return harness.property("add_step").toInt();
    }

    void click_item(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
    }

    void click(const char* name)
    {
        click_item(item(name));
    }

    /// A rectangle in the step area's coordinates.
    [[nodiscard]] QRectF area_rect(const QQuickItem* found) const
    {
        return rect_in(found, find(QStringLiteral("add_device_area")));
    }

    [[nodiscard]] QRectF area_rect(const char* name) const
    {
        return area_rect(item(name));
    }

    std::unique_ptr<lib::RowModel<lib::TextRow>> steps = ui_test::rows_of(std::vector<lib::TextRow>{});
    std::unique_ptr<lib::RowModel<lib::TextRow>> tips = ui_test::rows_of(std::vector<lib::TextRow>{});
    std::unique_ptr<lib::RowModel<lib::ShortDeviceRow>> devices = ui_test::rows_of(std::vector<lib::ShortDeviceRow>{});
};

TEST_F(AddDevicePageTest, StepBarContentsAndButtonsFollowTheStep)
{
    struct Case {
        const char* name;
        int step;
        const char* content;
        bool back;
        bool next;
        bool finish;
    } const cases[] = {
        {"choose: the tiles and no button", 0, "kind_chooser", false, false, false},
        {"get it connected: Back and Next", 1, "connect_step", true, true, false},
        {"find it: Back and Finish in Next's place", 2, "find_step", true, false, true},
    };
    const char* const pill_texts[] = {"1  Choose", "2  Get it connected", "3  Find it"};
    const char* const contents[] = {"kind_chooser", "connect_step", "find_step"};
    load_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("add_step", c.step);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* pill = item(("step_pill_" + std::to_string(i)).c_str());
            ASSERT_NE(pill, nullptr);
            EXPECT_EQ(area_rect(pill), QRectF(196 * i, 0, 188, 30));
            EXPECT_EQ(pill->property("radius").toDouble(), 15);
            QQuickItem* label = part(pill, "pill_text");
            EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(pill_texts[i]));
            EXPECT_NEAR(rect_in(label, pill).center().x(), 94, 0.5) << "centred";
            const QColor fill = pill->property("color").value<QColor>();
            if (i == c.step) {
                EXPECT_EQ(fill, themed_fill(144.6f, 0.783f, 0.561f));
                EXPECT_EQ(label->property("color").value<QColor>(), QColor(Qt::white));
            } else {
                EXPECT_EQ(fill, i < c.step ? themed_fill(140, 0.159f, 0.89f) : themed_fill(140, 0.064f, 0.922f));
                EXPECT_EQ(label->property("color").value<QColor>(), themed_text(140, 0.506f, 0.302f));
            }
            EXPECT_EQ(part(pill, "pill_touch")->property("enabled").toBool(), i < c.step)
                << "only earlier steps take a click";
            EXPECT_EQ(item((std::string(contents[i]) + "_slot").c_str())->property("active").toBool(),
                std::string(contents[i]) == c.content);
        }
        EXPECT_EQ(find(QStringLiteral("back_button")) != nullptr, c.back);
        EXPECT_EQ(find(QStringLiteral("next_button")) != nullptr, c.next);
        EXPECT_EQ(find(QStringLiteral("finish_button")) != nullptr, c.finish);
        if (c.back) {
            EXPECT_EQ(area_rect("back_button"), QRectF(0, 528, 120, 34));
            EXPECT_EQ(item("back_button")->property("text").toString(), QStringLiteral("‹  Back"));
            EXPECT_FALSE(item("back_button")->property("primary").toBool());
        }
        if (c.next) {
            EXPECT_EQ(area_rect("next_button"), QRectF(132, 528, 200, 34));
            EXPECT_EQ(item("next_button")->property("text").toString(), QStringLiteral("Next: find it  ›"));
        }
        if (c.finish) {
            EXPECT_EQ(area_rect("finish_button"), QRectF(132, 528, 140, 34));
            EXPECT_EQ(item("finish_button")->property("text").toString(), QStringLiteral("Finish"));
        }
    }

    // At the last step the current and a later pill do nothing; an earlier one goes straight back to it.
    set("add_step", 2);
    click("step_pill_2");
    EXPECT_EQ(step(), 2);
    click("step_pill_0");
    EXPECT_EQ(step(), 0);
    click("step_pill_1");
    EXPECT_EQ(step(), 0) << "a later step cannot be reached from the bar";
    EXPECT_EQ(take_log(), QString()) << "the bar asks nothing of the window";
}

TEST_F(AddDevicePageTest, BackNextAndFinishInTheirOrder)
{
    struct Case {
        const char* name;
        int from;
        const char* button;
        int to;
        const char* log;
    } const cases[] = {
        {"back from the connection step", 1, "back_button", 0, ""},
        {"back from the find-it step", 2, "back_button", 1, ""},
        {"next shows the find-it step before the search", 1, "next_button", 2, "refresh @2;"},
        {"finish starts over, then closes the task", 2, "finish_button", 2, "reset @2;close @2;"},
    };
    load_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("add_step", c.from);
        (void)take_log();
        click(c.button);
        EXPECT_EQ(step(), c.to);
        EXPECT_EQ(take_log(), QString::fromUtf8(c.log));
    }
}

TEST_F(AddDevicePageTest, KindTilesFillFourColumnsAndChooseAtOnce)
{
    const char* const labels[] = {"Phone or tablet",
        "Laptop",
        "Desktop computer",
        "TV, media box or games console",
        "Printer",
        "Smart light",
        "Smart plug",
        "Camera or doorbell",
        "Smart speaker or display",
        "Digital radio",
        "Something else"};
    const char* const pictures[] =
        {"phone", "laptop", "pc", "tv", "printer", "light", "plug", "camera", "speaker", "radio", "device"};
    struct Case {
        const char* name;
        int width;
        int height;
        bool bar;
    } const cases[] = {
        {"wide and tall: no scroll bar", 1000, 700, false},
        {"a 538 high step area hides the bar", 700, 538 + 132, false},
        {"one pixel less shows it", 700, 537 + 132, true},
        {"a short page scrolls", 700, 338 + 132, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(c.width, c.height);
        const double p = c.width - 48;
        const double t = (p - 50) / 4;
        QQuickItem* scroll = item("kind_scroll_area");
        EXPECT_EQ(area_rect(scroll), QRectF(0, 44, p - 14, c.height - 132 - 44));
        EXPECT_EQ(scroll->property("contentHeight").toDouble(), 496);
        EXPECT_EQ(item("kind_heading")->property("text").toString(), QStringLiteral("What are you adding?"));
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* tile = item(("kind_tile_" + std::to_string(i)).c_str());
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->position(), QPointF((i % 4) * (t + 12), 34 + (i / 4) * 152));
            EXPECT_EQ(tile->size(), QSizeF(t, 142));
            EXPECT_EQ(part(tile, "tile_label")->property("text").toString(), QString::fromUtf8(labels[i]));
            EXPECT_EQ(part(tile, "tile_picture")->property("kind").toString(), QString::fromUtf8(pictures[i]));
        }
        QQuickItem* bar = item("kind_scroll_bar");
        EXPECT_EQ(bar->isVisible(), c.bar);
        if (c.bar) {
            // The thumb is V x V / 496 long (174 px for V = 294).
            const double v = c.height - 132 - 44;
            EXPECT_NEAR(part(bar, "scroll_handle")->height(), v * v / 496, 0.01);
        }
    }
    EXPECT_EQ(find(QStringLiteral("kind_tile_11")), nullptr);

    // Whatever way was chosen before, a tile starts the Wi-Fi way and moves on before reading the Wi-Fi details.
    struct Choice {
        const char* name;
        int tile;
        const char* log;
    } const choices[] = {
        {"a kind keeps its id", 3, "kind tv false (cable false, chosen tv) @0;wifi @1;"},
        {"something else is the kind other", 10, "kind other false (cable false, chosen other) @0;wifi @1;"},
        {"the first tile", 0, "kind phone false (cable false, chosen phone) @0;wifi @1;"},
    };
    load_page();
    for (const auto& c : choices) {
        SCOPED_TRACE(c.name);
        set("add_step", 0);
        set("add_by_cable", true);
        (void)take_log();
        click(("kind_tile_" + std::to_string(c.tile)).c_str());
        EXPECT_EQ(take_log(), QString::fromUtf8(c.log));
        EXPECT_EQ(step(), 1);
        EXPECT_FALSE(harness.property("add_by_cable").toBool());
    }
}

TEST_F(AddDevicePageTest, ConnectionStepShowsTheGuideAndTheChosenWay)
{
    struct Case {
        const char* name;
        const char* kind;
        bool cable;
        bool cable_ok;
        double column_y;
        double card_height;
        const char* shown;
        const char* hidden;
    } const cases[] = {
        {"laptop by cable", "laptop", true, true, 92, 150, "cable_note", "wifi_panel"},
        {"laptop by Wi-Fi", "laptop", false, true, 92, 400, "wifi_panel", "cable_note"},
        {"phone: no cable, no way chooser", "phone", false, false, 44, 400, "wifi_panel", "cable_note"},
    };
    load_page(1000, 700, {{QStringLiteral("add_step"), 1}});
    const double w = 0.58 * 938;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the window's answer to the choice holds.
        const core::AddDeviceSteps guide = core::add_device_steps(c.kind, c.cable);
        steps->set_rows(text_rows(guide.steps));
        tips->set_rows(text_rows(guide.tips));
        set("add_title_text", QString::fromStdString(guide.title));
        set("add_kind_cable_ok", c.cable_ok);
        set("add_by_cable", c.cable);

        EXPECT_EQ(area_rect("connect_scroll_area"), QRectF(0, 44, 938, 476));
        EXPECT_EQ(item("connect_scroll_area")->property("contentHeight").toDouble(), 64 * 5 + 300);
        EXPECT_EQ(item("guide_title")->width(), w);
        QQuickItem* column = item("guide_column");
        EXPECT_EQ(column->position(), QPointF(0, c.column_y));
        for (int i = 0; i < 5; ++i) {
            QQuickItem* row = item(("guide_step_" + std::to_string(i)).c_str());
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(part(row, "step_number")->property("text").toString(), QString::number(i + 1));
            EXPECT_GE(row->height(), 26);
        }
        EXPECT_EQ(item("tips_title")->property("text").toString(), QStringLiteral("Good to know"));
        EXPECT_TRUE(item("guide_tip_0")->property("text").toString().startsWith(QStringLiteral("•  ")));
        EXPECT_EQ(find(QStringLiteral("way_button_0")) != nullptr, c.cable_ok);
        QQuickItem* card = item("connect_card");
        EXPECT_EQ(card->position(), QPointF(w + 24, 0));
        EXPECT_NEAR(card->width(), 0.42 * 938 - 24, 1e-9);
        EXPECT_EQ(card->height(), c.card_height);
        EXPECT_NE(find(QString::fromLatin1(c.shown)), nullptr);
        EXPECT_EQ(find(QString::fromLatin1(c.hidden)), nullptr);
    }

    // The laptop by cable, as its guide reads.
    const core::AddDeviceSteps guide = core::add_device_steps("laptop", true);
    steps->set_rows(text_rows(guide.steps));
    tips->set_rows(text_rows(guide.tips));
    set("add_title_text", QString::fromStdString(guide.title));
    set("add_kind_cable_ok", true);
    set("add_chosen_kind", QStringLiteral("laptop"));
    set("add_by_cable", false);
    (void)take_log();
    click("way_button_1");
    EXPECT_EQ(take_log(), QStringLiteral("kind laptop true (cable true, chosen laptop) @1;"));
    EXPECT_EQ(text_of("guide_title"), QStringLiteral("Laptop: joining with a network cable"));
    EXPECT_EQ(part(item("guide_step_0"), "step_text")->property("text").toString(),
        QStringLiteral("Plug one end of a network cable into the socket on the device."));
    EXPECT_EQ(find(QStringLiteral("guide_step_5")), nullptr) << "five cable steps";
    EXPECT_EQ(text_of("cable_note"),
        QStringLiteral("Use the network cable that came with the device, or any ordinary network (Ethernet) cable. It "
                       "does not need a password."));
    EXPECT_EQ(item("way_button_1")->property("color").value<QColor>(), themed_fill(144.6f, 0.783f, 0.561f));
    EXPECT_EQ(item("way_button_0")->property("color").value<QColor>(), themed_fill(140, 0.064f, 0.922f));
    click("way_button_0");
    EXPECT_EQ(take_log(), QStringLiteral("kind laptop false (cable false, chosen laptop) @1;"));
    EXPECT_NE(find(QStringLiteral("wifi_panel")), nullptr);
}

TEST_F(AddDevicePageTest, WifiPanelStates)
{
    struct Case {
        const char* name;
        const char* network;
        const char* security;
        const char* password;
        const char* error;
        bool busy;
        const char* shown_name;
        const char* security_line;
        const char* button; // empty: no show button
        bool button_enabled;
        bool box;
        bool error_shown;
    } const cases[] = {
        {"not on Wi-Fi",
            "",
            "WPA2",
            "",
            "",
            false,
            "Not shown",
            "This computer is not joined to Wi-Fi, so it cannot tell you the name. It is on the label on your router.",
            "",
            false,
            false,
            false},
        {"a password without a network shows neither",
            "",
            "",
            "secret",
            "",
            false,
            "Not shown",
            "This computer is not joined to Wi-Fi, so it cannot tell you the name. It is on the label on your router.",
            "",
            false,
            false,
            false},
        {"name known",
            "Home-5G",
            "WPA2",
            "",
            "",
            false,
            "Home-5G",
            "Security: WPA2",
            "Show password and join code",
            true,
            false,
            false},
        {"reading", "Home-5G", "WPA2", "", "", true, "Home-5G", "Security: WPA2", "Reading...", false, false, false},
        {"not readable",
            "Home-5G",
            "",
            "",
            "Windows could not be asked.",
            false,
            "Home-5G",
            "Security: ",
            "Show password and join code",
            true,
            false,
            true},
        {"shown",
            "Home-5G",
            "WPA2",
            "lamp-kestrels-5861",
            "",
            false,
            "Home-5G",
            "Security: WPA2",
            "",
            false,
            true,
            false},
    };
    load_page(1000, 700, {{QStringLiteral("add_step"), 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("wifi_network_name", QString::fromUtf8(c.network));
        set("wifi_security_text", QString::fromUtf8(c.security));
        set("wifi_password_text", QString::fromUtf8(c.password));
        set("wifi_secret_message", QString::fromUtf8(c.error));
        set("wifi_secret_busy", c.busy);
        EXPECT_EQ(text_of("wifi_title"), QStringLiteral("Your Wi-Fi network"));
        EXPECT_EQ(text_of("wifi_name"), QString::fromUtf8(c.shown_name));
        EXPECT_EQ(text_of("wifi_security"), QString::fromUtf8(c.security_line));
        QQuickItem* panel = item("wifi_panel");
        QQuickItem* button = find(QStringLiteral("show_password_button"));
        ASSERT_EQ(button != nullptr, *c.button != '\0');
        if (button) {
            EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(c.button));
            EXPECT_EQ(button->isEnabled(), c.button_enabled);
            EXPECT_EQ(rect_in(button, panel), QRectF(16, 104, 0.42 * 938 - 24 - 32, 34));
            (void)take_log();
            click_item(button);
            EXPECT_EQ(take_log(), c.button_enabled ? QStringLiteral("show @1;") : QString());
        }
        EXPECT_EQ(find(QStringLiteral("password_box")) != nullptr, c.box);
        QQuickItem* error = find(QStringLiteral("password_error"));
        ASSERT_EQ(error != nullptr, c.error_shown);
        if (error) {
            EXPECT_EQ(rect_in(error, panel).topLeft(), QPointF(16, 146));
            EXPECT_EQ(error->property("color").value<QColor>(), QColor(QStringLiteral("#8a4a00")));
        }
    }

    // Shown without a picture: the caption and Hide stay, the frame does not.
    set("wifi_password_shown", false);
    EXPECT_EQ(find(QStringLiteral("join_code_frame")), nullptr);
    EXPECT_EQ(text_of("join_code_caption"),
        QStringLiteral("Point a phone's camera at the code to join without typing."));
    QQuickItem* hide = item("hide_password_button");
    // Hide stands under the caption however many lines the caption wraps to; at 356 while it is one line.
    const QRectF caption = rect_in(item("join_code_caption"), item("wifi_panel"));
    EXPECT_EQ(caption.topLeft(), QPointF(16, 334));
    EXPECT_EQ(rect_in(hide, item("wifi_panel")), QRectF(16, std::max(356.0, caption.bottom() + 4), 100, 30));
    EXPECT_GE(rect_in(hide, item("wifi_panel")).top(), caption.bottom()) << "the caption's last line shows";
    (void)take_log();
    click_item(hide);
    EXPECT_EQ(take_log(), QStringLiteral("hide @1;"));
}

TEST_F(AddDevicePageTest, JoinCodeIsDrawnSharpAndReadsBack)
{
    const std::string join = core::wifi_encryption_word("Home-5G", "lamp-kestrels-5861", "WPA2");
    const auto picture = lib::qr_code_image(join);
    ASSERT_TRUE(picture);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(picture->save(file));
    load_page(1000,
        700,
        {{QStringLiteral("add_step"), 1},
            {QStringLiteral("wifi_network_name"), QStringLiteral("Home-5G")},
            {QStringLiteral("wifi_security_text"), QStringLiteral("WPA2")},
            {QStringLiteral("wifi_password_text"), QStringLiteral("lamp-kestrels-5861")},
            {QStringLiteral("wifi_password_shown"), true},
            {QStringLiteral("wifi_join_code"), QUrl::fromLocalFile(file).toString()}});
    QQuickItem* frame = item("join_code_frame");
    ASSERT_NE(frame, nullptr);
    const double card = 0.42 * 938 - 24;
    EXPECT_EQ(rect_in(frame, item("wifi_panel")), QRectF((card - 176) / 2, 152, 176, 176));
    QQuickItem* image = part(frame, "join_code_picture");
    EXPECT_EQ(rect_in(image, frame), QRectF(3, 3, 170, 170));
    EXPECT_FALSE(image->smooth());
    EXPECT_EQ(text_of("password_text"), QStringLiteral("lamp-kestrels-5861"));

    const QImage drawn = harness.grab_item(frame);
    ASSERT_FALSE(drawn.isNull());
    // Unsmoothed, every pixel of the drawn code is pure black or pure white.
    const QImage code = drawn.copy(4, 4, 168, 168).convertToFormat(QImage::Format_RGB32);
    int grey = 0;
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x)
            if (const QRgb p = code.pixel(x, y); p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255))
                ++grey;
    EXPECT_EQ(grey, 0);
    const auto read = test::zbar_decoded(drawn);
    if (!read)
        SKIP_OR_FAIL_BENCH() << "zbarimg (zbar-tools) is not installed";
    EXPECT_EQ(*read, "WIFI:T:WPA;S:Home-5G;P:lamp-kestrels-5861;;");
}

TEST_F(AddDevicePageTest, FindStepTextsRowsAndButtons)
{
    struct Case {
        const char* name;
        bool scanning;
        int rows;
        const char* button;
        const char* status;
    } const cases[] = {
        {"looking, nothing yet", true, 0, "Looking...", "Checking your network for new devices..."},
        {"looking with a device found", true, 1, "Looking...", "Checking your network for new devices..."},
        {"idle, nothing new", false, 0, "Look for it now", "Nothing new yet."},
        {"idle, one device", false, 1, "Look for it now", "1 new device(s) found."},
        {"idle, three devices", false, 3, "Look for it now", "3 new device(s) found."},
    };
    const std::vector<lib::ShortDeviceRow> all = {
        device_row("Kitchen speaker", "192.168.1.44", "Unknown", 7, false),
        device_row("Router", "192.168.1.1", "Acme", 1, true),
        device_row("Doorbell", "-", "Ring Maker", 9, false),
    };
    load_page(1000, 700, {{QStringLiteral("add_step"), 2}});
    EXPECT_EQ(area_rect("find_step"), QRectF(0, 44, 952, 568 - 92));
    EXPECT_EQ(text_of("find_intro"),
        QStringLiteral("Switch the device on and finish its setup. When it joins the network it should appear below. "
                       "This can take a minute."));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devices->set_rows(std::vector<lib::ShortDeviceRow>(all.begin(), all.begin() + c.rows));
        set("scanning", c.scanning);
        QQuickItem* look = item("look_button");
        EXPECT_EQ(look->property("text").toString(), QString::fromUtf8(c.button));
        EXPECT_EQ(look->isEnabled(), !c.scanning);
        EXPECT_EQ(text_of("find_status"), QString::fromUtf8(c.status));
        EXPECT_EQ(item("find_busy_bar")->property("busy").toBool(), c.scanning);
        EXPECT_EQ(find(QStringLiteral("not_there_hint")) != nullptr, c.rows == 0);
        EXPECT_EQ(item("new_device_list")->property("contentHeight").toDouble(), 66 * c.rows);
    }

    // Three rows, each 66 high; a trusted one (the router) cannot be pressed.
    QQuickItem* list = item("new_device_list");
    EXPECT_EQ(rect_in(list, item("find_step")), QRectF(7, 100, 938, 568 - 192));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* row = item(("new_device_row_" + std::to_string(i)).c_str());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(rect_in(row, part(list, "new_device_row_0")->parentItem()), QRectF(0, 66 * i, 938, 66));
        EXPECT_EQ(rect_in(part(row, "new_device_card"), row), QRectF(0, 3, 938, 60));
        EXPECT_EQ(part(row, "new_device_name")->property("text").toString(), all[i].shown_name);
        EXPECT_EQ(part(row, "new_device_detail")->property("text").toString(),
            all[i].address_text + QStringLiteral("   ·   ") + all[i].maker_text);
        QQuickItem* trust = part(row, "new_device_trust");
        EXPECT_EQ(rect_in(trust, row), QRectF(938 - 312, 14, 148, 32));
        EXPECT_EQ(trust->property("text").toString(),
            all[i].is_trusted ? QStringLiteral("Trusted") : QStringLiteral("Mark as trusted"));
        EXPECT_EQ(trust->isEnabled(), !all[i].is_trusted);
        EXPECT_EQ(rect_in(part(row, "new_device_details"), row), QRectF(938 - 156, 14, 140, 32));
    }
    (void)take_log();
    click_item(part(item("new_device_row_0"), "new_device_trust"));
    click_item(part(item("new_device_row_1"), "new_device_trust"));
    click_item(part(item("new_device_row_2"), "new_device_details"));
    click("look_button");
    EXPECT_EQ(take_log(), QStringLiteral("trust 7 @2;open device 9 @2;refresh @2;"));
}

} // namespace
