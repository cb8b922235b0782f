#include "lib/rows/dns_server_row.h"
#include "troubleshooting_page_fixture.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

const QString testing_sentence = QStringLiteral("Testing your Internet connection. This takes about ten seconds...");
const QString tool_hint =
    QStringLiteral("Type an address or website name, then pick a tool. The command it runs is shown here.");

std::vector<lib::DnsServerRow> servers(int count)
{
    std::vector<lib::DnsServerRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("192.0.2.%1").arg(i + 1), QStringLiteral("Name server %1").arg(i + 1)});
    return rows;
}

class NetPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int width = 1000, int height = 1000, QVariantMap inputs = {})
    {
        inputs.insert(QStringLiteral("page_width"), width);
        inputs.insert(QStringLiteral("page_height"), height);
        load("troubleshooting/NetTroubleshootingPage.qml", inputs);
    }

    [[nodiscard]] QQuickItem* content() const
    {
        QQuickItem* area = item("net_scroll_area");
        return area ? area->property("contentItem").value<QQuickItem*>() : nullptr;
    }

    /// An item's rectangle in the scrolled content's coordinates.
    [[nodiscard]] QRectF content_rect(const char* name) const
    {
        return rect_in(item(name), content());
    }

    [[nodiscard]] QString row_value(const char* name) const
    {
        QQuickItem* row = item(name);
        QQuickItem* value = row ? part(row, "row_value") : nullptr;
        return value ? value->property("text").toString() : QString();
    }

    [[nodiscard]] QString stat_value(int index) const
    {
        QQuickItem* card = item(QStringLiteral("stat_card_%1").arg(index).toLatin1().constData());
        QQuickItem* value = card ? part(card, "stat_value") : nullptr;
        return value ? value->property("text").toString() : QString();
    }

    std::unique_ptr<lib::RowModel<lib::DnsServerRow>> server_model = ui_test::rows_of(servers(0));
};

TEST_F(NetPageTest, TextsBeforeDuringAndAfterATest)
{
    struct Case {
        const char* name;
        bool busy;
        const char* state;
        QString verdict;
        std::array<const char*, 4> facts; // provider, public address, gateway, name server used
        std::array<const char*, 3> stats;
        const char* button;
        std::array<const char*, 4> rows;
        const char* placeholder;
    } const cases[] = {
        {"before any test",
            false,
            "untested",
            {},
            {"", "", "", ""},
            {"Not tested yet", "-", "-"},
            "Test again",
            {"-", "-", "-", "-"},
            "None found."},
        {"while testing",
            true,
            "testing",
            testing_sentence,
            {"", "", "", ""},
            {"Testing...", "-", "-"},
            "Testing...",
            {"Looking it up...", "Looking it up...", "Looking it up...", "Looking it up..."},
            "Looking them up..."},
        {"after a test",
            false,
            "good",
            QStringLiteral("Your Internet connection works."),
            {"Example ISP", "203.0.113.7", "not found", ""},
            {"Working", "23 ms", "87 Mbps"},
            "Test again",
            {"Example ISP", "203.0.113.7", "not found", "-"},
            "None found."},
    };
    load_page();
    set("dns_server_rows", ui_test::model_value(server_model.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("internet_check_busy", c.busy);
        set("internet_state", QString::fromLatin1(c.state));
        set("internet_verdict", c.verdict);
        set("internet_provider", QString::fromLatin1(c.facts[0]));
        set("public_address", QString::fromLatin1(c.facts[1]));
        set("isp_gateway", QString::fromLatin1(c.facts[2]));
        set("dns_used", QString::fromLatin1(c.facts[3]));
        set("response_time_text", QString::fromLatin1(c.stats[1]));
        set("download_speed_text", QString::fromLatin1(c.stats[2]));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(stat_value(static_cast<int>(i)), QString::fromLatin1(c.stats[i])) << i;
        EXPECT_EQ(text_of("test_button"), QString::fromLatin1(c.button));
        EXPECT_EQ(item("test_button")->isEnabled(), !c.busy);
        for (std::size_t i = 0; i < 4; ++i) {
            const QByteArray name = QByteArrayLiteral("connection_row_") + QByteArray::number(static_cast<int>(i));
            EXPECT_EQ(row_value(name.constData()), QString::fromLatin1(c.rows[i])) << i;
        }
        EXPECT_EQ(text_of("servers_placeholder"), QString::fromLatin1(c.placeholder));
        QQuickItem* message = find(QStringLiteral("test_message"));
        if (c.verdict.isEmpty()) {
            EXPECT_EQ(message, nullptr) << "an empty verdict shows no block at all";
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->property("text").toString(), c.verdict);
            EXPECT_EQ(rect_in(message, content()).topLeft(), QPointF(12, 146));
        }
    }
}

