#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/app/side_windows_wiring.h"
#include "lib/shares_side_windows/activity_picture.h"
#include "lib/shares_side_windows/properties_flow.h"
#include "lib/shares_side_windows/properties_window.h"
#include "lib/shares_side_windows/side_windows.h"
#include "lib/shares_side_windows/transfers_handlers.h"
#include "lib/shares_side_windows/transfers_refresh.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/shares_window/shares_side_window_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/transfer_jobs.h"
#include "lib/window/window_looks.h"
#include "support/event_wait.h"
#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using test::QmlHarness;

QRectF geometry(const QQuickItem* item)
{
    return item ? QRectF(item->x(), item->y(), item->width(), item->height()) : QRectF(-1, -1, -1, -1);
}

QString text_of(const QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

void click(QQuickWindow* window, QQuickItem* item)
{
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
}

// The index-th item with this objectName among the item's descendants, depth first.
QQuickItem* nth_item(QQuickItem* root, const QString& name, int index)
{
    int seen = 0;
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (found)
                return;
            if (child->objectName() == name && seen++ == index) {
                found = child;
                return;
            }
            visit(child);
        }
    };
    visit(root);
    return found;
}

void resize(QQuickWindow* window, int width, int height)
{
    window->resize(width, height);
    QCoreApplication::processEvents();
}

std::vector<QString> row_labels(lib::PropertiesWindow& window)
{
    std::vector<QString> labels;
    for (const lib::TextPairRow& row : window.detail_rows()->rows())
        labels.push_back(row.first + QLatin1Char('=') + row.second);
    return labels;
}

// ==== The Properties window ====

class PropertiesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::PropertiesWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->show();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return QmlHarness::find_item(window->window()->contentItem(), name);
    }

    std::unique_ptr<lib::PropertiesWindow> window;
};

TEST_F(PropertiesWindowTest, FrameLinesScrollingAndClose)
{
    QQuickWindow* frame = window->window();
    EXPECT_EQ(frame->title(), QStringLiteral("Properties")) << "the item's name is in the heading, not the title";
    EXPECT_EQ(frame->size(), QSize(500, 480));
    EXPECT_EQ(frame->minimumSize(), QSize(380, 260));

    window->set_heading(QStringLiteral("report.pdf Properties"));
    window->set_detail_rows({{QStringLiteral("Name"), QStringLiteral("report.pdf")},
        {QStringLiteral("Type"), QStringLiteral("PDF file")},
        {QStringLiteral("Size"), QStringLiteral("Working it out...")}});
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of(find(QStringLiteral("properties_heading"))), QStringLiteral("report.pdf Properties"));
    EXPECT_EQ(geometry(find(QStringLiteral("properties_heading_band"))), QRectF(0, 0, 500, 56));
    EXPECT_EQ(geometry(find(QStringLiteral("properties_heading"))), QRectF(18, 0, 464, 56));

    struct LineCase {
        const char* name;
        int index;
        QString label;
        QString value;
    };
    const LineCase lines[] = {
        {"first line starts 8 below the list's top", 0, QStringLiteral("Name"), QStringLiteral("report.pdf")},
        {"lines follow every 40", 2, QStringLiteral("Size"), QStringLiteral("Working it out...")},
    };
    QQuickItem* list = find(QStringLiteral("properties_list"));
    ASSERT_TRUE(list);
    for (const LineCase& c : lines) {
        SCOPED_TRACE(c.name);
        QQuickItem* label = nth_item(list, QStringLiteral("properties_row_label"), c.index);
        QQuickItem* value = nth_item(list, QStringLiteral("properties_row_value"), c.index);
        ASSERT_TRUE(label && value);
        EXPECT_EQ(text_of(label), c.label);
        EXPECT_EQ(text_of(value), c.value);
        EXPECT_EQ(label->parentItem()->y(), c.index * 40 + 8);
        EXPECT_EQ(geometry(label), QRectF(18, 0, 110, 40));
        EXPECT_EQ(geometry(value), QRectF(134, 0, 348, 40));
        EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::Bold);
    }

    struct SizeCase {
        const char* name;
        QSize size;
        int rows;
        qreal content_height;
    };
    const SizeCase sizes[] = {
        {"no rows: nothing scrolls", {500, 480}, 0, 368},
        {"a few rows: the list's own height", {500, 480}, 3, 368},
        {"more rows than fit: rows x 40 + 16", {500, 480}, 12, 496},
        {"at the minimum the list keeps 148", {380, 260}, 3, 148},
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.name);
        resize(frame, c.size.width(), c.size.height());
        std::vector<lib::TextPairRow> rows(static_cast<std::size_t>(c.rows),
            {QStringLiteral("Label"), QStringLiteral("Value")});
        window->set_detail_rows(rows);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->height(), c.size.height() - 112);
        EXPECT_EQ(list->property("contentHeight").toReal(), c.content_height);
        EXPECT_EQ(geometry(find(QStringLiteral("properties_footer"))),
            QRectF(0, c.size.height() - 56, c.size.width(), 56));
        EXPECT_EQ(geometry(find(QStringLiteral("properties_close_button"))), QRectF(c.size.width() - 116, 11, 100, 34));
    }

    window->set_heading(QString(200, QLatin1Char('x')));
    QCoreApplication::processEvents();
    auto* heading = find(QStringLiteral("properties_heading"));
    EXPECT_TRUE(heading->property("truncated").toBool()) << "a long heading ends in an ellipsis on one line";

    int closes = 0;
    window->on_close_clicked([&] {
        ++closes;
    });
    click(frame, find(QStringLiteral("properties_close_button")));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(frame->isVisible()) << "the window does not hide itself on Close";
}

