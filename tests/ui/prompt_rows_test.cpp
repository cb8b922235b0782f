#include "core/admin/password_rules.h"
#include "core/looks/themed_colour.h"
#include "prompt_fixture.h"
#include "support/accessible_tree.h"
#include "support/wait_limits.h"

#include <QAccessible>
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

constexpr int password_echo = 2; // TextInput.Password
constexpr int normal_echo = 0; // TextInput.Normal

/// The verdicts the application gives, so the lines show the real sentences.
void install_real_verdicts(lib::MainWindow& window)
{
    window.on_password_hint([](const QString& password, int minimum) {
        return QString::fromStdString(
            core::password_strength_hint(password.toStdString(), static_cast<std::size_t>(std::max(0, minimum))));
    });
}

class PromptRowsTest : public PromptTest
{
protected:
    [[nodiscard]] QQuickItem* entry_input(const char* row) const
    {
        return inside(maybe_item(row), "entry_input");
    }

    [[nodiscard]] QQuickItem* verdict(const char* line) const
    {
        return inside(maybe_item(line), "feedback_text");
    }

    /// Types ASCII text into the window's focused item, one key at a time.
    void type_text(const QString& text) const
    {
        for (const QChar c : text)
            QTest::keyClick(window->window(), c.toLatin1());
    }

    /// Shows the window so it takes keyboard input, as the user sees it.
    void show_and_focus()
    {
        window->show();
        window->window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window(), test::hang_limit_ms));
    }
};

TEST_F(PromptRowsTest, EntryRowsOfEachKind)
{
    struct Case {
        const char* kind;
        QString labels[3]; // empty: no row
        int echo[3];
    } const cases[] = {
        {"login", {QStringLiteral("Admin password"), {}, {}}, {password_echo, 0, 0}},
        {"change",
            {QStringLiteral("Current password"),
                QStringLiteral("New password"),
                QStringLiteral("Type the new one again")},
            {password_echo, password_echo, password_echo}},
        {"forgot",
            {QStringLiteral("Recovery code"), QStringLiteral("New admin password"), QStringLiteral("Type it again")},
            {normal_echo, password_echo, password_echo}},
        {"link-set",
            {QStringLiteral("Link password"), QStringLiteral("Type it again"), {}},
            {password_echo, password_echo, 0}},
        {"recovery-show", {{}, {}, {}}, {0, 0, 0}},
    };
    const char* const rows[] = {"prompt_entry1", "prompt_entry2", "prompt_entry3"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        open_kind(c.kind, {}, QStringLiteral("CODE"));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(rows[k]);
            QQuickItem* row = maybe_item(rows[k]);
            EXPECT_EQ(row != nullptr, !c.labels[k].isEmpty());
            if (!row)
                continue;
            EXPECT_EQ(inside(row, "entry_label")->property("text").toString(), c.labels[k]);
            EXPECT_EQ(entry_input(rows[k])->property("echoMode").toInt(), c.echo[k]);
            // Only the first row takes the focus when it is made.
            EXPECT_EQ(entry_input(rows[k])->hasFocus(), k == 0);
        }
    }
}

TEST_F(PromptRowsTest, EntryRowGeometryAndLooks)
{
    open_kind("login");
    const core::LookValues plain{};
    const QRectF row = scene_rect(item("prompt_entry1"));
    QQuickItem* first = item("prompt_entry1");
    EXPECT_EQ(scene_rect(inside(first, "entry_label")).topLeft(), row.topLeft());
    EXPECT_EQ(scene_rect(inside(first, "entry_box")), QRectF(row.x(), row.y() + 20, 496, 34));
    EXPECT_EQ(scene_rect(entry_input("prompt_entry1")), QRectF(row.x() + 10, row.y() + 20, 476, 34));
    EXPECT_EQ(hex(inside(first, "entry_label")->property("color").value<QColor>()),
        hex_of(core::themed_text_colour(plain, 140, 0.506f, 0.302f, 1)));
    QQuickItem* box = inside(first, "entry_box");
    EXPECT_EQ(hex(box->property("color").value<QColor>()), QStringLiteral("#ffffffff"));
    EXPECT_EQ(hex(box->property("border").value<QObject*>()->property("color").value<QColor>()),
        hex_of(core::themed_background_colour(plain, 140.9f, 0.274f, 0.659f, 1)));
    EXPECT_EQ(hex(entry_input("prompt_entry1")->property("color").value<QColor>()), QStringLiteral("#ff10264d"));
    EXPECT_EQ(entry_input("prompt_entry1")->property("font").value<QFont>().pixelSize(), 14);
}

