#include "core/common/program_version.h"
#include "lib/app/application.h"
#include "lib/settings/settings_handlers.h"
#include "main_window_fixture.h"

#include <QFont>
#include <QQuickItem>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ui_test::find_item;
using ui_test::MainWindowTest;

/// The main window with the real help-document handler, ready to open Help & Info.
class HelpPagesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window->on_help_document_opened([this](const QString& id) {
            lib::open_help_document(*window, id);
        });
    }

    void open_task(const QString& title)
    {
        QMetaObject::invokeMethod(window->window(), "open_task_page_by_title", Q_ARG(QVariant, QVariant(title)));
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return find_item(window->window()->contentItem(), name);
    }

    /// An item's rectangle relative to another item.
    [[nodiscard]] static QRectF rect_in(const QQuickItem* found, const QQuickItem* parent)
    {
        if (!found || !parent)
            return {};
        return found->mapRectToItem(parent, QRectF(0, 0, found->width(), found->height()));
    }
};

TEST_F(HelpPagesTest, InformationCentreOpensDocumentsAndBackReturnsToIt)
{
    resize(1000, 800);
    open_task(QStringLiteral("Help & Info"));
    ASSERT_NE(find(QStringLiteral("info_centre")), nullptr) << "the list shows first";
    EXPECT_EQ(find(QStringLiteral("help_topic_view")), nullptr);
    // The page leaves 24 px at each side, 100 above and 16 below.
    const QRectF page = rect_in(item("help_info_page"), item("frame_panel"));
    EXPECT_EQ(page, QRectF(24, 100, 976 - 48, item("frame_panel")->height() - 116));

    struct Case {
        const char* button;
        const char* topic;
        const char* title;
        int blocks;
    } const cases[] = {
        {"info_topic_1", "eula", "End User Licence Agreement (EULA)", 26},
        {"info_topic_2", "thanks", "Upstream Acknowledgements", 20},
        {"info_topic_3", "guide", "User Operation Help Guide", 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.button);
        EXPECT_EQ(window->help_topic(), QLatin1String(c.topic));
        ASSERT_NE(find(QStringLiteral("help_topic_view")), nullptr);
        EXPECT_EQ(find(QStringLiteral("info_centre")), nullptr);
        EXPECT_EQ(text_of("help_title"), QLatin1String(c.title));
        EXPECT_NE(find(QStringLiteral("help_block_%1").arg(c.blocks - 1)), nullptr);
        EXPECT_EQ(find(QStringLiteral("help_block_%1").arg(c.blocks)), nullptr);

        // Back only empties the topic: the document stays laid out in the window.
        const double height = window->help_text_height();
        click("help_back_button");
        EXPECT_TRUE(window->help_topic().isEmpty());
        EXPECT_EQ(window->help_title(), QLatin1String(c.title));
        EXPECT_EQ(window->help_paragraphs()->rowCount(), c.blocks);
        EXPECT_EQ(window->help_text_height(), height);
        EXPECT_NE(find(QStringLiteral("info_centre")), nullptr);
    }

    // An open document outlives the page: Help & Info reopens on it.
    click("info_topic_3");
    open_task(QStringLiteral("Settings"));
    EXPECT_EQ(find(QStringLiteral("help_info_page")), nullptr);
    open_task(QStringLiteral("Help & Info"));
    EXPECT_NE(find(QStringLiteral("help_topic_view")), nullptr);
    EXPECT_EQ(text_of("help_title"), QStringLiteral("User Operation Help Guide"));

    // "About" opens the dialog over the list, which stays.
    click("help_back_button");
    click("info_topic_4");
    EXPECT_TRUE(window->about_open());
    EXPECT_NE(find(QStringLiteral("info_centre")), nullptr);
}