TEST_F(NetPageTest, StateWordsAreExactKeys)
{
    const std::pair<const char*, const char*> cases[] = {{"good", "Working"},
        {"slow", "Slow"},
        {"nonames", "Names not found"},
        {"none", "Not working"},
        {"testing", "Testing..."},
        {"untested", "Not tested yet"},
        {"Good", "Not tested yet"},
        {"", "Not tested yet"}};
    load_page();
    for (const auto& [state, word] : cases) {
        SCOPED_TRACE(state);
        set("internet_state", QString::fromLatin1(state));
        EXPECT_EQ(stat_value(0), QString::fromUtf8(word));
    }
}

TEST_F(NetPageTest, NameServerRowsSizeTheThirdCardAndMoveTheTools)
{
    struct Case {
        const char* name;
        int servers;
        int n;
    } const cases[] = {
        {"none keeps one row", 0, 1},
        {"one", 1, 1},
        {"three", 3, 3},
        {"five", 5, 5},
    };
    load_page();
    set("dns_server_rows", ui_test::model_value(server_model.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_model->set_rows(servers(c.servers));
        settle();
        const double shift = 26.0 * c.n;
        EXPECT_EQ(item("net_scroll_area")->property("contentHeight").toDouble(), 884 + shift);
        EXPECT_EQ(content_rect("servers_card"), QRectF(0, 374, 780, 102 + shift));
        EXPECT_EQ(content_rect("tools_card"), QRectF(0, 490 + shift, 780, 370));
        EXPECT_EQ(content_rect("tools_heading").topLeft(), QPointF(12, 502 + shift));
        EXPECT_EQ(content_rect("tool_field_box"), QRectF(12, 526 + shift, 260, 32));
        EXPECT_EQ(content_rect("tool_command_line").topLeft(), QPointF(12, 566 + shift));
        EXPECT_EQ(content_rect("tool_output_box"), QRectF(12, 590 + shift, 720, 260));
        EXPECT_EQ(content_rect("servers_explanation").topLeft(), QPointF(12, 424 + shift));
        const char* keys[] = {"ping", "trace", "lookup", "route"};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(keys[i]);
            const QByteArray name = QByteArray("tool_button_") + keys[i];
            EXPECT_EQ(content_rect(name.constData()), QRectF(284 + 112 * i, 526 + shift, 104, 32));
        }
        EXPECT_EQ(find(QStringLiteral("servers_placeholder")) != nullptr, c.servers == 0)
            << "the placeholder and the rows never show together";
        for (int i = 0; i < c.servers; ++i) {
            SCOPED_TRACE(i);
            const QByteArray name = QStringLiteral("server_row_%1").arg(i).toLatin1();
            QQuickItem* row = item(name.constData());
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(rect_in(row, content()), QRectF(12, 410 + 26 * i, 720, 24));
            EXPECT_EQ(row->property("color").value<QColor>(),
                i % 2 == 0 ? themed_fill(0, 0, 1) : themed_fill(42.4f, 0.067f, 0.992f));
            EXPECT_EQ(part(row, "row_label")->property("text").toString(), QStringLiteral("192.0.2.%1").arg(i + 1));
            EXPECT_EQ(part(row, "row_label")->property("font").value<QFont>().weight(), 700);
            EXPECT_EQ(part(row, "row_value")->property("font").value<QFont>().weight(), 400);
        }
    }
}