// ==== Opening Properties windows ====

class PropertiesFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = std::filesystem::path(folder.path().toStdString());
        std::filesystem::create_directory(root / "Music");
        std::ofstream(root / "Music" / "song.mp3") << std::string(3000, 'a');
        std::ofstream(root / "report.pdf") << std::string(1000, 'b');
        std::ofstream(root / "notes.txt") << std::string(24, 'c');
    }

    QTemporaryDir folder;
    std::filesystem::path root;
    lib::SharesCells cells;
};

TEST_F(PropertiesFlowTest, HeadingFirstLineThenTheFacts)
{
    struct Case {
        const char* name;
        std::vector<core::SelectedItem> items;
        bool live;
        QString heading;
        std::vector<QString> rows;
    };
    const Case cases[] = {
        {"one file", {{"report.pdf", false}}, true, QStringLiteral("report.pdf Properties"), {}},
        {"three items, one a folder: the size is worked out",
            {{"Music", true}, {"report.pdf", false}, {"notes.txt", false}},
            true,
            QStringLiteral("3 items"),
            {QStringLiteral("Name=3 items"),
                QStringLiteral("Type=1 folder, 2 files"),
                QStringLiteral("Size=4 KB (4,024 bytes)")}},
        {"two folders and a file on the sample network: nothing is looked up",
            {{"Music", true}, {"Films", true}, {"report.pdf", false}},
            false,
            QStringLiteral("3 items"),
            {QStringLiteral("Name=3 items"), QStringLiteral("Type=2 folders, 1 file")}},
    };
    std::size_t opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::open_properties_window(cells, nullptr, {root, c.items, c.live});
        ASSERT_EQ(cells.open_properties_windows.size(), ++opened) << "every request opens a window of its own";
        lib::PropertiesWindow& window = *cells.open_properties_windows.back();
        EXPECT_EQ(window.heading(), c.heading);
        EXPECT_TRUE(window.window()->isVisible());
        EXPECT_EQ(row_labels(window), std::vector<QString>{QStringLiteral("Details=Looking it up...")});
        ASSERT_TRUE(test::wait_until([&] {
            const auto labels = row_labels(window);
            return labels.size() > 1 && !labels.back().endsWith(QStringLiteral("Working it out..."));
        }));
        if (!c.rows.empty()) {
            EXPECT_EQ(row_labels(window), c.rows);
        } else {
            EXPECT_EQ(row_labels(window).front(), QStringLiteral("Name=report.pdf"));
        }
        window.invoke_close_clicked();
        EXPECT_FALSE(window.window()->isVisible()) << "Close hides the window";
    }
    EXPECT_EQ(cells.open_properties_windows.size(), 3u) << "closed windows are kept";
}

TEST_F(PropertiesFlowTest, RowsBeforeTheSizeArrivesAndLooksCopied)
{
    const lib::PropertiesRequest several{root, {{"Music", true}, {"report.pdf", false}, {"notes.txt", false}}, true};
    auto rows = lib::properties_rows(several);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].value, "Working it out...") << "the size comes after the first lines";
    EXPECT_TRUE(lib::work_out_properties_size(several, rows));
    EXPECT_EQ(rows[2].value, "4 KB (4,024 bytes)");
    EXPECT_FALSE(lib::work_out_properties_size(several, rows)) << "a size already there is not worked out again";

    // The looks come from the window it was opened from, and stay apart from every other side window's.
    QString error;
    auto source = lib::PropertiesWindow::create(&error);
    ASSERT_TRUE(source) << error.toStdString();
    core::LookValues dark;
    dark.dark = true;
    dark.hue_shift = 40;
    lib::write_window_looks(lib::root_looks_object(source->window()), dark);
    lib::open_properties_window(cells, source->window(), {root, {{"notes.txt", false}}, false});
    lib::open_properties_window(cells, nullptr, {root, {{"notes.txt", false}}, false});
    ASSERT_EQ(cells.open_properties_windows.size(), 2u);
    EXPECT_EQ(lib::read_window_looks(lib::root_looks_object(cells.open_properties_windows[0]->window())), dark);
    EXPECT_EQ(lib::read_window_looks(lib::root_looks_object(cells.open_properties_windows[1]->window())),
        core::LookValues{})
        << "each side window has looks of its own";
}

// ==== The shares window's Properties handler ====

