#include "core/looks/themed_colour.h"
#include "main_window_fixture.h"
#include "support/wait_limits.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace
{

using ui_test::find_item;
using ui_test::hex;
using ui_test::MainWindowTest;
using ui_test::scene_rect;

class WindowNoticeTest : public MainWindowTest
{
protected:
    void show_notice(const QString& text)
    {
        window->set_notice_text(text);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* box() const
    {
        return find_item(window->window()->contentItem(), QStringLiteral("notice_box"));
    }

    [[nodiscard]] QObject* timer() const
    {
        return window->window()->findChild<QObject*>(QStringLiteral("notice_timer"));
    }
};

TEST_F(WindowNoticeTest, BoxSizeFollowsTheLineEstimate)
{
    window->window()->setMinimumSize(QSize(0, 0));
    struct Case {
        const char* name;
        int width, height;
        QString text;
        double box_width, box_height;
    } const cases[] = {
        {"70 characters: one line", 900, 600, QString(70, QLatin1Char('a')), 560, 37},
        {"71 characters: two lines", 900, 600, QString(71, QLatin1Char('a')), 560, 56},
        {"141 characters: three lines", 900, 600, QString(141, QLatin1Char('a')), 560, 75},
        {"exactly 600 wide keeps 560", 600, 400, QString(70, QLatin1Char('a')), 560, 37},
        {"500 wide: 57 a line", 500, 400, QString(57, QLatin1Char('a')), 460, 37},
        {"500 wide: 58 is two lines", 500, 400, QString(58, QLatin1Char('a')), 460, 56},
        {"a combining accent is one character",
            900,
            600,
            QString(69, QLatin1Char('a')) + QStringLiteral("e\u0301"),
            560,
            37},
        {"Signed in as admin.", 900, 600, QStringLiteral("Signed in as admin."), 560, 37},
        {"10,000 characters", 900, 600, QString(10000, QLatin1Char('w')), 560, std::ceil(10000 / 70.0) * 19 + 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.width, c.height);
        show_notice(c.text);
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(scene_rect(box()),
            QRectF((c.width - c.box_width) / 2, c.height - 28 - c.box_height, c.box_width, c.box_height));
        const QRectF label = scene_rect(item("notice_label"));
        EXPECT_EQ(label, QRectF(scene_rect(box()).x() + 14, scene_rect(box()).y(), c.box_width - 28, c.box_height));
        show_notice(QString());
    }
}

TEST_F(WindowNoticeTest, LooksAndPlainWrappedText)
{
    const QString markup = QStringLiteral("<b>Could not</b> open &lt;it&gt;. <img src=\"x\"> ");
    show_notice(markup);
    const core::LookValues plain{};
    const core::Rgba fill = core::themed_background_colour(plain, 139.7f, 0.841f, 0.271f, 1);
    EXPECT_EQ(hex(box()->property("color").value<QColor>()),
        QColor(fill.r, fill.g, fill.b, fill.a).name(QColor::HexArgb));
    EXPECT_EQ(hex(box()->property("border").value<QObject*>()->property("color").value<QColor>()),
        QStringLiteral("#ffe8b931"));
    EXPECT_EQ(box()->property("border").value<QObject*>()->property("width").toDouble(), 1);
    EXPECT_EQ(box()->property("radius").toDouble(), 8);
    QQuickItem* label = item("notice_label");
    EXPECT_EQ(label->property("text").toString(), markup);
    EXPECT_EQ(label->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_NE(label->property("wrapMode").toInt(), 0);
    EXPECT_EQ(hex(label->property("color").value<QColor>()), QStringLiteral("#ffffffff"));
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 13);
}

TEST_F(WindowNoticeTest, NoBoxWithoutTextAndAReplacementResizesAtOnce)
{
    EXPECT_EQ(box(), nullptr);
    show_notice(QStringLiteral("Could not open it."));
    QQuickItem* shown = box();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->height(), 37);
    show_notice(QString(100, QLatin1Char('b')));
    EXPECT_EQ(box(), shown);
    EXPECT_EQ(shown->height(), 56);
    EXPECT_EQ(text_of("notice_label"), QString(100, QLatin1Char('b')));
    show_notice(QString());
    EXPECT_EQ(box(), nullptr);
}

// Nothing in the notice takes a click, so what lies beneath gets it.
TEST_F(WindowNoticeTest, TakesNoInput)
{
    show_notice(QStringLiteral("Opening it in your file manager..."));
    QQuickItem* notice = box()->parentItem();
    std::vector<QQuickItem*> items{notice};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->metaObject()->className());
        EXPECT_EQ(items[i]->acceptedMouseButtons(), Qt::NoButton);
        EXPECT_FALSE(items[i]->acceptHoverEvents());
        for (QQuickItem* child : items[i]->childItems())
            items.push_back(child);
    }
}