TEST_F(NetPageTest, WidthsFollowTheTaskArea)
{
    struct Case {
        const char* name;
        int width;
        double card;
        double text;
        double stat;
        double message;
        double value;
    } const cases[] = {
        {"wide", 1400, 780, 720, 240, 640, 540},
        {"just wide enough", 842, 780, 720, 240, 640, 540},
        {"narrow", 500, 438, 414, 138, 414, 234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(c.width, 1000, {{QStringLiteral("internet_verdict"), testing_sentence}});
        EXPECT_EQ(page_rect("net_scroll_area"), QRectF(24, 110, c.width - 62, 870));
        EXPECT_EQ(content_rect("test_card").width(), c.card);
        EXPECT_EQ(content_rect("connection_card"), QRectF(0, 210, c.card, 150));
        EXPECT_EQ(content_rect("servers_explanation").width(), c.text);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QByteArray name = QStringLiteral("stat_card_%1").arg(i).toLatin1();
            EXPECT_EQ(content_rect(name.constData()), QRectF(12 + i * (c.stat + 12), 12, c.stat, 64));
        }
        EXPECT_EQ(content_rect("test_button"), QRectF(12, 96, 160, 34));
        EXPECT_EQ(content_rect("test_message").width(), c.message);
        QQuickItem* first = item("connection_row_0");
        EXPECT_EQ(rect_in(first, content()), QRectF(12, 246, c.text, 24));
        EXPECT_EQ(part(first, "row_value")->width(), c.value);
        EXPECT_EQ(first->property("color").value<QColor>(), themed_fill(140, 0.036f, 0.969f));
        EXPECT_EQ(item("connection_row_1")->property("color").value<QColor>(), themed_fill(137.1f, 0.028f, 0.984f));
    }
}

TEST_F(NetPageTest, ToolButtonsRaiseTheirKeyWithTheTypedTarget)
{
    load_page(1000, 1000, {{QStringLiteral("net_tool_target"), QStringLiteral("example.org")}});
    QSignalSpy requests(harness.root(), SIGNAL(tool_requested(QString, QString)));
    const std::pair<const char*, const char*> buttons[] = {
        {"tool_button_ping", "Ping"},
        {"tool_button_trace", "Traceroute"},
        {"tool_button_lookup", "DNS lookup"},
        {"tool_button_route", "My routes"},
    };
    for (const auto& [name, label] : buttons) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text_of(name), QString::fromLatin1(label));
        EXPECT_FALSE(item(name)->property("primary").toBool());
        QQuickItem* button = item(name);
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            button->mapToScene(QPointF(52, 16)).toPoint());
    }
    ASSERT_EQ(requests.size(), 4);
    const char* keys[] = {"ping", "trace", "lookup", "route"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(requests[i][0].toString(), QString::fromLatin1(keys[i]));
        EXPECT_EQ(requests[i][1].toString(), QStringLiteral("example.org"));
    }

    // An empty field still asks; the handler decides.
    set("net_tool_target", QString());
    QTest::mouseClick(harness.window(),
        Qt::LeftButton,
        Qt::NoModifier,
        item("tool_button_lookup")->mapToScene(QPointF(52, 16)).toPoint());
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[4][0].toString(), QStringLiteral("lookup"));
    EXPECT_EQ(requests[4][1].toString(), QString());

    // While a tool runs no button asks.
    set("tool_busy", true);
    for (const auto& [name, label] : buttons) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            item(name)->mapToScene(QPointF(52, 16)).toPoint());
    }
    EXPECT_EQ(requests.size(), 5);
}

TEST_F(NetPageTest, EnterInTheFieldPingsWhatWasTyped)
{
    load_page();
    QSignalSpy requests(harness.root(), SIGNAL(tool_requested(QString, QString)));
    QQuickItem* field = item("tool_field");
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->childItems().isEmpty());
    QQuickItem* input = field->childItems().constFirst();
    input->forceActiveFocus();
    for (const char key : std::string("127.0.0.1"))
        QTest::keyClick(harness.window(), key);
    EXPECT_EQ(harness.property("net_tool_target").toString(), QStringLiteral("127.0.0.1"))
        << "typing writes the kept target";
    QTest::keyClick(harness.window(), Qt::Key_Return);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].toString(), QStringLiteral("ping"));
    EXPECT_EQ(requests[0][1].toString(), QStringLiteral("127.0.0.1"));

    // A target the host keeps reaches the field, also after the user typed.
    set("net_tool_target", QStringLiteral("example.net"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("example.net"));
    // Enter while a tool runs still asks (the handler ignores it); the output keeps "Running...".
    set("tool_busy", true);
    QTest::keyClick(harness.window(), Qt::Key_Enter);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1][1].toString(), QStringLiteral("example.net"));
    EXPECT_EQ(text_of("tool_output_text"), QStringLiteral("Running..."));
}