TEST(SharesPropertiesHandlerTest, WhereAndWhatProperties)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path share(folder.path().toStdString());
    std::filesystem::create_directory(share / "Photos");

    QString error;
    std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    auto app = std::make_shared<lib::AppState>();
    auto session = std::make_shared<lib::SharesWindowSession>();
    lib::attach_app_state(*session, app);
    session->window = window.get();
    session->live = true;
    lib::install_shares_side_window_handlers(*window, session);

    core::BrowsePlace remote_top;
    remote_top.level = 2;
    remote_top.address = "192.0.2.10";
    remote_top.share = "Movies";
    core::BrowsePlace computer = remote_top;
    computer.level = 1;
    computer.share.clear();
    core::BrowsePlace local_folder;
    local_folder.level = 2;
    local_folder.on_this_computer = true;
    local_folder.share_path = share.string();
    local_folder.folders = {"Photos"};

    struct Case {
        const char* name;
        core::BrowsePlace place;
        bool for_selected;
        std::vector<lib::ShareItemRow> items;
        QString status;
        std::size_t windows;
        QString heading;
    };
    const QString before = QStringLiteral("before");
    const Case cases[] = {
        {"network list", {}, false, {}, QStringLiteral("Open a shared folder first."), 0, {}},
        {"a computer", computer, true, {}, QStringLiteral("Open a shared folder first."), 0, {}},
        {"top of another computer's share",
            remote_top,
            false,
            {},
            QStringLiteral("This is the top of the shared folder. Open a folder inside it, or pick an item."),
            0,
            {}},
        {"picked rows asked for but none picked: nothing", remote_top, true, {}, before, 0, {}},
        {"a folder of this computer: the folder itself",
            local_folder,
            false,
            {},
            before,
            1,
            QStringLiteral("Photos Properties")},
        {"two picked rows",
            local_folder,
            true,
            {{QString(), QString(), QStringLiteral("a.txt"), false, false, true},
                {QString(), QString(), QStringLiteral("b.txt"), false, false, false},
                {QString(), QString(), QStringLiteral("Sub"), true, false, true}},
            before,
            2,
            QStringLiteral("2 items")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->browse.current = c.place;
        window->set_items(c.items);
        window->set_status_text(before);
        window->invoke_show_properties(c.for_selected);
        EXPECT_EQ(window->status_text(), c.status);
        ASSERT_EQ(app->shares.open_properties_windows.size(), c.windows);
        if (!c.heading.isEmpty()) {
            EXPECT_EQ(app->shares.open_properties_windows.back()->heading(), c.heading);
        }
    }
}

// ==== The Transfers window ====

class TransfersWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::TransfersWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->show();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return QmlHarness::find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QQuickItem* in_row(int row, const QString& name) const
    {
        QQuickItem* list = find(QStringLiteral("transfers_list"));
        QQuickItem* background = list ? nth_item(list, QStringLiteral("transfer_row_background"), row) : nullptr;
        return background ? QmlHarness::find_item(background->parentItem(), name) : nullptr;
    }

    std::unique_ptr<lib::TransfersWindow> window;
};

