#include "admin_fixture.h"
#include "lib/app/state_parts.h"
#include "troubleshooting_page_fixture.h"

#include <QFont>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ui_test::themed_fill;
using ui_test::themed_text;

/// One admin button as the page should show it: request word, label, content place, width and look.
struct AdminButton {
    const char* kind;
    const char* label;
    double x;
    double y;
    double width;
    bool primary;
};

const AdminButton set_button{"setup", "Set an admin password", 0, 90, 220, true};
const AdminButton sign_in_button{"signin", "Sign in", 0, 90, 120, true};
const AdminButton forgot_button{"forgot", "Forgot it?", 130, 90, 130, false};
const AdminButton lock_button{"lock", "Lock now", 0, 90, 120, true};
const AdminButton change_button{"change", "Change password", 0, 132, 170, false};
const AdminButton recovery_button{"recovery", "New recovery code", 180, 132, 190, false};
const AdminButton remove_button{"remove", "Remove password", 380, 132, 170, false};
const AdminButton all_buttons[] =
    {set_button, sign_in_button, forgot_button, lock_button, change_button, recovery_button, remove_button};

QString button_name(const char* kind)
{
    return QStringLiteral("admin_button_") + QString::fromLatin1(kind);
}

/// The page alone, as the task frame makes it, 1,000 wide and as high as asked.
class AdminPageTest : public ui_test::TroubleshootingPageTest
{
protected:
    void load_page(int height = 800, QVariantMap inputs = {})
    {
        inputs.insert(QStringLiteral("page_width"), 1000);
        inputs.insert(QStringLiteral("page_height"), height);
        load("settings/AdminPasswordsPage.qml", inputs);
    }

    void click_item(QQuickItem* target) const
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(harness.window(),
            Qt::LeftButton,
            Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
    }

    [[nodiscard]] QQuickItem* content() const
    {
        QQuickItem* area = item("admin_scroll_area");
        return area ? area->property("contentItem").value<QQuickItem*>() : nullptr;
    }
};