TEST_F(HelpPagesTest, BlocksSitWhereTheLayoutPutsThem)
{
    resize(1000, 800);
    open_task(QStringLiteral("Help & Info"));
    click("info_topic_3");
    const auto& rows = window->help_paragraphs()->rows();
    ASSERT_EQ(rows.size(), 52U);
    QQuickItem* box = item("help_box");
    ASSERT_NE(box, nullptr);
    // B = min(W - 48, 740): the 976-wide page's box keeps 740.
    EXPECT_DOUBLE_EQ(box->width(), 740);
    EXPECT_DOUBLE_EQ(box->height(), item("frame_panel")->height() - 160);
    std::vector<bool> kinds_seen(3, false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const lib::HelpParagraphRow& row = rows[i];
        SCOPED_TRACE(row.text.toStdString());
        const int lines = static_cast<int>(row.text.count(QLatin1Char('\n'))) + 1;
        const double next = i + 1 < rows.size() ? rows[i + 1].y : window->help_text_height();
        const bool next_is_later_heading = i + 1 < rows.size() && rows[i + 1].kind == 1;
        const double gap = next - row.y - row.height - (next_is_later_heading ? 8 : 0);
        QQuickItem* block = find(QStringLiteral("help_block_%1").arg(i));
        ASSERT_NE(block, nullptr);
        QQuickItem* text = find_item(block, QStringLiteral("help_block_text"));
        QQuickItem* bullet = find_item(block, QStringLiteral("help_bullet"));
        EXPECT_DOUBLE_EQ(block->y(), row.y + 14);
        kinds_seen[static_cast<std::size_t>(row.kind)] = true;
        switch (row.kind) {
        case 0:
            EXPECT_DOUBLE_EQ(row.height, lines * 19);
            EXPECT_DOUBLE_EQ(gap, 10);
            EXPECT_DOUBLE_EQ(text->x(), 20);
            EXPECT_EQ(bullet, nullptr);
            break;
        case 1:
            EXPECT_DOUBLE_EQ(row.height, lines * 22);
            EXPECT_DOUBLE_EQ(gap, 4);
            EXPECT_DOUBLE_EQ(text->x(), 20);
            EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 15);
            break;
        default:
            EXPECT_DOUBLE_EQ(row.height, lines * 19);
            EXPECT_DOUBLE_EQ(gap, 5);
            EXPECT_DOUBLE_EQ(text->x(), 40);
            ASSERT_NE(bullet, nullptr);
            EXPECT_DOUBLE_EQ(rect_in(bullet, block).x(), 22);
            EXPECT_EQ(bullet->property("text").toString(), QStringLiteral("•"));
            for (const QString& line : row.text.split(QLatin1Char('\n')))
                EXPECT_LE(line.size(), 90);
            break;
        }
        EXPECT_DOUBLE_EQ(text->width(), 740 - 60);
    }
    EXPECT_EQ(kinds_seen, std::vector<bool>(3, true));
    EXPECT_DOUBLE_EQ(rows.front().y, 0) << "no space before the first heading";

    // The narrowest window still leaves the box its 740 px; the thumb shows while the text is taller than the box.
    resize(900, 600);
    EXPECT_DOUBLE_EQ(box->width(), 740);
    EXPECT_DOUBLE_EQ(box->height(), item("frame_panel")->height() - 160);
    EXPECT_TRUE(item("help_scroll_thumb")->isVisible());
    EXPECT_DOUBLE_EQ(item("help_scroll_thumb")->y(), 4);
    EXPECT_GE(item("help_scroll_thumb")->height(), 28);
}