TEST_F(WindowNoticeTest, DisplayTimeIs2800PlusPerCharacter)
{
    struct Case {
        const char* name;
        QString text;
        int interval;
    } const cases[] = {
        {"Signed in as admin.", QStringLiteral("Signed in as admin."), 3655},
        {"one emoji with a skin tone is one character", QStringLiteral("\U0001F44D\U0001F3FD"), 2845},
        {"10,000 characters", QString(10000, QLatin1Char('x')), 2800 + 450000},
    };
    ASSERT_NE(timer(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show_notice(c.text);
        EXPECT_TRUE(timer()->property("running").toBool());
        EXPECT_EQ(timer()->property("interval").toInt(), c.interval);
    }
    show_notice(QString());
    EXPECT_FALSE(timer()->property("running").toBool());
}

// Real time: a same-length replacement keeps the running countdown, a different length restarts it. The checks hold
// however busy the machine: a countdown restarted at the replacement cannot end before its whole interval has passed
// from there, while a kept one ends when the first notice was due.
TEST_F(WindowNoticeTest, ReplacementOfTheSameLengthDoesNotExtendTheCountdown)
{
    const auto emptied = [&] {
        return window->notice_text().isEmpty();
    };
    // Shows `first`, lets `pause` pass and gives the time since `first` came; none when the machine stalled so long
    // that the first notice had already gone.
    QElapsedTimer clock;
    const auto shown_for = [&](const QString& first, int pause) -> std::optional<qint64> {
        clock.start();
        show_notice(first);
        QTest::qWait(pause);
        if (window->notice_text() != first)
            return std::nullopt;
        return clock.elapsed();
    };
    // The first notice's countdown is 2980 ms, the second's 3025 ms; a small allowance for the animation clock's
    // tick, which may end a countdown a frame early.
    constexpr qint64 same_length_interval = 2980;
    constexpr qint64 longer_interval = 3025;
    constexpr qint64 tick = 50;

    std::optional<qint64> replaced;
    for (int attempt = 0; attempt < 5 && !replaced; ++attempt)
        replaced = shown_for(QStringLiteral("aaaa"), 2000);
    ASSERT_TRUE(replaced) << "the first notice never lasted until its replacement";
    show_notice(QStringLiteral("bbbb"));
    ASSERT_TRUE(QTest::qWaitFor(emptied, test::hang_limit_ms));
    EXPECT_LT(clock.elapsed(), *replaced + same_length_interval - tick)
        << "the replacement of the same length restarted the countdown";
    EXPECT_GE(clock.elapsed(), same_length_interval - tick);
    EXPECT_EQ(box(), nullptr);

    replaced.reset();
    for (int attempt = 0; attempt < 5 && !replaced; ++attempt)
        replaced = shown_for(QStringLiteral("aaaa"), 1500);
    ASSERT_TRUE(replaced) << "the first notice never lasted until its replacement";
    show_notice(QStringLiteral("ccccc"));
    ASSERT_TRUE(QTest::qWaitFor(emptied, test::hang_limit_ms));
    EXPECT_GE(clock.elapsed(), *replaced + longer_interval - tick)
        << "a replacement of another length keeps its full time from when it came";
}

} // namespace