TEST_F(AdminPageTest, AdminButtonsFollowTheStateAndEachSendsItsWord)
{
    struct Case {
        const char* name;
        int state;
        std::vector<AdminButton> shown;
    };
    const Case cases[] = {
        {"no password: only setting one", 0, {set_button}},
        {"viewing only", 1, {sign_in_button, forgot_button, change_button, recovery_button, remove_button}},
        {"signed in", 2, {lock_button, change_button, recovery_button, remove_button}},
        {"an unknown state shows only the second row", 5, {change_button, recovery_button, remove_button}},
    };
    load_page();
    QSignalSpy requests(harness.root(), SIGNAL(admin_action(QString)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("admin_state", c.state);
        requests.clear();
        for (const AdminButton& button : all_buttons) {
            SCOPED_TRACE(button.kind);
            const bool expected = std::any_of(c.shown.begin(), c.shown.end(), [&](const AdminButton& b) {
                return std::string(b.kind) == button.kind;
            });
            QQuickItem* found = find(button_name(button.kind));
            ASSERT_EQ(found != nullptr, expected);
            if (!found)
                continue;
            EXPECT_EQ(found->property("text").toString(), QString::fromLatin1(button.label));
            EXPECT_EQ(rect_in(found, content()), QRectF(button.x, button.y, button.width, 34));
            EXPECT_EQ(found->property("primary").toBool(), button.primary);
            EXPECT_TRUE(found->isEnabled());
            click_item(found);
            ASSERT_FALSE(requests.isEmpty());
            EXPECT_EQ(requests.takeLast()[0].toString(), QString::fromLatin1(button.kind));
        }
        EXPECT_TRUE(requests.isEmpty()) << "one word per click";
    }
}

TEST_F(AdminPageTest, LinkButtonsFollowWhetherALinkPasswordIsSet)
{
    struct Case {
        const char* name;
        bool set;
        const char* first_label;
        std::vector<QString> words; // sent by "set", "Show it", "Remove it" in turn
    };
    const Case cases[] = {
        {"no link password: showing and removing send nothing",
            false,
            "Set a link password",
            {QStringLiteral("link-set")}},
        {"a link password: all three send",
            true,
            "Change the link password",
            {QStringLiteral("link-set"), QStringLiteral("link-show"), QStringLiteral("link-remove")}},
    };
    load_page();
    QSignalSpy requests(harness.root(), SIGNAL(admin_action(QString)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("link_password_set", c.set);
        requests.clear();
        EXPECT_EQ(text_of("link_set_button"), QString::fromLatin1(c.first_label));
        EXPECT_TRUE(item("link_set_button")->property("primary").toBool());
        for (const char* name : {"link_show_button", "link_remove_button"}) {
            EXPECT_EQ(item(name)->isEnabled(), c.set) << name;
            EXPECT_FALSE(item(name)->property("primary").toBool()) << name;
        }
        EXPECT_EQ(rect_in(item("link_set_button"), content()), QRectF(0, 290, 250, 34));
        EXPECT_EQ(rect_in(item("link_show_button"), content()), QRectF(260, 290, 120, 34));
        EXPECT_EQ(rect_in(item("link_remove_button"), content()), QRectF(390, 290, 120, 34));
        for (const char* name : {"link_set_button", "link_show_button", "link_remove_button"})
            click_item(item(name));
        std::vector<QString> sent;
        for (const auto& request : requests)
            sent.push_back(request[0].toString());
        EXPECT_EQ(sent, c.words);
    }
}

TEST_F(AdminPageTest, TextsShowTheStateSentencesAndTheSixLinesUnchanged)
{
    const QString admin_text =
        QStringLiteral("Set. You are viewing only: you can look around and run the checks.\nSign in to change things.");
    const QString link_text = QStringLiteral("Not set. <b>No</b> computer can join until you set one.");
    load_page(800,
        {{QStringLiteral("admin_state_text"), admin_text}, {QStringLiteral("link_password_text"), link_text}});
    struct Case {
        const char* name;
        QString text;
        double y;
        double height; // 0: as high as the text
        int size;
        QColor colour;
    };
    const QColor title = themed_text(137, 0.88f, 0.361f);
    const QColor status = themed_text(140, 0.506f, 0.302f);
    const QColor body = themed_text(142.2f, 0.3f, 0.353f);
    const Case cases[] = {
        {"admin_title", QStringLiteral("Admin password"), 14, 0, 14, title},
        {"admin_state_line", admin_text, 40, 40, 13, status},
        {"link_title", QStringLiteral("Link password"), 214, 0, 14, title},
        {"link_state_line", link_text, 240, 40, 13, status},
        {"who_title", QStringLiteral("Who can do what"), 374, 0, 14, title},
        {"who_line_0",
            QStringLiteral("Anyone can look around, run the checks and the speed test, and use Zorvik Shares."),
            400,
            18,
            12,
            body},
        {"who_line_1",
            QStringLiteral("Changing devices, sharing, the firewall, Wi-Fi, trust and linked computers needs the admin "
                           "password"),
            419,
            18,
            12,
            body},
        {"who_line_2",
            QStringLiteral("once one is set. Signing in lasts 15 minutes after you last did something, or press Lock "
                           "now."),
            438,
            18,
            12,
            body},
        {"who_line_3",
            QStringLiteral("The link password lets a new computer join. The person joining does not need admin rights "
                           "on"),
            457,
            18,
            12,
            body},
        {"who_line_4",
            QStringLiteral("their own computer, but approving a new computer into a Link needs an admin on this one."),
            476,
            18,
            12,
            body},
        {"who_line_5",
            QStringLiteral("Both passwords stay on this computer and are never sent over the network."),
            495,
            18,
            12,
            body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* text = item(c.name);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), c.text);
        EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText) << "outside text is never markup";
        const QRectF place = rect_in(text, content());
        EXPECT_EQ(place.topLeft(), QPointF(0, c.y));
        if (c.height > 0) {
            EXPECT_EQ(place.height(), c.height);
        }
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), c.size);
        EXPECT_EQ(text->property("color").value<QColor>(), c.colour);
        EXPECT_EQ(text->property("wrapMode").toInt(), 0) << "lines are broken only where given";
    }
    // The cards scroll with the content and keep their heights in every state.
    const QRectF cards[] = {{24, 100, 936, 176}, {24, 300, 936, 136}, {24, 460, 936, 170}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "admin_card_" + std::to_string(i);
        SCOPED_TRACE(name);
        QQuickItem* card = item(name.c_str());
        EXPECT_EQ(page_rect(card), cards[i]);
        EXPECT_EQ(card->property("color").value<QColor>(), themed_fill(138.5f, 0.053f, 0.953f));
    }
}