TEST_F(TransfersWindowTest, EmptyWindowBarAndPictures)
{
    QQuickWindow* frame = window->window();
    EXPECT_EQ(frame->title(), QStringLiteral("Zorvik Shares - Transfers"));
    EXPECT_EQ(frame->size(), QSize(600, 330));
    EXPECT_EQ(frame->minimumSize(), QSize(520, 200));

    EXPECT_EQ(text_of(find(QStringLiteral("transfers_header_text"))), QStringLiteral("No transfers"));
    EXPECT_EQ(text_of(find(QStringLiteral("transfers_empty_notice"))),
        QStringLiteral("Nothing is being copied. Copying or pasting files from a shared folder shows its progress "
                       "here."));
    QQuickItem* list = find(QStringLiteral("transfers_list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(geometry(list), QRectF(0, 52, 600, 222));
    EXPECT_EQ(list->property("contentHeight").toReal(), 222) << "an empty list does not scroll";

    struct BarCase {
        const char* name;
        int width;
        bool all_paused;
        qreal middle_x;
        qreal right_x;
        QString middle;
    };
    const BarCase bars[] = {
        {"at 600, running", 600, false, 235, 454, QStringLiteral("Pause all")},
        {"at the minimum 520, all paused", 520, true, 195, 374, QStringLiteral("Resume all")},
    };
    for (const BarCase& c : bars) {
        SCOPED_TRACE(c.name);
        resize(frame, c.width, 330);
        window->set_all_paused(c.all_paused);
        QCoreApplication::processEvents();
        EXPECT_EQ(geometry(find(QStringLiteral("transfers_button_bar"))), QRectF(0, 274, c.width, 56));
        EXPECT_EQ(geometry(find(QStringLiteral("transfers_clear_button"))), QRectF(16, 11, 130, 34));
        EXPECT_EQ(find(QStringLiteral("transfers_pause_all_button"))->x(), c.middle_x);
        EXPECT_EQ(find(QStringLiteral("transfers_cancel_all_button"))->x(), c.right_x);
        EXPECT_EQ(text_of(find(QStringLiteral("transfers_pause_all_button"))), c.middle);
    }

    struct PhaseCase {
        const char* name;
        int phase;
        bool picture;
    };
    const PhaseCase phases[] = {
        {"idle: no picture", 0, false},
        {"first chevron", 1, true},
        {"third chevron", 3, true},
        {"any other phase shows the idle picture", 7, true},
    };
    for (const PhaseCase& c : phases) {
        SCOPED_TRACE(c.name);
        window->show_activity_phase(c.phase);
        QCoreApplication::processEvents();
        QQuickItem* picture = find(QStringLiteral("transfers_activity_picture"));
        EXPECT_EQ(picture != nullptr, c.picture);
        if (picture) {
            EXPECT_EQ(geometry(picture->parentItem()), QRectF(frame->width() - 52, 8, 36, 36));
        }
    }
    EXPECT_EQ(lib::activity_picture(0).size(), QSize(256, 256));
    EXPECT_NE(lib::activity_picture(1), lib::activity_picture(2)) << "the lit chevron marches with the phase";
    EXPECT_EQ(lib::activity_picture(7), lib::activity_picture(0));

    struct ClickCase {
        const char* name;
        QString button;
        const char* raised;
    };
    std::vector<std::string> raised;
    window->on_clear_finished([&] {
        raised.emplace_back("clear_finished");
    });
    window->on_toggle_pause_all([&] {
        raised.emplace_back("toggle_pause_all");
    });
    window->on_cancel_all([&] {
        raised.emplace_back("cancel_all");
    });
    const ClickCase clicks[] = {
        {"Clear finished", QStringLiteral("transfers_clear_button"), "clear_finished"},
        {"Pause all", QStringLiteral("transfers_pause_all_button"), "toggle_pause_all"},
        {"Cancel all, enabled with an empty list", QStringLiteral("transfers_cancel_all_button"), "cancel_all"},
    };
    for (const ClickCase& c : clicks) {
        SCOPED_TRACE(c.name);
        raised.clear();
        click(frame, find(c.button));
        EXPECT_EQ(raised, std::vector<std::string>{c.raised});
    }
}

TEST_F(TransfersWindowTest, RowsInEveryState)
{
    QQuickWindow* frame = window->window();
    const auto row = [](int id, int state, float progress, bool active) {
        return lib::TransferRow{QStringLiteral("state line %1").arg(id),
            QStringLiteral("Copying %1").arg(id),
            progress,
            id,
            state,
            active};
    };
    window->set_transfers({row(11, 1, 0.5F, true),
        row(12, 5, 0.0F, true),
        row(13, 2, 1.0F, false),
        row(14, 3, 0.0F, false),
        row(15, 1, -1.0F, true),
        row(16, 4, 0.0F, false)});
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of(find(QStringLiteral("transfers_header_text"))), QStringLiteral("Transfers"));
    EXPECT_EQ(find(QStringLiteral("transfers_empty_place"))->property("item").value<QObject*>(), nullptr)
        << "the notice is gone";
    EXPECT_EQ(find(QStringLiteral("transfers_list"))->property("contentHeight").toReal(), 6 * 74)
        << "more rows than fit: 74 each, and the list scrolls";

    QColor white(Qt::white);
    struct RowCase {
        const char* name;
        int row;
        bool buttons;
        QString pause_caption;
        bool fill;
        qreal fill_width;
        QColor fill_colour;
        bool background_white;
        QColor state_colour;
    };
    const QColor amber(0xe8, 0xb9, 0x31);
    const RowCase cases[] = {
        {"running at half: fill 200 of 400", 0, true, QStringLiteral("Pause"), true, 200, QColor(), true, QColor()},
        {"waiting and paused: Resume, empty track", 1, true, QStringLiteral("Resume"), true, 0, amber, false, QColor()},
        {"finished: full track, no buttons", 2, false, QString(), true, 400, QColor(), true, QColor()},
        {"not done: pale red, dark red line", 3, false, QString(), false, 0, QColor(), false, QColor(0x8a, 0x1c, 0x12)},
        {"running without a total: a 90 strip", 4, true, QStringLiteral("Pause"), true, 90, QColor(), true, QColor()},
        {"cancelled: empty track, no buttons", 5, false, QString(), false, 0, QColor(), false, QColor()},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* background = in_row(c.row, QStringLiteral("transfer_row_background"));
        ASSERT_TRUE(background);
        EXPECT_EQ(background->parentItem()->y(), 74 * c.row);
        EXPECT_EQ(geometry(in_row(c.row, QStringLiteral("transfer_title"))), QRectF(16, 8, 400, 20));
        EXPECT_EQ(geometry(in_row(c.row, QStringLiteral("transfer_state_line"))), QRectF(16, 46, 400, 20));
        EXPECT_EQ(geometry(in_row(c.row, QStringLiteral("transfer_track"))), QRectF(16, 32, 400, 8));
        EXPECT_EQ(background->property("color").value<QColor>() == white, c.background_white);
        QQuickItem* pause = in_row(c.row, QStringLiteral("transfer_pause_button"));
        QQuickItem* cancel = in_row(c.row, QStringLiteral("transfer_cancel_button"));
        EXPECT_EQ(pause != nullptr, c.buttons);
        EXPECT_EQ(cancel != nullptr, c.buttons);
        if (pause && cancel) {
            EXPECT_EQ(text_of(pause), c.pause_caption);
            EXPECT_EQ(text_of(cancel), QStringLiteral("Cancel"));
            EXPECT_EQ(pause->parentItem()->x(), 428);
            EXPECT_EQ(cancel->parentItem()->x(), 508);
            EXPECT_EQ(pause->width(), 76);
        }
        QQuickItem* fill = in_row(c.row, QStringLiteral("transfer_fill"));
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->isVisible(), c.fill);
        if (c.fill) {
            EXPECT_EQ(fill->width(), c.fill_width);
        }
        if (c.fill_colour.isValid()) {
            EXPECT_EQ(fill->property("color").value<QColor>(), c.fill_colour);
        }
        if (c.state_colour.isValid()) {
            EXPECT_EQ(in_row(c.row, QStringLiteral("transfer_state_line"))->property("color").value<QColor>(),
                c.state_colour);
        }
    }
    EXPECT_NE(in_row(0, QStringLiteral("transfer_row_background"))->property("color").value<QColor>(),
        in_row(1, QStringLiteral("transfer_row_background"))->property("color").value<QColor>())
        << "odd rows are a faint green";

    std::vector<std::pair<std::string, int>> raised;
    window->on_toggle_pause([&](int id) {
        raised.emplace_back("toggle_pause", id);
    });
    window->on_cancel_one([&](int id) {
        raised.emplace_back("cancel_one", id);
    });
    click(frame, in_row(1, QStringLiteral("transfer_pause_button")));
    click(frame, in_row(0, QStringLiteral("transfer_cancel_button")));
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"toggle_pause", 12}, {"cancel_one", 11}}));

    resize(frame, 520, 330);
    EXPECT_EQ(in_row(0, QStringLiteral("transfer_title"))->width(), 320);
    EXPECT_EQ(in_row(0, QStringLiteral("transfer_pause_button"))->parentItem()->x(), 348);
    EXPECT_EQ(in_row(0, QStringLiteral("transfer_cancel_button"))->parentItem()->x(), 428);
}

