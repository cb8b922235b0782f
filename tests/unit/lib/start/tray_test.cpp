#include "lib/app/application.h"
#include "lib/start/tray.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace
{

struct MenuItem {
    std::string id;
    std::string text;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

std::vector<MenuItem> items_of(const QMenu& menu)
{
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            items.push_back({"-", "", false, false, false});
            continue;
        }
        items.push_back({action->objectName().toStdString(),
            action->text().toStdString(),
            action->isEnabled(),
            action->isCheckable(),
            action->isChecked()});
    }
    return items;
}

TEST(TrayMenu, ItemsIdsAndCheckMarks)
{
    struct Case {
        const char* name;
        lib::TrayMenuState state;
        std::vector<std::string> texts;
        bool login_checked;
        bool sounds_checked;
    };
    const std::vector<Case> cases{
        {"fresh state: not connected, no alert, no Link line",
            {},
            {"Not connected to a network",
                "",
                "Open Zorvik Network Manager",
                "Open Zorvik Shares",
                "",
                "Start at login",
                "Alert sounds",
                "Quit"},
            false,
            true},
        {"alert with text and one linked computer",
            {"[Firewall] blocked", 1, 1, 1, true, true, false},
            {"1 device online, 1 alert",
                "[Firewall] blocked",
                "Linked with 1 other computer",
                "",
                "Open Zorvik Network Manager",
                "Open Zorvik Shares",
                "",
                "Start at login",
                "Alert sounds",
                "Quit"},
            true,
            false},
        {"alerts without text give no alert item; two linked computers",
            {"", 5, 3, 2, true, false, false},
            {"5 devices online, 3 alerts",
                "Linked with 2 other computers",
                "",
                "Open Zorvik Network Manager",
                "Open Zorvik Shares",
                "",
                "Start at login",
                "Alert sounds",
                "Quit"},
            false,
            false},
        {"connected without alerts",
            {"ignored", 0, 0, 0, true, false, true},
            {"0 devices online, nothing needs attention",
                "",
                "Open Zorvik Network Manager",
                "Open Zorvik Shares",
                "",
                "Start at login",
                "Alert sounds",
                "Quit"},
            false,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = lib::build_tray_menu(c.state, nullptr);
        const std::vector<MenuItem> items = items_of(*menu);
        std::vector<std::string> texts;
        for (const MenuItem& item : items)
            texts.push_back(item.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_FALSE(items.front().enabled) << "the status line is not a command";
        for (const MenuItem& item : items) {
            if (item.id == "qzx-login") {
                EXPECT_TRUE(item.checkable);
                EXPECT_EQ(item.checked, c.login_checked);
            } else if (item.id == "qzx-sounds") {
                EXPECT_TRUE(item.checkable);
                EXPECT_EQ(item.checked, c.sounds_checked);
            } else {
                EXPECT_FALSE(item.checkable) << item.text;
            }
            if (item.text == "Open Zorvik Network Manager") {
                EXPECT_EQ(item.id, "qzx-open");
            }
            if (item.text == "Open Zorvik Shares") {
                EXPECT_EQ(item.id, "qzx-shares");
            }
            if (item.text == "Quit") {
                EXPECT_EQ(item.id, "qzx-quit");
            }
            if (item.text.rfind("Linked with", 0) == 0) {
                EXPECT_TRUE(item.id.empty());
                EXPECT_FALSE(item.enabled);
            }
        }
    }
}

TEST(TrayMenu, ChosenItemRunsItsAction)
{
    struct Case {
        const char* id;
        int shows;
        int shares;
        int quits;
    };
    const Case cases[] = {
        {"qzx-open", 1, 0, 0},
        {"qzx-alert", 1, 0, 0},
        {"qzx-shares", 0, 1, 0},
        {"qzx-quit", 0, 0, 1},
        {"qzx-unknown", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int shows = 0;
        int shares = 0;
        int quits = 0;
        auto actions = std::make_shared<const lib::TrayActions>(lib::TrayActions{[&] {
                                                                                     ++shows;
                                                                                 },
            [&] {
                ++shares;
            },
            [&] {
                ++quits;
            }});
        lib::TrayMenuState state;
        state.alert_count = 1;
        state.alert_text = "alert";
        const auto menu = lib::build_tray_menu(state, actions);
        QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(c.id));
        if (chosen && *c.id)
            chosen->trigger();
        else
            lib::on_tray_menu_event(*actions, c.id);
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(quits, c.quits);
    }
}

TEST(TrayIcon, WithoutTrayHostNoIconAndTheWindowIsShown)
{
    int shows = 0;
    lib::TrayActions actions{[&] {
                                 ++shows;
                             },
        {},
        {}};
    const lib::TrayState tray = lib::create_tray_icon(std::move(actions), true, [] {
        return false;
    });
    EXPECT_EQ(tray.icon, nullptr);
    EXPECT_FALSE(tray.tray_made->load());
    EXPECT_EQ(shows, 1) << "a background start without a tray must still show the window";
    lib::TrayState copy;
    lib::refresh_tray(copy); // no icon: nothing happens
}

TEST(TrayIcon, WindowAndCloseRules)
{
    struct Case {
        const char* name;
        bool tray_made;
        bool background;
        bool shown;
        bool close_quits;
    };
    const Case cases[] = {
        {"tray, normal start", true, false, true, false},
        {"tray, background start stays hidden", true, true, false, false},
        {"no tray, background start is shown anyway", false, true, true, true},
        {"no tray, normal start", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::show_window_at_start(c.tray_made, c.background), c.shown);
        EXPECT_EQ(lib::close_ends_program(c.tray_made), c.close_quits);
    }
}

} // namespace