TEST_F(AdminPageTest, ScrollStripNumbersAndPointer)
{
    struct Case {
        const char* name;
        int height;
        bool shown;
        double thumb_length;
        double thumb_at_bottom;
    };
    const Case cases[] = {
        {"a frame of 674 needs no strip", 674, false, 0, 0},
        {"a frame of 673 does", 673, true, 557.0 * 557 / 560, 557 - 557.0 * 557 / 560},
        {"a frame of 300", 300, true, 184.0 * 184 / 560, 184 - 184.0 * 184 / 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_page(c.height);
        QQuickItem* strip = item("admin_scroll_bar");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->isVisible(), c.shown);
        EXPECT_EQ(page_rect(strip), QRectF(964, 100, 11, c.height - 116));
        if (!c.shown)
            continue;
        QQuickItem* thumb = part(strip, "scroll_handle");
        QQuickItem* area = item("admin_scroll_area");
        EXPECT_NEAR(thumb->height(), c.thumb_length, 0.01);
        area->setProperty("contentY", 560 - (c.height - 116));
        settle();
        EXPECT_NEAR(thumb->y(), c.thumb_at_bottom, 0.01);
    }
    // At 300: pressing the track above the thumb puts its middle under the pointer; dragging past the end stops.
    QQuickItem* strip = item("admin_scroll_bar");
    QQuickItem* area = item("admin_scroll_area");
    QQuickItem* thumb = part(strip, "scroll_handle");
    const double length = 184.0 * 184 / 560;
    const QPoint press = strip->mapToScene(QPointF(5, 80)).toPoint();
    QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_NEAR(thumb->y() + length / 2, 80, 0.01);
    EXPECT_NEAR(area->property("contentY").toDouble(), (80 - length / 2) / (184 - length) * 376, 0.01);
    QTest::mouseMove(harness.window(), strip->mapToScene(QPointF(5, 400)).toPoint());
    EXPECT_NEAR(area->property("contentY").toDouble(), 376, 0.01);
    QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, strip->mapToScene(QPointF(5, 400)).toPoint());
}

/// The whole window with the admin handlers, the Admin & Passwords page open, and a clock the test moves.
class AdminPageFlow : public ui_test::AdminTest
{
protected:
    void SetUp() override
    {
        ui_test::AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        app->admin.clock = [now = m_now] {
            return *now;
        };
        resize(1000, 800);
        QMetaObject::invokeMethod(window->window(),
            "open_task_page_by_title",
            Q_ARG(QVariant, QVariant(QStringLiteral("Admin & Passwords"))));
        QCoreApplication::processEvents();
    }

    void pass(std::chrono::seconds time)
    {
        *m_now += time;
    }

    void click_button(const char* kind)
    {
        QQuickItem* found = ui_test::find_item(window->window()->contentItem(), button_name(kind));
        ASSERT_NE(found, nullptr) << kind;
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(window->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }

    [[nodiscard]] bool shows(const char* kind) const
    {
        return ui_test::find_item(window->window()->contentItem(), button_name(kind)) != nullptr;
    }

private:
    std::shared_ptr<std::chrono::steady_clock::time_point> m_now =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
};

TEST_F(AdminPageFlow, SigningInThenLettingTheSignInRunOutTurnsTheButtonsBack)
{
    set_password();
    lib::show_password_states(*window, *app);
    ASSERT_TRUE(shows("signin"));

    click_button("signin");
    EXPECT_EQ(window->dialog_mode(), QStringLiteral("login"));
    submit(QString::fromLatin1(password));
    EXPECT_TRUE(shows("lock")) << "signed in";
    EXPECT_FALSE(shows("signin"));
    EXPECT_EQ(text_of("admin_state_line"), window->admin_state_text());

    QTimer* tick = nullptr;
    for (const auto& timer : app->timers)
        if (timer->objectName() == QLatin1String("admin_status_timer"))
            tick = timer.get();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->interval(), 5000) << "the page follows within one refresh";
    pass(std::chrono::seconds(899));
    tick->setInterval(20); // the same body, sooner
    ui_test::settle(60);
    EXPECT_TRUE(shows("lock")) << "a second is left";

    pass(std::chrono::seconds(1));
    EXPECT_TRUE(ui_test::wait_until([&] {
        return shows("signin");
    }));
    EXPECT_TRUE(shows("forgot"));
    EXPECT_FALSE(shows("lock"));
    EXPECT_EQ(text_of("admin_state_line"),
        QStringLiteral(
            "Set. You are viewing only: you can look around and run the checks.\nSign in to change things."));
}

} // namespace
