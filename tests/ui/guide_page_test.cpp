#include "lib/rows/firewall_note_row.h"
#include "lib/rows/text_row.h"
#include "main_window_fixture.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using ui_test::find_item;
using ui_test::MainWindowTest;

constexpr int guide_page = 4;

/// The main window on its Guide page, tall enough that the whole left column shows without scrolling.
class GuidePageTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resize(900, 1000);
        show_guide();
    }

    void show_guide()
    {
        window->set_task_open(false);
        window->set_main_page(guide_page);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] double page_value(const char* name) const
    {
        const QQuickItem* page = item("guide_page");
        return page ? page->property(name).toDouble() : -1;
    }

    /// An item's top in the left column's content.
    [[nodiscard]] double content_y(const char* name) const
    {
        const QQuickItem* found = item(name);
        const QQuickItem* content = item("guide_content");
        if (!found || !content)
            return -1;
        return found->mapRectToItem(content, QRectF(0, 0, 1, 1)).y();
    }

    void set_rows(int reports, int notes)
    {
        std::vector<lib::FirewallNoteRow> report_rows;
        for (int i = 0; i < reports; ++i)
            report_rows.push_back({QStringLiteral("The firewall on PC %1: no problem reported.").arg(i), i == 0});
        std::vector<lib::TextRow> note_rows;
        for (int i = 0; i < notes; ++i)
            note_rows.push_back({QStringLiteral("Note %1").arg(i)});
        window->set_computer_firewall_rows(std::move(report_rows));
        window->set_advice_rows(std::move(note_rows));
        QCoreApplication::processEvents();
    }

    /// Counts every raise of the window's requests that a task page can start with.
    void record_requests()
    {
        const auto count = [this](const char* name) {
            return [this, name] {
                ++raised[name];
            };
        };
        window->on_sharing_state_requested(count("sharing_state"));
        window->on_share_search_requested(count("share_search"));
        window->on_printers_refresh(count("printers"));
        window->on_printer_search_requested(count("printer_search"));
        window->on_fix_sharing_problems(count("fix_sharing"));
        window->on_internet_test_requested(count("internet_test"));
        window->on_lan_check_requested(count("lan_check"));
        window->on_wifi_review_requested(count("wifi_review"));
        window->on_add_device_reset(count("add_device_reset"));
        window->on_wired_check_requested(count("wired_check"));
        window->on_wifi_list_requested(count("wifi_list"));
        window->on_support_link_opened([this](const QString& address) {
            links.push_back(address);
        });
    }

    std::map<std::string, int> raised;
    std::vector<QString> links;
};

TEST_F(GuidePageTest, AdviceRowsPlaceEverythingBelowThem)
{
    // At 900 px the sentence has 510 px: 7.6 px a character, the 26 of "This computer's firewall: " included.
    const QString one_line = QStringLiteral("Not checked yet.");
    const QString two_lines(80, QLatin1Char('a'));
    const QString three_lines(150, QLatin1Char('b'));
    QString combining; // 41 letters with an accent each: 82 code units, but one line
    for (int i = 0; i < 41; ++i)
        combining += QStringLiteral("e\u0301");
    struct Case {
        const char* name;
        QString status;
        int reports;
        int notes;
        double row_height;
        double topics_y;
        double content_height;
    } const cases[] = {
        {"no advice rows", QString(), 0, 0, 0, 46, 530},
        {"two notes", QString(), 0, 2, 0, 46 + 108, 530 + 108},
        {"one-line firewall row", one_line, 0, 0, 44, 100, 584},
        {"two-line firewall row", two_lines, 0, 0, 48, 104, 588},
        {"three-line firewall row, two reports, a note", three_lines, 2, 1, 65, 283, 767},
        {"accents count with their letters", combining, 0, 0, 44, 100, 584},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_firewall_state_text(c.status);
        set_rows(c.reports, c.notes);
        EXPECT_DOUBLE_EQ(page_value("firewall_row_height"), c.row_height);
        EXPECT_DOUBLE_EQ(content_y("topics_heading"), c.topics_y);
        EXPECT_DOUBLE_EQ(content_y("topics_panel"), c.topics_y + 36);
        EXPECT_DOUBLE_EQ(content_y("know_how_heading"), c.topics_y + 288);
        EXPECT_DOUBLE_EQ(content_y("know_how_card_4"), c.topics_y + 408);
        EXPECT_DOUBLE_EQ(page_value("content_height"), c.content_height);
        const double extra = c.row_height > 0 ? c.row_height - 44 : 0;
        const int first_slot = c.status.isEmpty() ? 0 : 1;
        if (c.status.isEmpty()) {
            EXPECT_EQ(find(QStringLiteral("firewall_row")), nullptr);
        } else {
            EXPECT_DOUBLE_EQ(content_y("firewall_row"), 40);
            EXPECT_DOUBLE_EQ(item("firewall_row")->height(), c.row_height);
        }
        for (int i = 0; i < c.reports; ++i)
            EXPECT_DOUBLE_EQ(content_y(qPrintable(QStringLiteral("firewall_report_%1").arg(i))),
                40 + extra + (first_slot + i) * 54);
        for (int i = 0; i < c.notes; ++i)
            EXPECT_DOUBLE_EQ(content_y(qPrintable(QStringLiteral("network_note_%1").arg(i))),
                40 + extra + (first_slot + c.reports + i) * 54);
    }
}

