#include "core/looks/themed_colour.h"
#include "prompt_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using ui_test::hex;
using ui_test::hex_of;
using ui_test::Prompt;
using ui_test::prompt_of_kind;
using ui_test::PromptTest;
using ui_test::scene_rect;

QString repeated(const QString& piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The cells present, in column order, with their fixed heights; what the panel height and every y derive from.
TEST_F(PromptTest, PanelHeightAndCellPlacesFollowTheCellsPresent)
{
    struct Case {
        const char* name;
        Prompt prompt;
        QString error;
        double height;
    } const cases[] = {
        {"sign-in without an error", prompt_of_kind(QStringLiteral("login")), {}, 208},
        {"sign-in with a first line from the caller",
            prompt_of_kind(QStringLiteral("login"), QStringLiteral("Removing a device needs an admin.")),
            {},
            226},
        {"sign-in with a first line and an error",
            prompt_of_kind(QStringLiteral("login"), QStringLiteral("Removing a device needs an admin.")),
            QStringLiteral("That password is not right."),
            226 + 36 + 8},
        {"change: gap under entry 1, verdict under entry 2, none under 3",
            prompt_of_kind(QStringLiteral("change")),
            {},
            384},
        {"forgot: three message lines", prompt_of_kind(QStringLiteral("forgot")), {}, 384 + 2 * 18},
        {"setup: one feedback line",
            prompt_of_kind(QStringLiteral("setup")),
            {},
            16 + 22 + 30 + 54 + 56 + 16 + 56 + 42 + 5 * 8},
        {"setup-first like setup", prompt_of_kind(QStringLiteral("setup-first")), {}, 332},
        {"link-set: four message lines", prompt_of_kind(QStringLiteral("link-set")), {}, 350},
        {"share-pass", prompt_of_kind(QStringLiteral("share-pass")), {}, 350},
        {"remove: no entries", prompt_of_kind(QStringLiteral("remove")), {}, 16 + 22 + 30 + 36 + 42 + 2 * 8},
        {"link-remove", prompt_of_kind(QStringLiteral("link-remove")), {}, 162},
        {"recovery-show: code row",
            prompt_of_kind(QStringLiteral("recovery-show"),
                QStringLiteral("The old recovery code no longer works."),
                QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV")),
            {},
            16 + 22 + 30 + 72 + 58 + 42 + 3 * 8},
        {"link-show: code row",
            prompt_of_kind(QStringLiteral("link-show"), {}, QStringLiteral("garden-bench")),
            {},
            210},
        {"empty message of 0 lines still takes its spacing",
            [] {
                Prompt p = prompt_of_kind(QStringLiteral("login"));
                p.message.clear();
                return p;
            }(),
            {},
            208 - 18},
        {"new-password entry 3 without a third label: third line alone",
            [] {
                Prompt p = prompt_of_kind(QStringLiteral("login"));
                p.new_password_entry = 3;
                return p;
            }(),
            {},
            208 + 16 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.prompt);
        window->set_dialog_error_text(c.error);
        QCoreApplication::processEvents();
        const QRectF panel = scene_rect(item("prompt_panel"));
        EXPECT_EQ(panel, QRectF((900 - 540) / 2.0, (600 - c.height) / 2.0, 540, c.height));

        // Every present cell at x 22, 496 wide, packed from y 16 with 8 between.
        double y = 16;
        const char* const cells[] = {"prompt_title",
            "prompt_message",
            "prompt_entry1_slot",
            "prompt_feedback1_slot",
            "prompt_entry2_slot",
            "prompt_feedback2_slot",
            "prompt_entry3_slot",
            "prompt_feedback3_slot",
            "prompt_code_slot",
            "prompt_error_slot",
            "prompt_button_row"};
        for (const char* cell : cells) {
            SCOPED_TRACE(cell);
            const QQuickItem* found = item(cell);
            ASSERT_NE(found, nullptr);
            if (!found->isVisible())
                continue;
            const QRectF r = in_panel(cell);
            EXPECT_EQ(r.x(), 22);
            EXPECT_EQ(r.width(), 496);
            EXPECT_EQ(r.y(), y);
            y += r.height() + 8;
        }
        EXPECT_EQ(y - 8 + 22, c.height);
    }
}

TEST_F(PromptTest, CellsOfTheChangePromptSitWhereTheColumnPutsThem)
{
    open_kind("change");
    struct Cell {
        const char* name;
        QRectF in_panel;
    } const cells[] = {
        {"prompt_title", {22, 16, 496, 30}},
        {"prompt_message", {22, 54, 496, 18}},
        {"prompt_entry1", {22, 80, 496, 56}},
        {"prompt_feedback1", {22, 144, 496, 16}},
        {"prompt_entry2", {22, 168, 496, 56}},
        {"prompt_feedback2", {22, 232, 496, 16}},
        {"prompt_entry3", {22, 256, 496, 56}},
        {"prompt_button_row", {22, 320, 496, 42}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(in_panel(c.name), c.in_panel);
    }
    EXPECT_EQ(maybe_item("prompt_feedback3"), nullptr);
    EXPECT_EQ(maybe_item("prompt_code_row"), nullptr);
    EXPECT_EQ(maybe_item("prompt_error_line"), nullptr);
}

TEST_F(PromptTest, PanelStaysCentredInAWindowSmallerThanItself)
{
    window->window()->setMinimumSize(QSize(0, 0));
    resize(500, 300);
    open_kind("change");
    EXPECT_EQ(scene_rect(item("prompt_panel")), QRectF(-20, -42, 540, 384));
    EXPECT_EQ(scene_rect(item("prompt_backdrop")), QRectF(0, 0, 500, 300));
}

TEST_F(PromptTest, PanelBackdropAndTitleLooks)
{
    open_kind("login");
    const core::LookValues plain{};
    const QQuickItem* panel = item("prompt_panel");
    EXPECT_EQ(hex(panel->property("color").value<QColor>()),
        hex_of(core::themed_background_colour(plain, 137.1f, 0.028f, 0.984f, 1)));
    EXPECT_EQ(panel->property("radius").toDouble(), 10);
    EXPECT_EQ(hex(colour_of("prompt_backdrop")), QStringLiteral("#bb000000"));
    const QQuickItem* title = item("prompt_title");
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 18);
    EXPECT_EQ(title->property("font").value<QFont>().weight(), 700);
    EXPECT_EQ(hex(colour_of("prompt_title")), hex_of(core::themed_text_colour(plain, 144, 0.82f, 0.239f, 1)));
    EXPECT_EQ(hex(colour_of("prompt_message")), hex_of(core::themed_text_colour(plain, 142.2f, 0.3f, 0.353f, 1)));
    EXPECT_EQ(text_of("prompt_title"), QStringLiteral("Admin sign-in"));
    EXPECT_EQ(text_of("prompt_message"), QStringLiteral("Sign in and it carries on."));
}

TEST_F(PromptTest, ButtonsPackAgainstTheRightEdgeInOrder)
{
    struct Case {
        const char* name;
        const char* kind;
        QString alternate; // empty: no alternate button
        double alternate_width;
        bool cancel;
        QString confirm;
    } const cases[] = {
        {"sign-in: all three", "login", QStringLiteral("Forgot it?"), 110, true, QStringLiteral("Sign in")},
        {"forgot: wide alternate",
            "forgot",
            QStringLiteral("Use computer administrator"),
            210,
            true,
            QStringLiteral("Reset password")},
        {"first-run question: no cancel",
            "setup-first",
            QStringLiteral("Skip for now"),
            110,
            false,
            QStringLiteral("Set password")},
        {"recovery code: main button alone", "recovery-show", {}, 0, false, QStringLiteral("I have saved it")},
        {"remove: cancel and main", "remove", {}, 0, true, QStringLiteral("Remove it")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_kind(c.kind, {}, QStringLiteral("CODE"));
        const QRectF row = scene_rect(item("prompt_button_row"));
        const QRectF main = scene_rect(item("prompt_confirm_button"));
        EXPECT_EQ(main, QRectF(row.right() - 150, row.y(), 150, 34));
        EXPECT_EQ(text_of("prompt_confirm_button"), c.confirm);
        double right = main.left() - 10;
        QQuickItem* cancel = maybe_item("prompt_cancel_button");
        EXPECT_EQ(cancel != nullptr, c.cancel);
        if (cancel) {
            EXPECT_EQ(scene_rect(cancel), QRectF(right - 90, row.y(), 90, 34));
            EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));
            EXPECT_FALSE(cancel->property("primary").toBool());
            right -= 100;
        }
        QQuickItem* alternate = maybe_item("prompt_alternate_button");
        EXPECT_EQ(alternate != nullptr, !c.alternate.isEmpty());
        if (alternate) {
            EXPECT_EQ(scene_rect(alternate), QRectF(right - c.alternate_width, row.y(), c.alternate_width, 34));
            EXPECT_EQ(alternate->property("text").toString(), c.alternate);
            EXPECT_FALSE(alternate->property("primary").toBool());
        }
    }
}

TEST_F(PromptTest, AlternateWidthCountsUserPerceivedCharacters)
{
    struct Case {
        const char* name;
        QString caption;
        double width;
    } const cases[] = {
        {"12 characters", QStringLiteral("Skip for now"), 110},
        {"13 characters", QStringLiteral("Skip for now!"), 210},
        {"12 characters, one with a combining accent (13 code points)",
            QStringLiteral("Skip for nowe\u0301").remove(11, 1),
            110},
        {"a 12-character caption of emoji pairs", repeated(QStringLiteral("\U0001F44D\U0001F3FD"), 12), 110},
    };
    open_kind("login");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_dialog_extra_text(c.caption);
        QCoreApplication::processEvents();
        EXPECT_EQ(item("prompt_alternate_button")->width(), c.width);
    }
}

