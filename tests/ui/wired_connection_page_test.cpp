#include "lib/checks/check_handlers.h"
#include "lib/checks/check_rows.h"
#include "troubleshooting_page_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

const QString no_port_notice = QStringLiteral(
    "No Ethernet port was found on this computer. If it has one, it may be switched off or missing its driver.");

core::WiredPortRow port_with(std::optional<std::uint32_t> speed, const char* duplex, bool cable = true)
{
    core::WiredPortRow port = lib::demo_wired_port();
    port.speed_mbps = speed;
    port.duplex = duplex;
    port.cable_connected = cable;
    port.link_state = cable ? "up" : "down";
    return port;
}

class WiredPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000)
    {
        load("troubleshooting/WiredConnectionPage.qml",
            {{QStringLiteral("page_width"), width},
                {QStringLiteral("page_height"), 700},
                {QStringLiteral("wired_port_rows"), ui_test::model_value(model.get())}});
    }

    void show_ports(const std::vector<core::WiredPortRow>& ports)
    {
        std::vector<lib::PortRow> rows;
        for (const auto& port : ports)
            rows.push_back(lib::port_row(port));
        model->set_rows(std::move(rows));
        settle();
    }

    [[nodiscard]] QQuickItem* content() const
    {
        return item("wired_content");
    }

    [[nodiscard]] static QString column_value(QQuickItem* card, int column)
    {
        QQuickItem* found = part(card, QStringLiteral("port_column_%1").arg(column).toLatin1().constData());
        QQuickItem* value = found ? part(found, "detail_value") : nullptr;
        return value ? value->property("text").toString() : QString();
    }

    std::unique_ptr<lib::RowModel<lib::PortRow>> model = ui_test::rows_of(std::vector<lib::PortRow>{});
};

TEST_F(WiredPageTest, NoPortShowsOnlyTheNoticeAndTheButton)
{
    load_page();
    EXPECT_EQ(page_rect("wired_content"), QRectF(24, 110, 952, 700 - 126));
    EXPECT_EQ(text_of("no_port_notice"), no_port_notice);
    EXPECT_EQ(rect_in(item("no_port_notice"), content()).topLeft(), QPointF(0, 0));
    EXPECT_EQ(item("no_port_notice")->width(), 600);
    EXPECT_EQ(colour_of("no_port_notice"), themed_text(140, 0.506f, 0.302f));
    EXPECT_EQ(find(QStringLiteral("port_card_0")), nullptr);
    EXPECT_EQ(text_of("wired_check_button"), QStringLiteral("Check again"));
    EXPECT_EQ(rect_in(item("wired_check_button"), content()), QRectF(0, 196, 160, 34));

    QSignalSpy requests(harness.root(), SIGNAL(wired_check_requested()));
    QTest::mouseClick(harness.window(),
        Qt::LeftButton,
        Qt::NoModifier,
        item("wired_check_button")->mapToScene(QPointF(80, 17)).toPoint());
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(WiredPageTest, DemoPortIsOneHealthyCard)
{
    load_page();
    show_ports({lib::demo_wired_port()});
    EXPECT_EQ(find(QStringLiteral("no_port_notice")), nullptr) << "the notice goes when rows arrive";
    QQuickItem* card = item("port_card_0");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(rect_in(card, content()), QRectF(0, 0, 680, 176));
    EXPECT_EQ(part(card, "port_title")->property("text").toString(), QStringLiteral("\u2714  Connected at 1 Gbps"));
    EXPECT_EQ(part(card, "port_advice")->property("text").toString(),
        QStringLiteral("This is a healthy wired connection."));
    EXPECT_EQ(rect_in(part(card, "port_title"), card).topLeft(), QPointF(16, 12));
    EXPECT_EQ(rect_in(part(card, "port_advice"), card), QRectF(16, 42, 648, part(card, "port_advice")->height()));
    const char* labels[] = {"Port", "Link speed", "Mode", "Address"};
    const char* values[] = {"enp3s0", "1 Gbps", "full", "192.168.1.20"};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(labels[j]);
        QQuickItem* column = part(card, QStringLiteral("port_column_%1").arg(j).toLatin1().constData());
        EXPECT_EQ(rect_in(column, card), QRectF(16 + 160 * j, 110, 150, 50));
        EXPECT_EQ(part(column, "detail_label")->property("text").toString(), QString::fromLatin1(labels[j]));
        EXPECT_EQ(column_value(card, j), QString::fromLatin1(values[j]));
        EXPECT_EQ(rect_in(part(column, "detail_value"), column).topLeft(), QPointF(0, 18));
    }
    EXPECT_EQ(card->property("color").value<QColor>(), themed_fill(137.1f, 0.058f, 0.949f));
    EXPECT_EQ(card->property("border").value<QObject*>()->property("color").value<QColor>(),
        themed_fill(140, 0.166f, 0.851f));
    EXPECT_EQ(part(card, "port_title")->property("color").value<QColor>(), themed_text(144, 0.82f, 0.239f));
    EXPECT_EQ(rect_in(item("wired_check_button"), content()).y(), 196);
}