TEST_F(HelpPagesTest, InformationCentreScrollBarShowsOnlyWhenItsContentIsTaller)
{
    // The page is the window's height less 292: 437 px shows the bar, 438 does not.
    struct Case {
        const char* name;
        int window_height;
        bool bar;
    } const cases[] = {
        {"437 px page", 729, true},
        {"438 px page", 730, false},
        {"500 px page", 792, false},
    };
    open_task(QStringLiteral("Help & Info"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(1000, c.window_height);
        EXPECT_DOUBLE_EQ(item("info_centre")->height(), c.window_height - 292);
        EXPECT_EQ(item("info_centre_scroll_bar")->isVisible(), c.bar);
    }
    resize(1000, 492); // a 200 px page: the handle is 200 x 200 / 440 high
    EXPECT_NEAR(item("info_centre_scroll_bar")->property("handle_length").toDouble(), 90.909, 0.001);
}

TEST_F(HelpPagesTest, AboutShowsTheVersionAndCloses)
{
    resize(1000, 700);
    window->set_about_open(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("about_version"), QStringLiteral("Version 0.1"));
    EXPECT_EQ(rect_in(item("about_panel"), window->window()->contentItem()), QRectF(280, 111, 440, 478));
    QQuickItem* picture = item("about_picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("status").toInt(), 1) << "the picture is made at build time and ships inside";
    EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(288, 210));

    // The first rebuild gives the program's version, to the open dialog too.
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    EXPECT_EQ(text_of("about_version"), QStringLiteral("Version ") + QLatin1String(core::program_version.data()));

    // Clicks on the panel keep it; the Close button and the backdrop close it.
    struct Case {
        const char* target;
        bool stays_open;
    } const cases[] = {
        {"about_picture", true},
        {"about_description", true},
        {"about_close_area", false},
        {"about_backdrop_area", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        window->set_about_open(true);
        QCoreApplication::processEvents();
        if (std::string(c.target) == "about_backdrop_area") {
            QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            QCoreApplication::processEvents();
        } else {
            click(c.target);
        }
        EXPECT_EQ(window->about_open(), c.stays_open);
    }

    // The toolbar's "About" opens it too.
    click("toolbar_About");
    EXPECT_TRUE(window->about_open());
    EXPECT_NE(find(QStringLiteral("about_panel")), nullptr);
}

TEST_F(HelpPagesTest, EverySupportLinkOnThePagesReachesTheSampleNetworksNotice)
{
    resize(1000, 1000);
    const auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* link;
        const char* address;
    };
    const auto guide = [this] {
        window->set_task_open(false);
        window->set_main_page(4);
        QCoreApplication::processEvents();
    };
    const auto help = [this] {
        window->set_about_open(false);
        open_task(QStringLiteral("Help & Info"));
    };
    const auto about = [this] {
        window->set_about_open(true);
        QCoreApplication::processEvents();
    };
    const Case cases[] = {
        {"Guide: contact support", guide, "quick_link_5", "mailto:support@zorvik.net"},
        {"Guide: visit the site", guide, "quick_link_6", "https://www.zorvik.net"},
        {"Guide: the note's button", guide, "note_button", "https://www.zorvik.net"},
        {"Help & Info: website", help, "support_link_1", "https://www.zorvik.net"},
        {"Help & Info: e-mail", help, "support_link_2", "mailto:support@zorvik.net"},
        {"Help & Info: donation", help, "support_link_3", "https://www.zorvik.net/donate"},
        {"About: the site", about, "about_link_area", "https://www.zorvik.net"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_notice_text(QString());
        c.open();
        click(c.link);
        EXPECT_EQ(window->notice_text(), QStringLiteral("This would open ") + QLatin1String(c.address));
    }
    EXPECT_TRUE(window->about_open()) << "the link leaves the dialog open";
}

TEST_F(HelpPagesTest, SupportLinkHandlerTakesOnlyItsOwnAddresses)
{
    lib::StartFacts sample;
    sample.real_network = false;
    struct Case {
        const char* address;
        bool opened;
    } const cases[] = {
        {"https://www.zorvik.net", true},
        {"mailto:support@zorvik.net", true},
        {"https://www.zorvik.net/donate", true},
        {"https://www.zorvik.net/", false},
        {"HTTPS://www.zorvik.net", false},
        {"https://www.zorvik.net.example.org", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        window->set_notice_text(QString());
        lib::open_support_link(*window, sample, QString::fromLatin1(c.address));
        EXPECT_EQ(window->notice_text(),
            c.opened ? QStringLiteral("This would open ") + QLatin1String(c.address) : QString());
    }

    // Off the sample network a browser that cannot be started is reported with the addresses to use instead.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toUtf8());
    lib::StartFacts real;
    real.real_network = true;
    window->set_notice_text(QString());
    lib::open_support_link(*window, real, QStringLiteral("https://www.zorvik.net"));
    qputenv("PATH", path);
    EXPECT_EQ(window->notice_text(),
        QStringLiteral("Could not open it. The address is www.zorvik.net, or support@zorvik.net."));
}

} // namespace