TEST_F(PromptTest, ButtonsRaiseTheirCallbacksAndBusyStopsAllButCancel)
{
    int confirmed = 0, alternated = 0, cancelled = 0;
    window->on_dialog_first_pressed([&] {
        ++confirmed;
    });
    window->on_dialog_second_pressed([&] {
        ++alternated;
    });
    window->on_dialog_closed([&] {
        ++cancelled;
    });
    open_kind("login");

    click("prompt_confirm_button");
    click("prompt_alternate_button");
    click("prompt_cancel_button");
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(alternated, 1);
    EXPECT_EQ(cancelled, 1);

    window->set_dialog_busy(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("prompt_confirm_button"), QStringLiteral("Please wait..."));
    EXPECT_FALSE(item("prompt_confirm_button")->isEnabled());
    EXPECT_FALSE(item("prompt_alternate_button")->isEnabled());
    EXPECT_TRUE(item("prompt_cancel_button")->isEnabled());
    click("prompt_confirm_button");
    click("prompt_alternate_button");
    click("prompt_cancel_button");
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(alternated, 1);
    EXPECT_EQ(cancelled, 2);

    window->set_dialog_busy(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("prompt_confirm_button"), QStringLiteral("Sign in"));
    click("prompt_confirm_button");
    EXPECT_EQ(confirmed, 2);
}