TEST_F(PromptRowsTest, TypingFillsTheWindowPropertyAndEnterConfirms)
{
    int confirmed = 0;
    window->on_dialog_first_pressed([&] {
        ++confirmed;
    });
    open_kind("login");
    show_and_focus();

    // Enter in an empty row still confirms: the handler answers it.
    QTest::keyClick(window->window(), Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);

    type_text(QStringLiteral("s3cret<b>"));
    EXPECT_EQ(window->dialog_entry1(), QStringLiteral("s3cret<b>"));
    // Masked: the row draws mask characters only.
    EXPECT_NE(entry_input("prompt_entry1")->property("displayText").toString(), QStringLiteral("s3cret<b>"));
    QTest::keyClick(window->window(), Qt::Key_Enter);
    EXPECT_EQ(confirmed, 2);

    // A wrong password: the handler empties the entry, the row follows at once and keeps the focus.
    window->set_dialog_entry1(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(entry_input("prompt_entry1")->property("text").toString(), QString());
    EXPECT_TRUE(entry_input("prompt_entry1")->hasActiveFocus());
    type_text(QStringLiteral("again"));
    EXPECT_EQ(window->dialog_entry1(), QStringLiteral("again"));
}

TEST_F(PromptRowsTest, AnAccessibilityToolSettingAValueStaysLinkedBothWays)
{
    struct Case {
        const char* kind;
        const char* row;
        int entry;
    } const cases[] = {
        {"login", "prompt_entry1", 1},
        {"forgot", "prompt_entry1", 1},
        {"change", "prompt_entry2", 2},
        {"change", "prompt_entry3", 3},
    };
    const auto entry = [&](int k) {
        return k == 1 ? window->dialog_entry1() : k == 2 ? window->dialog_entry2() : window->dialog_entry3();
    };
    const auto set_entry = [&](int k, const QString& value) {
        if (k == 1)
            window->set_dialog_entry1(value);
        else if (k == 2)
            window->set_dialog_entry2(value);
        else
            window->set_dialog_entry3(value);
        QCoreApplication::processEvents();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.row);
        open_kind(c.kind);
        QQuickItem* input = entry_input(c.row);
        ASSERT_NE(input, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);

        accessible->setText(QAccessible::Value, QStringLiteral("set by a tool"));
        QCoreApplication::processEvents();
        EXPECT_EQ(entry(c.entry), QStringLiteral("set by a tool"));

        // The application's later writes still replace the shown text.
        set_entry(c.entry, QString());
        EXPECT_EQ(input->property("text").toString(), QString());
        set_entry(c.entry, QStringLiteral("from the program"));
        EXPECT_EQ(input->property("text").toString(), QStringLiteral("from the program"));

        accessible->setText(QAccessible::Value, QStringLiteral("set again"));
        QCoreApplication::processEvents();
        EXPECT_EQ(entry(c.entry), QStringLiteral("set again"));

        window->set_dialog_mode(QString());
        set_entry(c.entry, QString());
    }
}

TEST_F(PromptRowsTest, SwitchingToForgotUnmasksTheSameFirstRow)
{
    open_kind("login");
    QQuickItem* input = entry_input("prompt_entry1");
    open_kind("forgot");
    EXPECT_EQ(entry_input("prompt_entry1"), input);
    EXPECT_EQ(input->property("echoMode").toInt(), normal_echo);
    EXPECT_EQ(entry_input("prompt_entry2")->property("echoMode").toInt(), password_echo);
}

TEST_F(PromptRowsTest, ANewPromptMakesNewEmptyRowsWithTheFocus)
{
    open_kind("login");
    window->set_dialog_entry1(QStringLiteral("typed"));
    QCoreApplication::processEvents();
    window->set_dialog_mode(QString());
    window->set_dialog_entry1(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(maybe_item("prompt_entry1"), nullptr);
    open_kind("change");
    EXPECT_EQ(entry_input("prompt_entry1")->property("text").toString(), QString());
    EXPECT_TRUE(entry_input("prompt_entry1")->hasFocus());
    EXPECT_FALSE(entry_input("prompt_entry2")->hasFocus());
}

TEST_F(PromptRowsTest, FeedbackLinesAndWhereTheVerdictShows)
{
    install_real_verdicts(*window);
    struct Case {
        const char* name;
        const char* kind;
        QString entries[3];
        bool line[3];
        QString verdict[3]; // null: no verdict text in that line
    } const cases[] = {
        {"setup: verdict under the first entry",
            "setup",
            {QStringLiteral("abc"), QStringLiteral("abc"), {}},
            {true, false, false},
            {QStringLiteral("3 characters. At least 6 are needed."), {}, {}}},
        {"change: blank gap under entry 1, verdict under entry 2",
            "change",
            {QStringLiteral("old one"), QStringLiteral("qwerty"), QStringLiteral("x")},
            {true, true, false},
            {{}, QStringLiteral("Too easy to guess. Choose something else."), {}}},
        {"forgot: the recovery code is never rated",
            "forgot",
            {QStringLiteral("ABCDE-FGHJK"), QStringLiteral("Tree house 42 blue"), {}},
            {true, true, false},
            {{}, QStringLiteral("Strong: 18 characters."), {}}},
        {"link-set: minimum 8",
            "link-set",
            {QStringLiteral("garden1"), {}, {}},
            {true, false, false},
            {QStringLiteral("7 characters. At least 8 are needed."), {}, {}}},
        {"share-pass: an empty entry gives a blank line",
            "share-pass",
            {{}, {}, {}},
            {true, false, false},
            {QStringLiteral(""), {}, {}}},
        {"sign-in: no line at all", "login", {QStringLiteral("abc"), {}, {}}, {false, false, false}, {{}, {}, {}}},
    };
    const char* const lines[] = {"prompt_feedback1", "prompt_feedback2", "prompt_feedback3"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_kind(c.kind);
        window->set_dialog_entry1(c.entries[0]);
        window->set_dialog_entry2(c.entries[1]);
        window->set_dialog_entry3(c.entries[2]);
        QCoreApplication::processEvents();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(lines[k]);
            QQuickItem* line = maybe_item(lines[k]);
            EXPECT_EQ(line != nullptr, c.line[k]);
            QQuickItem* text = verdict(lines[k]);
            EXPECT_EQ(text != nullptr, !c.verdict[k].isNull());
            if (text) {
                EXPECT_EQ(text->property("text").toString(), c.verdict[k]);
            }
        }
    }
}