// A state line too long for the row wraps and its row grows to show it whole, the rows below move down, and the
// list scrolls over all of them.
TEST_F(TransfersWindowTest, ALongStateLineShowsWhole)
{
    const QString long_line =
        QStringLiteral("Finished. Pasted 1 item. 3 items could not be read (that computer does not let you open them): "
                       "Alpha/secret.txt, Beta/secret.txt and 1 more.");
    window->set_transfers({{QStringLiteral("state line 1"), QStringLiteral("Copying 1"), 0.5F, 1, 1, true},
        {long_line, QStringLiteral("Copying Alpha, Beta and 1 more into to"), 1.0F, 2, 2, false},
        {QStringLiteral("state line 3"), QStringLiteral("Copying 3"), 0.0F, 3, 0, true}});
    QCoreApplication::processEvents();
    struct Case {
        const char* name;
        int width;
    };
    for (const Case& c : {Case{"at the default width", 600}, Case{"at the minimum width", 520}}) {
        SCOPED_TRACE(c.name);
        resize(window->window(), c.width, 330);
        QQuickItem* line = in_row(1, QStringLiteral("transfer_state_line"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->property("text").toString(), long_line);
        EXPECT_FALSE(line->property("truncated").toBool()) << "the whole line shows";
        EXPECT_GT(line->property("lineCount").toInt(), 1);
        EXPECT_GE(line->height(), line->property("implicitHeight").toReal());
        QQuickItem* grown = in_row(1, QStringLiteral("transfer_row_background"));
        ASSERT_TRUE(grown);
        EXPECT_EQ(grown->height(), 54 + line->height());
        EXPECT_EQ(grown->parentItem()->y(), 74);
        QQuickItem* below = in_row(2, QStringLiteral("transfer_row_background"));
        ASSERT_TRUE(below);
        EXPECT_EQ(below->parentItem()->y(), 74 + grown->height()) << "the next row starts below it";
        EXPECT_EQ(below->height(), 74);
        EXPECT_EQ(find(QStringLiteral("transfers_list"))->property("contentHeight").toReal(),
            std::max(330.0 - 108, 74 * 2 + grown->height()));
    }
}

// The rows of jobs as the list gives them: a copy whose other computer stopped answering says that it waits for it,
// with no speed and no time left, while a copy that moves tells its recent speed.
TEST_F(TransfersWindowTest, AStalledCopySaysItWaitsForTheOtherComputer)
{
    const auto now = std::chrono::steady_clock::now();
    constexpr std::uint64_t mib = 1024 * 1024;
    struct JobCase {
        const char* title;
        std::chrono::seconds moved_ago;
        std::uint64_t done;
        std::uint64_t total;
        bool inexact;
        QString line;
    };
    const JobCase cases[] = {
        {"Copying down.bin",
            std::chrono::seconds(40),
            784 * mib,
            1536 * mib,
            false,
            QStringLiteral("784.0 MB of 1.50 GB, waiting for the other computer")},
        {"Copying up.bin",
            std::chrono::seconds(40),
            800 * mib,
            0,
            true,
            QStringLiteral("800.0 MB, waiting for the other computer")},
        {"Copying photos",
            std::chrono::seconds(0),
            300 * mib,
            1000 * mib,
            false,
            QStringLiteral("300.0 MB of 1000.0 MB, 12.5 MB/s, 56 sec left")},
    };
    std::vector<lib::TransferRow> rows;
    std::uint64_t id = 20;
    for (const JobCase& c : cases) {
        core::TransferJob job;
        job.id = ++id;
        job.title = c.title;
        job.state = core::TransferState::Running;
        job.started = now - std::chrono::minutes(2);
        job.moved_at = now - c.moved_ago;
        job.other_computer = true;
        job.done_bytes = c.done;
        job.total_bytes = c.total;
        job.total_inexact = c.inexact;
        job.speed = 12.5 * mib;
        rows.push_back(lib::transfer_row(lib::transfer_row_texts(job, core::transfer_summary_text(job, now))));
    }
    window->set_transfers(rows);
    QCoreApplication::processEvents();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(cases[row].title);
        QQuickItem* line = in_row(row, QStringLiteral("transfer_state_line"));
        EXPECT_EQ(text_of(line), cases[row].line);
        ASSERT_TRUE(line);
        EXPECT_LE(line->property("implicitWidth").toReal(), line->width()) << "the whole line shows";
    }
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
        (void)QmlHarness::grab(window->window())
            .save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("transfers-stalled.png")));
}