TEST_F(PromptTest, ClicksOutsideThePanelReachNothingBeneath)
{
    int refreshed = 0;
    window->on_refresh_requested([&] {
        ++refreshed;
    });
    open_kind("login");
    // The toolbar's Refresh lies outside the panel, under the backdrop.
    click("toolbar_Refresh");
    click("toolbar_About");
    EXPECT_EQ(refreshed, 0);
    EXPECT_FALSE(window->about_open());
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));

    window->set_dialog_mode(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(maybe_item("prompt_panel"), nullptr);
    click("toolbar_Refresh");
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PromptTest, ChangingTheKindKeepsTheDialogAndItsFirstRow)
{
    open_kind("login");
    QQuickItem* panel = item("prompt_panel");
    QQuickItem* first_row = item("prompt_entry1");
    open_kind("forgot");
    EXPECT_EQ(item("prompt_panel"), panel);
    EXPECT_EQ(item("prompt_entry1"), first_row);
    EXPECT_EQ(text_of("prompt_title"), QStringLiteral("Forgot the admin password?"));
    EXPECT_EQ(scene_rect(panel).height(), 420);
}

TEST_F(PromptTest, OutsideTextsStayPlainAndKeepTheirGeometry)
{
    const QString markup = QStringLiteral("<b>bold</b> &amp; <a href=\"x\">link</a> ");
    const QString long_text = repeated(markup, 10000 / markup.size() + 1).left(10000);
    Prompt p = prompt_of_kind(QStringLiteral("login"), long_text, long_text);
    p.title = long_text;
    p.label1 = long_text;
    p.alternate = long_text;
    p.confirm = long_text;
    open(p);
    window->set_dialog_error_text(long_text);
    QCoreApplication::processEvents();

    struct Case {
        const char* name;
        QQuickItem* text;
        int wrap;
    } const cases[] = {
        {"title", item("prompt_title"), 0},
        {"message", item("prompt_message"), 0},
        {"entry label", PromptTest::inside(item("prompt_entry1"), "entry_label"), 0},
        {"error line", item("prompt_error_line"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(c.text->property("textFormat").toInt(), 0); // Text.PlainText
        EXPECT_TRUE(c.text->property("text").toString().startsWith(markup.trimmed()));
        EXPECT_EQ(c.text->property("wrapMode").toInt(), c.wrap);
        EXPECT_EQ(c.text->property("elide").toInt(), 3); // Text.ElideNone
    }
    // The fixed cells keep their heights whatever the texts hold.
    EXPECT_EQ(scene_rect(item("prompt_panel")).height(), 226 + 58 + 8 + 36 + 8);
    EXPECT_EQ(scene_rect(item("prompt_error_line")).size(), QSizeF(496, 36));
    EXPECT_EQ(item("prompt_alternate_button")->width(), 210);
    EXPECT_EQ(scene_rect(item("prompt_confirm_button")).size(), QSizeF(150, 34));
    // The code stays one line in its field.
    QQuickItem* code = item("prompt_code_field");
    EXPECT_EQ(code->property("text").toString(), long_text);
    EXPECT_LT(code->property("contentHeight").toDouble(), 58);
    // The message is drawn as it stands: the long first line is not wrapped, the fixed text follows its break.
    EXPECT_EQ(item("prompt_message")->property("lineCount").toInt(), 2);
}

// Ten thousand characters typed or pasted go into the window's entry property unchanged.
TEST_F(PromptTest, LongEntryTextGoesThroughTheRowUnchanged)
{
    open_kind("login");
    const QString long_text = repeated(QStringLiteral("<i>x</i>"), 1250);
    QQuickItem* input = PromptTest::inside(item("prompt_entry1"), "entry_input");
    ASSERT_NE(input, nullptr);
    QMetaObject::invokeMethod(input, "insert", Q_ARG(int, 0), Q_ARG(QString, long_text));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->dialog_entry1(), long_text);
    EXPECT_EQ(scene_rect(input).size(), QSizeF(476, 34));
}

} // namespace