TEST_F(PromptRowsTest, VerdictFollowsTypingTheMinimumAndTheHandler)
{
    open_kind("setup");
    window->set_dialog_entry1(QStringLiteral("pinetree"));
    QCoreApplication::processEvents();
    // No handler yet: the line is there, blank.
    EXPECT_EQ(verdict("prompt_feedback1")->property("text").toString(), QString());
    install_real_verdicts(*window);
    QCoreApplication::processEvents();
    EXPECT_EQ(verdict("prompt_feedback1")->property("text").toString(),
        QStringLiteral("OK: 8 characters. Longer is safer: three or four words in a row is easy to remember."));

    window->set_dialog_entry1(QStringLiteral("pine7ree"));
    window->set_dialog_min_length(9);
    QCoreApplication::processEvents();
    EXPECT_EQ(verdict("prompt_feedback1")->property("text").toString(),
        QStringLiteral("8 characters. At least 9 are needed."));
    window->set_dialog_min_length(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(verdict("prompt_feedback1")->property("text").toString(),
        QStringLiteral("OK: 8 characters. Longer is safer: three or four words in a row is easy to remember."));

    window->on_password_hint([](const QString& password, int) {
        return QStringLiteral("Good: %1 characters. A few more would make it stronger.").arg(password.size());
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(verdict("prompt_feedback1")->property("text").toString(),
        QStringLiteral("Good: 8 characters. A few more would make it stronger."));
}

TEST_F(PromptRowsTest, VerdictTakesItsNaturalSizeCentredOnTheLine)
{
    install_real_verdicts(*window);
    open_kind("setup");
    const core::LookValues plain{};
    struct Case {
        const char* name;
        QString password;
    } const cases[] = {
        {"short verdict", QStringLiteral("abc")},
        {"the long OK verdict", QStringLiteral("pinetree")},
        {"markup in the password stays out of the verdict's format", QStringLiteral("<b>x</b>&amp;<i>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_dialog_entry1(c.password);
        QCoreApplication::processEvents();
        QQuickItem* text = verdict("prompt_feedback1");
        const QRectF line = scene_rect(item("prompt_feedback1"));
        const QRectF r = scene_rect(text);
        EXPECT_EQ(line.size(), QSizeF(496, 16));
        EXPECT_DOUBLE_EQ(r.width(), text->implicitWidth());
        EXPECT_DOUBLE_EQ(r.x() - line.x(), (496 - r.width()) * 0.5);
        EXPECT_DOUBLE_EQ(r.y() - line.y(), (16 - r.height()) * 0.5);
        EXPECT_EQ(text->property("textFormat").toInt(), 0);
        EXPECT_EQ(text->property("wrapMode").toInt(), 0);
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 12);
        EXPECT_EQ(hex(text->property("color").value<QColor>()),
            hex_of(core::themed_text_colour(plain, 142.2f, 0.30f, 0.353f, 1)));
    }
}

TEST_F(PromptRowsTest, CodeFontSizeCountsUserPerceivedCharacters)
{
    struct Case {
        const char* name;
        QString code;
        int size;
    } const cases[] = {
        {"26 characters", QString(26, QLatin1Char('A')), 19},
        {"27 characters", QString(27, QLatin1Char('A')), 14},
        {"26 characters, one with a combining accent", QString(25, QLatin1Char('A')) + QStringLiteral("e\u0301"), 19},
        {"a recovery code", QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"), 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_kind("link-show", {}, c.code);
        QQuickItem* field = item("prompt_code_field");
        EXPECT_EQ(field->property("font").value<QFont>().pixelSize(), c.size);
        EXPECT_EQ(field->property("text").toString(), c.code);
    }
}

TEST_F(PromptRowsTest, CodeRowGeometryAndReadOnlyField)
{
    open_kind("recovery-show", QStringLiteral("The old recovery code no longer works."), QStringLiteral("ABCDE-FGHJK"));
    const QRectF row = scene_rect(item("prompt_code_row"));
    EXPECT_EQ(row.size(), QSizeF(496, 58));
    EXPECT_EQ(scene_rect(item("prompt_code_field")), QRectF(row.x() + 14, row.y(), 372, 58));
    EXPECT_EQ(scene_rect(item("prompt_copy_button")), QRectF(row.x() + 396, row.y() + 12, 88, 34));
    QQuickItem* field = item("prompt_code_field");
    EXPECT_TRUE(field->property("readOnly").toBool());
    EXPECT_EQ(hex(field->property("color").value<QColor>()), QStringLiteral("#ffe8b931"));
    EXPECT_EQ(field->property("font").value<QFont>().weight(), 700);
    EXPECT_EQ(hex(colour_of("prompt_code_row")),
        hex_of(core::themed_background_colour(core::LookValues{}, 144, 0.82f, 0.239f, 1)));

    show_and_focus();
    field->forceActiveFocus();
    type_text(QStringLiteral("xyz"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ABCDE-FGHJK"));
    EXPECT_EQ(window->dialog_shown_value(), QStringLiteral("ABCDE-FGHJK"));
}

TEST_F(PromptRowsTest, CopyPutsExactlyTheCodeOnTheClipboardUntilTheNextPrompt)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    open_kind("recovery-show", {}, QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"));
    EXPECT_EQ(text_of("prompt_copy_button"), QStringLiteral("Copy"));
    click("prompt_copy_button");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV"));
    EXPECT_TRUE(window->dialog_copied());
    EXPECT_EQ(text_of("prompt_copy_button"), QStringLiteral("Copied"));
    click("prompt_copy_button");
    EXPECT_EQ(text_of("prompt_copy_button"), QStringLiteral("Copied"));

    open_kind("link-show", {}, QStringLiteral("garden-bench"));
    EXPECT_EQ(text_of("prompt_copy_button"), QStringLiteral("Copy"));
    click("prompt_copy_button");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("garden-bench"));
}

TEST_F(PromptRowsTest, ErrorLineComesAndGoesAndTheColumnClosesUp)
{
    open_kind("login");
    const double without = scene_rect(item("prompt_panel")).height();
    window->set_dialog_error_text(QStringLiteral("That password is not right."));
    QCoreApplication::processEvents();
    EXPECT_EQ(scene_rect(item("prompt_panel")).height(), without + 44);
    QQuickItem* error = item("prompt_error_line");
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("That password is not right."));
    EXPECT_EQ(hex(error->property("color").value<QColor>()), QStringLiteral("#ffb02a2a"));
    EXPECT_EQ(error->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(error->property("font").value<QFont>().weight(), 700);
    // Directly above the button row.
    EXPECT_EQ(scene_rect(error).bottom() + 8, scene_rect(item("prompt_button_row")).top());

    window->set_dialog_error_text(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(maybe_item("prompt_error_line"), nullptr);
    EXPECT_EQ(scene_rect(item("prompt_panel")).height(), without);

    window->set_dialog_error_text(QStringLiteral("Too many wrong tries. Wait 5 seconds and try again."));
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("prompt_error_line"), QStringLiteral("Too many wrong tries. Wait 5 seconds and try again."));
}

} // namespace

TEST_F(PromptRowsTest, MaskedEntriesKeepTheirTextFromAccessibilityTools)
{
    open_kind("login");
    window->set_dialog_entry1(QStringLiteral("hunter22"));
    QCoreApplication::processEvents();

    // Everything such a tool can reach of the window: the entry is there, the password nowhere.
    const test::AccessibleReach reach = test::reach_of_accessibility_tools(window->window(), QStringLiteral("hunter"));
    EXPECT_TRUE(reach.nodes_showing_secret.isEmpty()) << reach.nodes_showing_secret.join(u", ").toStdString();
    EXPECT_EQ(reach.password_entries, 1);

    // A tool can still type into the masked entry, and the box it types into keeps nothing.
    QQuickItem* box = inside(maybe_item("prompt_entry1"), "entry_box");
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    accessible->setText(QAccessible::Value, QStringLiteral("typed by a tool"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->dialog_entry1(), QStringLiteral("typed by a tool"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QString());
}
