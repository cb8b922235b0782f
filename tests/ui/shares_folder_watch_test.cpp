#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "support/event_wait.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The auto-refresh of a Zorvik Shares window showing a folder of this computer reads the folder again only once the
// file system told a change in it, and shows that change at its next tick; a folder whose file system tells nothing
// is read at every tick. The tests run the auto-refresh's ticks themselves, with its timer stopped.

namespace
{

namespace fs = std::filesystem;

/// A window set up on one place and shown, its first listing done.
struct WatchedWindow {
    std::shared_ptr<lib::AppState> app;
    std::unique_ptr<lib::SharesWindow> window;
    std::shared_ptr<lib::SharesWindowSession> session;

    WatchedWindow() = default;
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;
    WatchedWindow(WatchedWindow&&) = default;
    WatchedWindow& operator=(WatchedWindow&&) = default;
    ~WatchedWindow()
    {
        if (session)
            session->timers.clear();
    }

    /// Each row as "name detail", in the window's order.
    [[nodiscard]] std::vector<std::string> shown() const
    {
        std::vector<std::string> rows;
        for (const lib::ShareItemRow& row : window->items()->rows())
            rows.push_back((row.name_text + QLatin1Char(' ') + row.detail_text).toStdString());
        return rows;
    }

    /// One tick of the auto-refresh, after the events that wait have run.
    void tick() const
    {
        ASSERT_TRUE(test::drain_posted_events());
        lib::auto_refresh_tick(session);
    }
};

core::BrowsePlace folder_place(const fs::path& folder)
{
    core::BrowsePlace place;
    place.level = 2;
    place.computer_key = "this";
    place.computer_label = "This PC";
    place.share = "Docs";
    place.share_path = folder.string();
    place.on_this_computer = true;
    return place;
}

class SharesFolderWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
    }

    /// A window on `place`, shown and listed, the auto-refresh's timer stopped.
    static WatchedWindow open(const core::BrowsePlace& place)
    {
        WatchedWindow opened;
        QString error;
        opened.window = lib::SharesWindow::create(&error);
        EXPECT_TRUE(opened.window) << error.toStdString();
        if (!opened.window)
            return opened;
        opened.app = std::make_shared<lib::AppState>();
        opened.session = lib::set_up_shares_window(*opened.window, opened.app, place, true);
        opened.session->timers.front()->stop();
        opened.window->show();
        EXPECT_TRUE(test::wait_until([&] {
            return !opened.window->busy();
        }));
        EXPECT_TRUE(opened.window->list_message().isEmpty()) << opened.window->list_message().toStdString();
        return opened;
    }

    /// A folder holding a.txt (1 byte), b.txt (2 bytes) and the folder "Sub" with c.txt.
    [[nodiscard]] fs::path make_folder(const std::string& name) const
    {
        const fs::path folder = m_root / name;
        fs::create_directories(folder / "Sub");
        std::ofstream(folder / "a.txt") << "a";
        std::ofstream(folder / "b.txt") << "bb";
        std::ofstream(folder / "Sub" / "c.txt") << "c";
        return folder;
    }

    QTemporaryDir m_dir;
    fs::path m_root;
};

/// The row of `name` opened as a double-click opens it.
void open_row(const WatchedWindow& opened, const QString& name)
{
    const auto& rows = opened.window->items()->rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const lib::ShareItemRow& r) {
        return r.name_text == name;
    });
    ASSERT_NE(row, rows.end());
    opened.window->invoke_open_item(static_cast<int>(row - rows.begin()));
    ASSERT_TRUE(test::wait_until([&] {
        return !opened.window->busy();
    }));
}

