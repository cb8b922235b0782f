#include "lib/install/install_flow.h"
#include "lib/install/install_window.h"
#include "support/event_wait.h"
#include "support/qml_harness.h"
#include "support/scoped_env.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace
{

class InstallWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        window = lib::InstallWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        window->show();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const
    {
        return test::QmlHarness::find_item(window->window()->contentItem(), name);
    }

    [[nodiscard]] QString text_of(const QString& name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    [[nodiscard]] QColor colour_of(QQuickItem* item, const char* property = "color") const
    {
        return item ? item->property(property).value<QColor>() : QColor();
    }

    [[nodiscard]] QQuickItem* in_card(const QString& card, const QString& part) const
    {
        QQuickItem* found = find(card);
        return found ? test::QmlHarness::find_item(found, part) : nullptr;
    }

    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<lib::InstallWindow> window;
};

TEST_F(InstallWindowTest, FrameAndTheThreeSteps)
{
    QQuickWindow* frame = window->window();
    EXPECT_EQ(frame->title(), QStringLiteral("Install Zorvik Network Manager"));
    EXPECT_EQ(frame->size(), QSize(540, 470));
    EXPECT_EQ(frame->minimumSize(), QSize(540, 470));
    EXPECT_EQ(frame->maximumSize(), QSize(540, 470)) << "it cannot be resized";
    const QQuickItem* header = find(QStringLiteral("install_header"));
    ASSERT_TRUE(header);
    EXPECT_EQ(QRectF(header->x(), header->y(), header->width(), header->height()), QRectF(0, 0, 540, 64));
    QQuickItem* title = find(QStringLiteral("install_header_title"));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Install Zorvik Network Manager"));
    EXPECT_EQ(colour_of(title), QColor(Qt::white));
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 19);

    window->set_version(QStringLiteral("1.0.3.52"));
    window->set_everyone_folder(QStringLiteral("C:\\Program Files\\Zorvik Network Manager"));
    struct Case {
        const char* name;
        int step;
        int selected_kind;
        bool failed;
        std::vector<std::pair<const char*, const char*>> texts;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"choosing",
            0,
            0,
            false,
            {{"install_question", "Who is this for?"},
                {"install_note",
                    "Your own settings and saved sign-ins are kept when you update or remove the program. Version "
                    "1.0.3.52."},
                {"install_button", ""}},
            {"installing_text", "result_title"}},
        {"installing just for me", 1, 0, false, {{"installing_text", "Installing..."}}, {"install_question"}},
        {"installing for everyone",
            1,
            1,
            false,
            {{"installing_text", "Installing...\nWindows may ask for permission. Please answer it."}},
            {}},
        {"failed", 2, 0, true, {{"result_title", "The install did not finish"}}, {"installing_text"}},
        {"done", 2, 0, false, {{"result_title", "Done"}}, {}},
        {"no such step: header alone", 3, 0, false, {}, {"install_question", "installing_text", "result_title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_selected_kind(c.selected_kind);
        window->set_failed(c.failed);
        window->set_step(c.step);
        QCoreApplication::processEvents();
        // A step that goes is deleted later; let that happen before looking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& [name, text] : c.texts) {
            ASSERT_TRUE(find(QString::fromUtf8(name))) << name;
            if (*text) {
                EXPECT_EQ(text_of(QString::fromUtf8(name)), QString::fromUtf8(text));
            }
        }
        for (const char* name : c.absent)
            EXPECT_FALSE(find(QString::fromUtf8(name))) << name;
        if (c.step == 2 && c.failed) {
            EXPECT_EQ(colour_of(find(QStringLiteral("result_title"))), QColor(0xa3, 0x15, 0x15));
        }
    }
    window->set_step(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(in_card(QStringLiteral("everyone_card"), QStringLiteral("card_description"))->property("text").toString(),
        QStringLiteral("Installs in C:\\Program Files\\Zorvik Network Manager and puts the icons on every person's "
                       "Desktop and Start menu. Windows will ask for permission once, because this changes things "
                       "for every account."));
    window->set_installed_note(QStringLiteral("already installed"));
    EXPECT_EQ(text_of(QStringLiteral("install_note")), QStringLiteral("already installed"));
    EXPECT_EQ(colour_of(find(QStringLiteral("install_note"))), QColor(0x7a, 0x4b, 0x00));
    const QQuickItem* install = find(QStringLiteral("install_button"));
    EXPECT_EQ(QRectF(install->x(), install->y(), install->width(), install->height()), QRectF(400, 350, 120, 34))
        << "in the step area: 22 above the window's bottom edge";
}

TEST_F(InstallWindowTest, CardsFollowTheInstalledKindAndTheButtonsRaiseTheCallbacks)
{
    std::vector<int> installs;
    int closes = 0;
    window->on_install([&](int kind) {
        installs.push_back(kind);
    });
    window->on_close_requested([&] {
        ++closes;
    });
    struct Case {
        const char* name;
        int installed_kind;
        int selected_kind;
        const char* clicked_card;
        int selected_after;
        bool me_enabled;
        bool everyone_enabled;
    };
    const Case cases[] = {
        {"nothing installed: the choice moves", -1, 0, "everyone_card", 1, true, true},
        {"installed for me: the everyone card ignores clicks", 0, 0, "everyone_card", 0, true, false},
        {"installed for everyone: just for me ignores clicks", 1, 1, "just_for_me_card", 1, false, true},
        {"a grey card keeps the mark the application set", 0, 1, "everyone_card", 1, true, false},
        {"an unknown kind marks neither card", -1, 5, nullptr, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installs.clear();
        window->set_installed_kind(c.installed_kind);
        window->set_selected_kind(c.selected_kind);
        QCoreApplication::processEvents();
        if (c.clicked_card)
            click(find(QString::fromLatin1(c.clicked_card)));
        EXPECT_EQ(window->selected_kind(), c.selected_after);
        EXPECT_EQ(find(QStringLiteral("just_for_me_card"))->isEnabled(), c.me_enabled);
        EXPECT_EQ(find(QStringLiteral("everyone_card"))->isEnabled(), c.everyone_enabled);
        const bool me_marked = in_card(QStringLiteral("just_for_me_card"), QStringLiteral("card_dot_place"))
                                   ->property("item")
                                   .value<QObject*>()
            != nullptr;
        EXPECT_EQ(me_marked, c.selected_after == 0);
        const QQuickItem* everyone_box = in_card(QStringLiteral("everyone_card"), QStringLiteral("card_box"));
        EXPECT_EQ(everyone_box->property("border").value<QObject*>()->property("width").toInt(),
            c.selected_after == 1 ? 2 : 1);
        click(find(QStringLiteral("install_button")));
        EXPECT_EQ(installs, std::vector<int>{c.selected_after}) << "Install passes selected_kind as it stands";
    }
    click(find(QStringLiteral("install_cancel_button")));
    EXPECT_EQ(closes, 1);
    window->set_step(2);
    QCoreApplication::processEvents();
    click(find(QStringLiteral("result_close_button")));
    EXPECT_EQ(closes, 2);
}

TEST_F(InstallWindowTest, OneInstallRunsOnAWorkerAndItsOutcomeFillsTheResultStep)
{
    struct Case {
        const char* name;
        const char* note;
        core::InstallOutcome outcome;
        int runs;
    };
    const Case cases[] = {
        {"a failed install", "", {true, "Windows did not say where programs go."}, 1},
        {"a finished install", "", {false, "Zorvik Network Manager is installed in /x."}, 1},
        {"both installed: nothing starts",
            "Zorvik Network Manager is installed both just for you and for everyone. Remove one of them first "
            "(Settings > Apps), so there is only one copy.",
            {},
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_step(0);
        window->set_installed_note(QString::fromUtf8(c.note));
        window->set_result_text(QString());
        std::atomic<int> runs = 0;
        std::atomic<bool> asked_everyone = false;
        {
            lib::InstallJob job([&](bool everyone) {
                ++runs;
                asked_everyone = everyone;
                return c.outcome;
            });
            job.wire(*window);
            window->invoke_install(1);
            window->invoke_install(1);
            if (c.runs > 0) {
                ASSERT_TRUE(test::wait_until([&] {
                    return window->step() == 2;
                }));
            }
        }
        // The job has ended with its scope, so an install it started has run and posted its outcome.
        QCoreApplication::processEvents();
        EXPECT_EQ(runs.load(), c.runs) << "a second Install while one runs starts nothing";
        EXPECT_EQ(asked_everyone.load(), c.runs > 0);
        EXPECT_EQ(window->step(), c.runs > 0 ? 2 : 0);
        EXPECT_EQ(window->result_text().toStdString(), c.outcome.message);
        if (c.runs > 0) {
            EXPECT_EQ(window->selected_kind(), 1);
            EXPECT_EQ(window->failed(), c.outcome.failed);
            EXPECT_EQ(text_of(QStringLiteral("result_message")).toStdString(), c.outcome.message);
        }
    }
}

TEST(InstallWindowRun, ClosingAtAnyStepEndsTheModeWithZero)
{
    test::ScopedEnv no_local("LOCALAPPDATA", std::nullopt);
    test::ScopedEnv no_programs("ProgramFiles", std::nullopt);
    for (const int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        int found = 0;
        QTimer::singleShot(0, [step, &found] {
            for (QWindow* shown : QGuiApplication::topLevelWindows()) {
                if (shown->title() != QStringLiteral("Install Zorvik Network Manager") || !shown->isVisible())
                    continue;
                ++found;
                shown->setProperty("step", step);
                if (step == 0)
                    QMetaObject::invokeMethod(shown, "close_requested");
                else
                    shown->close();
            }
        });
        QString error;
        EXPECT_EQ(lib::install_window_run(&error), 0) << error.toStdString();
        EXPECT_EQ(found, 1) << "the install window was shown and closed by the test";
    }
}

} // namespace