TEST_F(NetPageTest, CommandLineAndOutputFollowTheTool)
{
    struct Case {
        const char* name;
        bool busy;
        QString command;
        QString output;
        QString shown_command;
        QString shown_output;
    } const cases[] = {
        {"before any run", false, {}, {}, tool_hint, {}},
        {"while running", true, {}, QStringLiteral("old output"), tool_hint, QStringLiteral("Running...")},
        {"after a run",
            false,
            QStringLiteral("ping -c 4 -W 2 127.0.0.1"),
            QStringLiteral("4 packets transmitted"),
            QStringLiteral("Command: ping -c 4 -W 2 127.0.0.1"),
            QStringLiteral("4 packets transmitted")},
        {"refused target",
            false,
            {},
            QStringLiteral("That is not a valid address or website name. Use letters, digits, dots and dashes only."),
            tool_hint,
            QStringLiteral("That is not a valid address or website name. Use letters, digits, dots and dashes only.")},
    };
    load_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("tool_busy", c.busy);
        set("tool_command_text", c.command);
        set("tool_output", c.output);
        EXPECT_EQ(text_of("tool_command_line"), c.shown_command);
        EXPECT_EQ(text_of("tool_output_text"), c.shown_output);
    }
    EXPECT_EQ(colour_of("tool_command_line"), themed_text(142.2f, 0.3f, 0.353f));
    EXPECT_EQ(colour_of("tool_output_text"), themed_text(144, 0.82f, 0.239f));
    EXPECT_EQ(item("tool_output_text")->property("font").value<QFont>().family(), QStringLiteral("monospace"));
}

TEST_F(NetPageTest, LongOutputScrollsInsideItsBoxAndStaysPlain)
{
    load_page();
    QString output = QStringLiteral("<b>not bold</b> &amp; <a href=\"x\">no link</a>\n");
    for (int i = 0; i < 400; ++i)
        output += QStringLiteral("64 bytes from 127.0.0.1: icmp_seq=%1 ttl=64 time=0.05 ms\n").arg(i);
    set("tool_output", output);
    QQuickItem* text = item("tool_output_text");
    EXPECT_EQ(text->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(text->property("text").toString(), output);
    EXPECT_EQ(content_rect("tool_output_box").height(), 260) << "the box does not grow";
    QQuickItem* area = item("tool_output_area");
    EXPECT_GT(area->property("contentHeight").toDouble(), 260 * 10);
    EXPECT_EQ(area->property("contentHeight").toDouble(), text->height() + 16);
    EXPECT_EQ(item("net_scroll_area")->property("contentHeight").toDouble(), 884 + 26)
        << "the page itself does not grow";
    EXPECT_EQ(rect_in(text, item("tool_output_box")).topLeft(), QPointF(8, 8));
}

TEST_F(NetPageTest, PageScrollBarShowsOnlyWhenTheContentIsTaller)
{
    struct Case {
        const char* name;
        int height;
        bool shown;
    } const cases[] = {
        {"everything fits", 130 + 910 + 2, false},
        {"two pixels more is still hidden", 130 + 908, false},
        {"a little more shows it", 130 + 907, true},
        {"small window", 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(1000, c.height);
        QQuickItem* bar = item("net_scroll_bar");
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_EQ(page_rect(bar), QRectF(1000 - 35, 110, 11, c.height - 130));
        if (c.shown) {
            EXPECT_GE(part(bar, "scroll_handle")->height(), 34);
        }
    }
}

} // namespace