// Rows taken off the window stay off while nothing changes in the folder: the ticks do not read it. So for the folder
// the window opened on, for one opened from it (the notices follow the folder shown), and once a change told and
// shown has been read.
TEST_F(SharesFolderWatchTest, TicksLeaveAnUnchangedFolderUnread)
{
    struct Case {
        const char* name;
        std::function<void(WatchedWindow&, const fs::path&)> before;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {"the folder opened", {}, {"Sub Folder", "a.txt 1 bytes", "b.txt 2 bytes"}},
        {"a folder opened from it",
            [](WatchedWindow& opened, const fs::path&) {
                open_row(opened, QStringLiteral("Sub"));
            },
            {"c.txt 1 bytes"}},
        {"after a change was shown",
            [](WatchedWindow& opened, const fs::path& folder) {
                std::ofstream(folder / "new.txt") << "new";
                EXPECT_TRUE(test::wait_until([&] {
                    opened.tick();
                    return opened.shown().size() == 4;
                }));
            },
            {"Sub Folder", "a.txt 1 bytes", "b.txt 2 bytes", "new.txt 3 bytes"}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = make_folder("case" + std::to_string(++made));
        WatchedWindow opened = open(folder_place(folder));
        ASSERT_TRUE(opened.window);
        if (c.before)
            c.before(opened, folder);
        ASSERT_EQ(opened.shown(), c.rows);
        ASSERT_TRUE(opened.session->folder_watch) << "no notices for a folder in " << m_root;

        opened.window->set_items({});
        for (int tick = 0; tick < 3; ++tick)
            opened.tick();
        EXPECT_TRUE(opened.shown().empty()) << "an unchanged folder was read again";
    }
}

// A name added, removed or renamed in the folder shown, or a file written there, shows after the next tick; so in a
// folder opened from the first one too, whose notices replace the first one's.
TEST_F(SharesFolderWatchTest, ChangesShowAfterTheNextTick)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::vector<std::string> rows;
        bool opens_sub = false;
    };
    const std::vector<Case> cases{
        {"file added",
            [](const fs::path& folder) {
                std::ofstream(folder / "added.txt") << "added";
            },
            {"Sub Folder", "a.txt 1 bytes", "added.txt 5 bytes", "b.txt 2 bytes"}},
        {"file removed",
            [](const fs::path& folder) {
                fs::remove(folder / "a.txt");
            },
            {"Sub Folder", "b.txt 2 bytes"}},
        {"file renamed",
            [](const fs::path& folder) {
                fs::rename(folder / "b.txt", folder / "renamed.txt");
            },
            {"Sub Folder", "a.txt 1 bytes", "renamed.txt 2 bytes"}},
        {"folder renamed",
            [](const fs::path& folder) {
                fs::rename(folder / "Sub", folder / "Moved");
            },
            {"Moved Folder", "a.txt 1 bytes", "b.txt 2 bytes"}},
        {"file written",
            [](const fs::path& folder) {
                std::ofstream(folder / "a.txt", std::ios::app) << "more";
            },
            {"Sub Folder", "a.txt 5 bytes", "b.txt 2 bytes"}},
        {"file added in a folder opened from it",
            [](const fs::path& folder) {
                std::ofstream(folder / "Sub" / "added.txt") << "added";
            },
            {"added.txt 5 bytes", "c.txt 1 bytes"},
            true},
        {"folder shown replaced",
            [](const fs::path& folder) {
                fs::rename(folder, fs::path(folder).concat(".old"));
                fs::create_directories(folder);
                std::ofstream(folder / "new.txt") << "new";
            },
            {"new.txt 3 bytes"}},
        {"folder above the one shown replaced",
            [](const fs::path& folder) {
                fs::rename(folder, fs::path(folder).concat(".old"));
                fs::create_directories(folder / "Sub");
                std::ofstream(folder / "Sub" / "new.txt") << "new";
            },
            {"new.txt 3 bytes"},
            true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = make_folder("case" + std::to_string(++made));
        WatchedWindow opened = open(folder_place(folder));
        ASSERT_TRUE(opened.window);
        ASSERT_EQ(opened.shown(), (std::vector<std::string>{"Sub Folder", "a.txt 1 bytes", "b.txt 2 bytes"}));
        if (c.opens_sub) {
            open_row(opened, QStringLiteral("Sub"));
            ASSERT_EQ(opened.shown(), std::vector<std::string>{"c.txt 1 bytes"});
        }
        opened.tick();

        c.change(folder);
        EXPECT_TRUE(test::wait_until([&] {
            opened.tick();
            return opened.shown() == c.rows;
        })) << "shown: "
            << testing::PrintToString(opened.shown());
    }
}

// A hidden window (a closed folder window is only hidden) lets its watch go, and shows what changed meanwhile at its
// first tick once shown again.
TEST_F(SharesFolderWatchTest, HiddenWindowLetsItsWatchGo)
{
    const fs::path folder = make_folder("hidden");
    WatchedWindow opened = open(folder_place(folder));
    ASSERT_TRUE(opened.window);
    ASSERT_TRUE(opened.session->folder_watch);
    opened.window->hide();
    opened.tick();
    EXPECT_FALSE(opened.session->folder_watch);

    std::ofstream(folder / "added.txt") << "added";
    opened.window->show();
    opened.tick();
    EXPECT_EQ(opened.shown(),
        (std::vector<std::string>{"Sub Folder", "a.txt 1 bytes", "added.txt 5 bytes", "b.txt 2 bytes"}));
    EXPECT_TRUE(opened.session->folder_watch);
}

// Folders whose file system tells no changes (this computer's own lists of processes and devices) are read at every
// tick, as are folders where no watch could be set.
TEST_F(SharesFolderWatchTest, FolderWithoutNoticesIsReadAtEachTick)
{
    struct Case {
        const char* name;
        fs::path folder;
    };
    const std::vector<Case> cases{
        {"proc", "/proc"},
        {"sysfs", "/sys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedWindow opened = open(folder_place(c.folder));
        ASSERT_TRUE(opened.window);
        ASSERT_FALSE(opened.shown().empty());
        EXPECT_FALSE(opened.session->folder_watch);
        for (int tick = 0; tick < 2; ++tick) {
            opened.window->set_items({});
            opened.tick();
            EXPECT_FALSE(opened.shown().empty()) << "not read at tick " << tick;
        }
    }
}

} // namespace