TEST_F(WiredPageTest, PortsThatNeedALookUseWarningColours)
{
    struct Case {
        const char* name;
        core::WiredPortRow port;
        const char* title;
        const char* speed;
        const char* mode;
        bool ok;
    } const cases[] = {
        {"100 Mbps", port_with(100, "full"), "\u26a0  Connected at 100 Mbps", "100 Mbps", "full", false},
        {"half duplex", port_with(1000, "half"), "\u26a0  Connected at 1 Gbps", "1 Gbps", "half", false},
        {"unplugged", port_with(std::nullopt, "", false), "\u26a0  No cable detected", "unknown", "unknown", false},
        {"2.5 gigabits", port_with(2500, "full"), "\u2714  Connected at 2.5 Gbps", "2.5 Gbps", "full", true},
    };
    load_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show_ports({c.port});
        QQuickItem* card = item("port_card_0");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(part(card, "port_title")->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(column_value(card, 1), QString::fromLatin1(c.speed));
        EXPECT_EQ(column_value(card, 2), QString::fromLatin1(c.mode));
        const QColor fill = card->property("color").value<QColor>();
        const QColor border = card->property("border").value<QObject*>()->property("color").value<QColor>();
        const QColor title = part(card, "port_title")->property("color").value<QColor>();
        if (c.ok) {
            EXPECT_EQ(fill, themed_fill(137.1f, 0.058f, 0.949f));
        } else {
            EXPECT_EQ(fill, QColor("#fff4e0"));
            EXPECT_EQ(border, QColor("#e8b931"));
            EXPECT_EQ(title, QColor("#5a3a00"));
        }
    }
}

TEST_F(WiredPageTest, CardsStackAndTheButtonFollows)
{
    struct Case {
        const char* name;
        int width;
        int ports;
        double card_width;
        double button_y;
    } const cases[] = {
        {"one", 1000, 1, 680, 196},
        {"three", 1000, 3, 680, 576},
        {"narrow", 700, 2, 652, 386},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(c.width);
        core::WiredPortRow no_address = lib::demo_wired_port();
        no_address.ipv4.clear();
        no_address.name = std::string(80, 'e');
        show_ports(std::vector<core::WiredPortRow>(static_cast<std::size_t>(c.ports), no_address));
        for (int i = 0; i < c.ports; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* card = item(QStringLiteral("port_card_%1").arg(i).toLatin1().constData());
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(rect_in(card, content()), QRectF(0, 190 * i, c.card_width, 176));
            EXPECT_EQ(column_value(card, 3), QStringLiteral("none"));
            QQuickItem* name = part(part(card, "port_column_0"), "detail_value");
            EXPECT_TRUE(name->property("truncated").toBool()) << "a long name is cut at 150 px";
        }
        EXPECT_EQ(find(QStringLiteral("port_card_%1").arg(c.ports)), nullptr) << "no card is left behind";
        EXPECT_EQ(rect_in(item("wired_check_button"), content()).y(), c.button_y);
    }
}

} // namespace