// ==== The transfers window over a real transfer list ====

class TransfersFlowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        release = true;
        list.cancel_all_transfers();
    }

    // A job whose worker runs until the test lets it go (or it is cancelled).
    std::uint64_t start_running(const std::string& title)
    {
        const std::uint64_t id = list.start_transfer(title, [this](const core::TransferContext& transfer) {
            while (!release && !transfer.cancelled())
                QThread::msleep(5);
            return core::TransferOutcome{true, "Copied."};
        });
        EXPECT_TRUE(test::wait_until([&] {
            const auto job = list.job(id);
            return job && job->state == core::TransferState::Running;
        }));
        return id;
    }

    std::uint64_t finished(const std::string& title, core::TransferState state)
    {
        const std::uint64_t id = list.add_transfer(title);
        list.finish_transfer(id, state, "done");
        return id;
    }

    // Declared first, so it outlives the list whose workers read it.
    std::atomic<bool> release{false};
    core::TransferList list;
    // Declared after the list: the window's handlers act on it.
    lib::SharesCells cells;
};

TEST_F(TransfersFlowTest, OpeningClearsFinishedOnlyWhenHidden)
{
    finished("old copy", core::TransferState::Finished);
    lib::show_transfers_window(cells, list, nullptr);
    ASSERT_TRUE(cells.transfers_window);
    lib::TransfersWindow* window = cells.transfers_window.get();
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_TRUE(window->transfers()->rows().empty()) << "a window shown anew drops the finished transfers";

    finished("second copy", core::TransferState::Finished);
    lib::show_transfers_window(cells, list, nullptr);
    EXPECT_EQ(cells.transfers_window.get(), window) << "one window, kept";
    EXPECT_EQ(window->transfers()->rows().size(), 1u) << "a visible window keeps its finished rows";

    window->hide();
    lib::show_transfers_window(cells, list, nullptr);
    EXPECT_TRUE(window->transfers()->rows().empty());
}

TEST_F(TransfersFlowTest, HandlersActOnTheList)
{
    lib::show_transfers_window(cells, list, nullptr);
    lib::TransfersWindow& window = *cells.transfers_window;
    const std::uint64_t waiting_a = list.add_transfer("a");
    const std::uint64_t waiting_b = list.add_transfer("b");
    const auto paused = [&](std::uint64_t id) {
        return list.job(id) && list.job(id)->paused();
    };

    window.invoke_toggle_pause_all();
    EXPECT_TRUE(paused(waiting_a) && paused(waiting_b)) << "pause all pauses every unfinished transfer";
    window.invoke_toggle_pause_all();
    EXPECT_FALSE(paused(waiting_a) || paused(waiting_b)) << "a second press resumes them all";
    window.invoke_toggle_pause(static_cast<int>(waiting_a));
    EXPECT_TRUE(paused(waiting_a));
    EXPECT_FALSE(paused(waiting_b));
    window.invoke_toggle_pause_all();
    EXPECT_TRUE(paused(waiting_a) && paused(waiting_b)) << "one paused and one not: pause all pauses both";
    window.invoke_toggle_pause(9999);
    window.invoke_cancel_one(9999);
    EXPECT_EQ(list.transfer_rows().size(), 2u) << "an id not in the list changes nothing";

    window.invoke_cancel_one(static_cast<int>(waiting_a));
    EXPECT_EQ(list.job(waiting_a)->state, core::TransferState::Cancelled);
    EXPECT_EQ(list.job(waiting_a)->message, "Cancelled");
    window.invoke_cancel_all();
    EXPECT_EQ(list.job(waiting_b)->state, core::TransferState::Cancelled);

    window.set_transfers(lib::transfer_rows_model(list));
    ASSERT_EQ(window.transfers()->rows().size(), 2u);
    window.invoke_clear_finished();
    EXPECT_TRUE(list.transfer_rows().empty());
    EXPECT_TRUE(window.transfers()->rows().empty()) << "cleared rows vanish at once";

    core::TransferList empty;
    lib::SharesCells other;
    lib::show_transfers_window(other, empty, nullptr);
    other.transfers_window->invoke_toggle_pause_all();
    const std::uint64_t later = empty.add_transfer("later");
    EXPECT_FALSE(empty.job(later)->paused()) << "pause all with an empty list leaves nothing paused for later";
}