TEST_F(GuidePageTest, AdviceRowsShowTheirLook)
{
    window->set_firewall_state_text(QStringLiteral("Not checked yet."));
    window->set_firewall_alert_text(QStringLiteral("[Firewall] Your firewall (ufw) is turned off."));
    set_rows(2, 1);
    struct Case {
        const char* row;
        const char* symbol;
        const char* badge;
        QString sentence;
    } const cases[] = {
        {"firewall_row", "!", "#ffe02424", QStringLiteral("This computer's firewall: Not checked yet.")},
        {"firewall_report_0", "!", "#ffe02424", QStringLiteral("The firewall on PC 0: no problem reported.")},
        {"firewall_report_1", "i", "#ff2fcf5a", QStringLiteral("The firewall on PC 1: no problem reported.")},
        {"network_note_0", "i", "#ff2fcf5a", QStringLiteral("Note 0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem* row = item(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(find_item(row, QStringLiteral("advice_symbol"))->property("text").toString(),
            QLatin1String(c.symbol));
        EXPECT_EQ(ui_test::hex(find_item(row, QStringLiteral("advice_badge"))->property("color").value<QColor>()),
            QLatin1String(c.badge));
        EXPECT_EQ(find_item(row, QStringLiteral("advice_sentence"))->property("text").toString(), c.sentence);
    }
    // The alert gone, the firewall row stays in the normal look; the status gone, the row and its slot go.
    window->set_firewall_alert_text(QString());
    EXPECT_EQ(find_item(item("firewall_row"), QStringLiteral("advice_symbol"))->property("text").toString(),
        QStringLiteral("i"));
    window->set_firewall_state_text(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(find(QStringLiteral("firewall_row")), nullptr);
    EXPECT_DOUBLE_EQ(content_y("firewall_report_0"), 40);
}

// Each section of the left column, its right border and the end of a long sentence included, lies inside the viewport
// that shows it and clear of the scroll bar beside it: nothing runs under the column's right edge.
TEST_F(GuidePageTest, SectionsEndInsideTheirViewport)
{
    const QString long_sentence = QStringLiteral(
        "The firewall on Lounge Laptop is blocking this program, so it may not reach the other computers on your home "
        "network until you let it through.");
    window->set_firewall_state_text(long_sentence);
    std::vector<lib::FirewallNoteRow> reports = {{long_sentence, true}, {QStringLiteral("No problem."), false}};
    window->set_computer_firewall_rows(std::move(reports));
    std::vector<lib::TextRow> notes;
    for (int i = 0; i < 6; ++i)
        notes.push_back({i % 2 == 0 ? long_sentence : QStringLiteral("Note %1").arg(i)});
    window->set_advice_rows(std::move(notes));

    std::vector<std::string> sections = {"advice_heading",
        "firewall_row",
        "firewall_report_0",
        "firewall_report_1",
        "topics_heading",
        "topics_panel",
        "know_how_heading",
        "know_how_card_2",
        "know_how_card_4"};
    for (int i = 0; i < 6; ++i)
        sections.push_back("network_note_" + std::to_string(i));

    struct Size {
        const char* name;
        int width;
        int height;
    } const sizes[] = {
        {"the default window, scrolling", 900, 700},
        {"a wide window", 1400, 700},
        {"a narrow window", 760, 700},
        {"a tall window without the scroll bar", 900, 2000},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        resize(size.width, size.height);
        QCoreApplication::processEvents();
        const QQuickItem* page = item("guide_page");
        const QQuickItem* viewport = item("guide_left_column");
        const QQuickItem* scroll_bar = item("guide_scroll_bar");
        ASSERT_TRUE(page && viewport && scroll_bar);
        const QRectF shown = viewport->mapRectToItem(page, QRectF(0, 0, viewport->width(), viewport->height()));
        ASSERT_GT(shown.width(), 0);
        for (const std::string& name : sections) {
            SCOPED_TRACE(name);
            QQuickItem* section = item(name.c_str());
            ASSERT_NE(section, nullptr);
            const QRectF area = section->mapRectToItem(page, QRectF(0, 0, section->width(), section->height()));
            EXPECT_GT(area.width(), 0);
            EXPECT_LE(area.right(), shown.right()) << "its right edge is in sight";
            EXPECT_LT(area.right(), scroll_bar->x()) << "and clear of the scroll bar";
            if (const QQuickItem* sentence = find_item(section, QStringLiteral("advice_sentence"))) {
                const QRectF text = sentence->mapRectToItem(page, QRectF(0, 0, sentence->width(), sentence->height()));
                EXPECT_LT(text.right(), area.right()) << "the sentence ends inside its box";
            }
        }
    }
}

TEST_F(GuidePageTest, LinksOpenTheirPagesAndStartTheirWork)
{
    record_requests();
    struct Case {
        const char* link;
        const char* task_title; // empty: no task page opens
        int main_page;
        std::map<std::string, int> started;
    } const cases[] = {
        {"help_topic_1", "Share a Folder", 0, {{"sharing_state", 1}, {"share_search", 1}}},
        {"help_topic_2", "Shares Troubleshooting", 0, {{"fix_sharing", 1}}},
        {"help_topic_3", "Net Access Control", 0, {}},
        {"help_topic_4", "Net Troubleshooting", 0, {{"internet_test", 1}}},
        {"help_topic_5", "LAN Troubleshooting", 0, {{"lan_check", 1}}},
        {"help_topic_6", "Add a Device", 0, {{"add_device_reset", 1}}},
        {"help_topic_7", "Wi-Fi Defence", 0, {{"wifi_review", 1}}},
        {"help_topic_8", "Network History", 0, {}},
        {"quick_link_1", "", 3, {}},
        {"quick_link_2", "", 1, {}},
        {"quick_link_3", "", 2, {{"sharing_state", 1}, {"share_search", 1}}}, // the Shares page asks for itself
        {"quick_link_4", "", 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        raised.clear();
        window->set_add_step(3);
        show_guide();
        click(c.link);
        EXPECT_EQ(window->main_page(), c.main_page);
        EXPECT_EQ(raised, c.started);
        if (c.task_title[0] != '\0') {
            EXPECT_TRUE(window->task_open());
            EXPECT_EQ(window->task_title(), QLatin1String(c.task_title));
            EXPECT_EQ(window->task_page(), guide_page) << "the frame leads back to the Guide";
        } else {
            EXPECT_FALSE(window->task_open());
        }
        EXPECT_EQ(window->add_step(), c.started.count("add_device_reset") ? 0 : 3);
    }
    EXPECT_TRUE(links.empty());

    // A test that still runs is not started twice.
    raised.clear();
    window->set_internet_check_busy(true);
    show_guide();
    click("help_topic_4");
    EXPECT_EQ(window->task_title(), QStringLiteral("Net Troubleshooting"));
    EXPECT_TRUE(raised.empty());
}

TEST_F(GuidePageTest, CheckMyNetworkClosesTheTaskFrameBeforeShowingStatus)
{
    // Records the frame's state at each page switch, in order.
    QQmlEngine* engine = qmlEngine(window->window());
    ASSERT_NE(engine, nullptr);
    QJSEngine::setObjectOwnership(window->window(), QJSEngine::CppOwnership);
    QJSValue log = engine->newArray();
    QJSValue watch = engine->evaluate(QStringLiteral(
        "(function(win, log) { win.main_pageChanged.connect(function() { log.push(win.task_open) }) })"));
    ASSERT_TRUE(watch.isCallable());
    watch.call({engine->newQObject(window->window()), log});

    window->set_task_title(QStringLiteral("Settings"));
    window->set_task_open(true);
    window->set_main_page(guide_page);
    QCoreApplication::processEvents();
    const int before = log.property(QStringLiteral("length")).toInt();
    click("quick_link_1");
    EXPECT_EQ(window->main_page(), 3);
    ASSERT_EQ(log.property(QStringLiteral("length")).toInt(), before + 1);
    EXPECT_FALSE(log.property(static_cast<quint32>(before)).toBool());
}

TEST_F(GuidePageTest, SupportLinksPassTheSiteAndMailAddresses)
{
    record_requests();
    for (const char* link : {"quick_link_5", "quick_link_6", "note_button"})
        click(link);
    EXPECT_EQ(links,
        (std::vector<QString>{QStringLiteral("mailto:support@zorvik.net"),
            QStringLiteral("https://www.zorvik.net"),
            QStringLiteral("https://www.zorvik.net")}));
    EXPECT_EQ(item("quick_link_6")->property("title").toString(), QStringLiteral("Visit www.zorvik.net"));
    EXPECT_EQ(text_of("note_button"), QStringLiteral("Visit www.zorvik.net"));
}

} // namespace