TEST_F(TransfersFlowTest, RefreshPhaseAndHidingAfterEightDoneTicks)
{
    lib::TransfersTicker ticker;
    lib::refresh_transfers_window(cells, list, ticker);
    EXPECT_FALSE(cells.transfers_window) << "no window yet: nothing happens";

    lib::show_transfers_window(cells, list, nullptr);
    lib::TransfersWindow& window = *cells.transfers_window;

    const std::uint64_t running = start_running("big copy");
    std::vector<int> phases;
    for (int tick = 0; tick < 4; ++tick) {
        lib::refresh_transfers_window(cells, list, ticker);
        phases.push_back(window.activity_phase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 1})) << "the phase cycles while a transfer runs";
    lib::refresh_transfers_window(cells, list, ticker, std::chrono::steady_clock::now() + core::stalled_after);
    EXPECT_EQ(window.activity_phase(), 0) << "a transfer that has moved no byte for a while is no activity";
    list.add_done_bytes(running, 4096);
    lib::refresh_transfers_window(cells, list, ticker);
    EXPECT_EQ(window.activity_phase(), 1) << "its bytes move again";
    list.set_transfer_paused(running, true);
    lib::refresh_transfers_window(cells, list, ticker);
    EXPECT_EQ(window.activity_phase(), 0) << "a paused transfer is no activity";
    EXPECT_TRUE(window.all_paused());
    release = true;
    list.set_transfer_paused(running, false);
    ASSERT_TRUE(test::wait_until([&] {
        return list.job(running)->state == core::TransferState::Finished;
    }));

    struct Case {
        const char* name;
        bool failed_row;
        int ticks;
        bool visible;
        std::size_t rows;
    };
    const Case cases[] = {
        {"seven all-done ticks: still shown", false, 7, true, 1},
        {"the eighth hides it and clears the list", false, 1, false, 0},
        {"a failed row keeps it shown", true, 12, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failed_row) {
            window.show();
            finished("copied", core::TransferState::Finished);
            finished("failed", core::TransferState::NotDone);
        }
        for (int tick = 0; tick < c.ticks; ++tick)
            lib::refresh_transfers_window(cells, list, ticker);
        EXPECT_EQ(window.window()->isVisible(), c.visible);
        EXPECT_EQ(list.transfer_rows().size(), c.rows);
    }
    window.hide();
    list.clear_finished_transfers();
    for (int tick = 0; tick < 10; ++tick)
        lib::refresh_transfers_window(cells, list, ticker);
    EXPECT_EQ(ticker.done_ticks, 0) << "an empty list never counts as done";
}

// While nothing changes, a tick of the refresh sends the window nothing and the window draws nothing: no model reset,
// no changed row, no property or icon set again, no frame, and the rows keep their items. A change then reaches only
// its own row, which is drawn.
TEST_F(TransfersFlowTest, StandingStillSendsNothingAndDrawsNothing)
{
    lib::show_transfers_window(cells, list, nullptr);
    lib::TransfersWindow& window = *cells.transfers_window;
    QQuickWindow* frame = window.window();
    QAbstractItemModel* model = window.transfers();
    lib::TransfersTicker ticker;
    int frames = 0;
    QObject::connect(frame, &QQuickWindow::frameSwapped, frame, [&frames] {
        ++frames;
    });
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy paused_set(frame, SIGNAL(all_pausedChanged()));
    QSignalSpy phase_set(frame, SIGNAL(activity_phaseChanged()));
    const auto rows_shown = [&] {
        std::vector<QQuickItem*> items;
        for (int row = 0; row < model->rowCount(); ++row) {
            QQuickItem* background =
                nth_item(QmlHarness::find_item(frame->contentItem(), QStringLiteral("transfers_list")),
                    QStringLiteral("transfer_row_background"),
                    row);
            items.push_back(background ? background->parentItem() : nullptr);
        }
        return items;
    };
    // How far the refresh's clock runs ahead of the real one: a copy waits on a stopped server once it has moved no
    // byte for a while.
    std::chrono::steady_clock::duration ahead{};
    const auto tick = [&] {
        lib::refresh_transfers_window(cells, list, ticker, std::chrono::steady_clock::now() + ahead);
        // A window with something to draw asks for a frame within a few milliseconds.
        EXPECT_TRUE(test::run_timers_due_within(std::chrono::milliseconds(30)));
    };
    // The rows have come to rest: no paused strip still heading back to the left end.
    const auto at_rest = [&] {
        for (QQuickItem* row : rows_shown()) {
            QQuickItem* fill = row ? QmlHarness::find_item(row, QStringLiteral("transfer_fill")) : nullptr;
            if (!fill || (!row->property("sweeping").toBool() && fill->x() != 0))
                return false;
        }
        return true;
    };
    const auto empty_list = [&] {
        list.cancel_all_transfers();
        ASSERT_TRUE(test::wait_until([&] {
            for (const core::TransferJob& job : list.transfer_rows()) {
                if (job.unfinished())
                    return false;
            }
            return true;
        }));
        list.clear_finished_transfers();
    };

    struct Case {
        const char* name;
        std::function<void()> make;
    };
    std::uint64_t part_way = 0;
    const Case cases[] = {
        {"a copy paused part-way, its size known",
            [&] {
                part_way = start_running("film.mkv");
                list.add_total_bytes(part_way, 400'000'000, true);
                list.add_done_bytes(part_way, 168'000'000);
                tick();
                list.set_transfer_paused(part_way, true);
            }},
        {"a copy of unknown size paused while its strip sweeps",
            [&] {
                const std::uint64_t id = start_running("folder");
                tick();
                ASSERT_TRUE(rows_shown().front()->property("sweeping").toBool());
                list.set_transfer_paused(id, true);
            }},
        {"a paused copy waiting for its turn",
            [&] {
                list.set_transfer_paused(list.add_transfer("waiting"), true);
            }},
        {"a running copy waiting on a stopped server, its size known",
            [&] {
                const std::uint64_t id = start_running("film.mkv");
                list.add_total_bytes(id, 400'000'000, true);
                list.add_done_bytes(id, 168'000'000);
                ahead = core::stalled_after + std::chrono::seconds(1);
            }},
        {"a running copy of unknown size waiting on a stopped server",
            [&] {
                const std::uint64_t id = start_running("folder");
                list.add_done_bytes(id, 4096);
                ahead = core::stalled_after + std::chrono::seconds(1);
            }},
        {"finished and failed copies",
            [&] {
                finished("copied", core::TransferState::Finished);
                finished("failed", core::TransferState::NotDone);
            }},
        {"nothing at all", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty_list();
        ahead = {};
        window.show();
        c.make();
        tick();
        ASSERT_TRUE(test::wait_until(at_rest));
        tick();
        const std::vector<QQuickItem*> items = rows_shown();
        const std::vector<lib::TransferRow> shown = window.transfers()->rows();
        const qint64 icon = frame->icon().cacheKey();
        frames = 0;
        for (QSignalSpy* spy : {&resets, &changed, &inserted, &removed, &paused_set, &phase_set})
            spy->clear();

        for (int i = 0; i < 10; ++i)
            tick();
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(inserted.count() + removed.count(), 0);
        EXPECT_EQ(paused_set.count(), 0) << "all_paused set again";
        EXPECT_EQ(phase_set.count(), 0) << "activity_phase set again";
        EXPECT_EQ(frame->icon().cacheKey(), icon) << "the icon set again";
        EXPECT_EQ(frames, 0) << "frames drawn";
        EXPECT_EQ(rows_shown(), items) << "the rows' items were made anew";
        EXPECT_EQ(window.transfers()->rows().size(), shown.size());
    }

    // A change reaches its own row only, on the row's own items, and is drawn.
    empty_list();
    ahead = {};
    cases[0].make();
    list.set_transfer_paused(list.add_transfer("waiting"), true);
    tick();
    ASSERT_TRUE(test::wait_until(at_rest));
    tick();
    const std::vector<QQuickItem*> items = rows_shown();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(text_of(QmlHarness::find_item(items[0], QStringLiteral("transfer_pause_button"))),
        QStringLiteral("Resume"));
    const QString paused_line = text_of(QmlHarness::find_item(items[0], QStringLiteral("transfer_state_line")));
    frames = 0;
    resets.clear();
    changed.clear();
    list.set_transfer_paused(part_way, false);
    tick();
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.front().at(1).toModelIndex().row(), 0);
    EXPECT_EQ(rows_shown(), items);
    EXPECT_EQ(text_of(QmlHarness::find_item(items[0], QStringLiteral("transfer_pause_button"))),
        QStringLiteral("Pause"));
    const QString running_line = text_of(QmlHarness::find_item(items[0], QStringLiteral("transfer_state_line")));
    EXPECT_EQ(running_line, window.transfers()->rows().front().detail_text);
    EXPECT_NE(running_line, paused_line);
    EXPECT_TRUE(test::wait_until([&] {
        return frames > 0;
    })) << "the change is drawn";
    EXPECT_EQ(window.activity_phase(), 1) << "the copy runs again";
}

TEST(TransfersTimerTest, StartsOnce)
{
    auto app = std::make_shared<lib::AppState>();
    lib::start_transfers_timer(app);
    const std::shared_ptr<QTimer> first = app->shares.transfers_timer;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->interval(), 300);
    lib::start_transfers_timer(app);
    EXPECT_EQ(app->shares.transfers_timer, first) << "later calls start no second timer";
}

} // namespace
