#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/transfers/upload_parts.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_item_handlers.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/window/clipboard_layer.h"
#include "lib/window/job_runner.h"
#include "support/answering_smbclient.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"
#include "support/standins.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

const char* const open_first = "Open a shared folder first.";

void write_shared_file(const fs::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

std::string read_shared_file(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

/// A window with its item handlers over a session of its own, at a shared folder of this computer whose share
/// lies in a temporary folder.
class SharesItemOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        fs::create_directories(share_root() / "from");
        fs::create_directories(share_root() / "to");
        QString error;
        m_window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(m_window) << error.toStdString();
        m_session = std::make_shared<lib::SharesWindowSession>();
        lib::attach_app_state(*m_session, std::make_shared<lib::AppState>());
        m_session->window = m_window.get();
        m_session->live = true;
        lib::install_shares_item_handlers(*m_window, m_session);
        m_window->on_refresh([this] {
            ++m_refreshes;
        });
        lib::clipboard_empty();
    }

    void TearDown() override
    {
        lib::clipboard_empty();
    }

    [[nodiscard]] fs::path share_root() const
    {
        return m_root / "Docs";
    }

    /// Goes to a folder of the share (level 2), or to the computer (level 1), and lists `names` there.
    void go_to(const std::vector<std::string>& folders, const std::vector<std::string>& names, int level = 2)
    {
        core::BrowsePlace place;
        place.computer_label = "This PC";
        place.address = "127.0.0.1";
        place.share = level >= 2 ? "Docs" : "";
        place.share_path = share_root().string();
        place.folders = folders;
        place.computer_key = "this-pc";
        place.on_this_computer = true;
        place.level = level;
        m_session->browse.current = place;
        std::vector<lib::ShareItemRow> rows;
        for (const std::string& name : names) {
            const bool folder = fs::is_directory(current_folder() / name);
            rows.push_back({QString(), QString(), QString::fromStdString(name), folder, false, false});
        }
        m_window->set_items(std::move(rows));
    }

    [[nodiscard]] fs::path current_folder() const
    {
        fs::path path = share_root();
        for (const std::string& folder : m_session->browse.current.folders)
            path /= folder;
        return path;
    }

    /// Shows the folder "from" of the share Docs on this computer.
    void show_docs_from()
    {
        core::BrowsePlace shown;
        shown.computer_label = "This PC";
        shown.computer_key = "this";
        shown.share = "Docs";
        shown.share_path = share_root().string();
        shown.folders = {"from"};
        shown.on_this_computer = true;
        shown.level = 2;
        m_session->browse.current = shown;
        lib::show_shares_place(m_session);
    }

    /// Opens the share Dest of another computer, whose listing starts (and, with a stand-in smbclient that does
    /// not answer, goes on).
    void open_a_folder_of_another_computer()
    {
        core::BrowsePlace next;
        next.computer_label = "Office";
        next.computer_key = "127.0.0.9";
        next.address = "127.0.0.9";
        next.share = "Dest";
        next.level = 2;
        m_session->browse.current = next;
        lib::show_shares_place(m_session);
    }

    /// Chooses the rows of these names and no others.
    void choose(const std::set<std::string>& names)
    {
        std::vector<lib::ShareItemRow> rows = m_window->items()->rows();
        for (lib::ShareItemRow& row : rows)
            row.flag_three = names.contains(row.name_text.toStdString());
        m_window->set_items(std::move(rows));
    }

    [[nodiscard]] std::string status() const
    {
        return m_window->status_text().toStdString();
    }

    /// Waits until the status line leaves the texts of work in progress.
    bool wait_for_status(const std::string& expected)
    {
        return test::wait_until([&] {
            return status() == expected;
        });
    }

    QTemporaryDir m_dir;
    fs::path m_root;
    std::unique_ptr<lib::SharesWindow> m_window;
    std::shared_ptr<lib::SharesWindowSession> m_session;
    int m_refreshes = 0;
};

TEST_F(SharesItemOpsTest, GuardsAndTheSampleNetworkAnswerWithoutActing)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write_shared_file(share_root() / "from" / name, name);
    struct Case {
        const char* name;
        bool live;
        int level;
        std::set<std::string> chosen;
        bool busy;
        std::function<void(lib::SharesWindow&)> act;
        std::string status;
        std::string dialog_kind;
        std::string dialog_text;
    };
    const auto copy = [](lib::SharesWindow& w) {
        w.invoke_copy_selected();
    };
    const auto cut = [](lib::SharesWindow& w) {
        w.invoke_cut_selected();
    };
    const auto paste = [](lib::SharesWindow& w) {
        w.invoke_paste();
    };
    const auto ask_delete = [](lib::SharesWindow& w) {
        w.invoke_delete_selected();
    };
    const std::string three = "Delete these 3 items from Docs on This PC? This cannot be undone and there is no "
                              "wastebasket.";
    const Case cases[] = {
        {"copy of one item",
            false,
            2,
            {"a.txt"},
            false,
            copy,
            "Copied 1 item. Open the folder you want it in and press Paste.",
            "",
            ""},
        {"cut of three items",
            false,
            2,
            {"a.txt", "b.txt", "c.txt"},
            false,
            cut,
            "Cut 3 items. Open the folder you want them in and press Paste.",
            "",
            ""},
        {"copy outside a share", false, 1, {"a.txt"}, false, copy, open_first, "", ""},
        {"copy with nothing chosen says nothing", false, 2, {}, false, copy, "", "", ""},
        {"paste in the sample network",
            false,
            2,
            {},
            false,
            paste,
            "The sample network is for looking only, nothing is copied.",
            "",
            ""},
        {"paste at a computer", true, 1, {}, false, paste, open_first, "", ""},
        {"paste while busy",
            true,
            2,
            {},
            true,
            paste,
            "Please wait: the program is still busy. Paste again when this message says it is ready.",
            "",
            ""},
        {"delete question for one",
            false,
            2,
            {"a.txt"},
            false,
            ask_delete,
            "",
            "delete",
            "Delete \"a.txt\" from Docs on This PC? This cannot be undone and there is no wastebasket."},
        {"delete question for three", false, 2, {"a.txt", "b.txt", "c.txt"}, false, ask_delete, "", "delete", three},
        {"no delete question while busy", true, 2, {"a.txt"}, true, ask_delete, "", "", ""},
        {"delete in the sample network",
            false,
            2,
            {"a.txt"},
            false,
            [](lib::SharesWindow& w) {
                w.invoke_confirm_delete();
            },
            "The sample network is for looking only, nothing is deleted.",
            "",
            ""},
        {"new folder in the sample network",
            false,
            2,
            {},
            false,
            [](lib::SharesWindow& w) {
                w.invoke_make_folder(QStringLiteral("x"));
            },
            "The sample network is for looking only, nothing is made.",
            "",
            ""},
        {"new folder at a computer",
            true,
            1,
            {},
            false,
            [](lib::SharesWindow& w) {
                w.invoke_make_folder(QStringLiteral("x"));
            },
            open_first,
            "",
            ""},
        {"the product link in the sample network",
            false,
            2,
            {},
            false,
            [](lib::SharesWindow& w) {
                w.invoke_open_web_link(QStringLiteral("https://www.zorvik.net"));
            },
            "This would open https://www.zorvik.net",
            "",
            ""},
        {"any other link does nothing",
            false,
            2,
            {},
            false,
            [](lib::SharesWindow& w) {
                w.invoke_open_web_link(QStringLiteral("https://example.org"));
            },
            "",
            "",
            ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_session->live = c.live;
        go_to({"from"}, {"a.txt", "b.txt", "c.txt"}, c.level);
        choose(c.chosen);
        m_window->set_busy(c.busy);
        m_window->set_status_text(QString());
        m_window->set_dialog_kind(QString());
        m_window->set_dialog_text(QString());
        c.act(*m_window);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(m_window->dialog_kind().toStdString(), c.dialog_kind);
        EXPECT_EQ(m_window->dialog_text().toStdString(), c.dialog_text);
    }
    // Nothing in the sample network touched a file.
    EXPECT_EQ(names_in(share_root() / "from"), (std::set<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// The window copies and pastes through the system's clipboard, so its helper dialog's Install runs no package tool
// and asks for no password: it says that nothing is needed.
TEST_F(SharesItemOpsTest, HelperInstallAsksForNoPasswordAndInstallsNothing)
{
    m_window->set_busy(false);
    m_window->invoke_install_clipboard_helper();
    ASSERT_TRUE(test::drain_posted_events());
    EXPECT_EQ(status(),
        "Nothing needs installing: this window copies and pastes through your desktop's own clipboard.");
    EXPECT_FALSE(m_window->busy());
}

TEST_F(SharesItemOpsTest, PasteAsksAboutEachClashAndDoesWhatTheAnswersSay)
{
    struct Case {
        const char* name;
        /// Answers in order: decision, do the same for the rest.
        std::vector<std::pair<int, bool>> answers;
        int questions;
        std::string status;
        std::set<std::string> in_target;
        std::string a_text;
    };
    const Case cases[] = {
        {"keep both for the rest asks once",
            {{1, true}},
            1,
            "Pasted 2 items.",
            {"a.txt", "b.txt", "a (copy).txt", "b (copy).txt"},
            "old a"},
        {"one by one asks twice", {{0, false}, {2, false}}, 2, "Pasted 1 item.", {"a.txt", "b.txt"}, "new a"},
        {"cancel at the second question changes nothing",
            {{0, false}, {3, false}},
            2,
            "Paste cancelled. Nothing was changed.",
            {"a.txt", "b.txt"},
            "old a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_root() / "to");
        fs::create_directories(share_root() / "to");
        write_shared_file(share_root() / "from" / "a.txt", "new a");
        write_shared_file(share_root() / "from" / "b.txt", "new b");
        write_shared_file(share_root() / "to" / "a.txt", "old a");
        write_shared_file(share_root() / "to" / "b.txt", "old b");
        go_to({"from"}, {"a.txt", "b.txt"});
        choose({"a.txt", "b.txt"});
        m_window->invoke_copy_selected();
        EXPECT_TRUE(m_window->clipboard_has_items());
        EXPECT_EQ(status(),
            "Ready to paste. Copied 2 items. Paste them here, in another folder window, or on your desktop.");
        go_to({"to"}, {"a.txt", "b.txt"});
        m_window->invoke_paste();
        EXPECT_TRUE(m_window->busy());
        int asked = 0;
        for (const auto& [decision, rest] : c.answers) {
            ASSERT_TRUE(test::wait_until([&] {
                return m_window->dialog_kind() == QStringLiteral("clash");
            }));
            ++asked;
            EXPECT_FALSE(m_window->busy());
            const std::string name = asked == 1 ? "a.txt" : "b.txt";
            EXPECT_EQ(m_window->dialog_text().toStdString(),
                "This folder already has a file called \"" + name
                    + "\". Replace it with the one you are pasting, keep both, or skip this one?");
            EXPECT_EQ(m_window->clash_more_left(), asked == 1);
            // The dialog empties its kind before its answer arrives.
            m_window->set_dialog_kind(QString());
            m_window->invoke_answer_clash(decision, rest);
        }
        EXPECT_EQ(asked, c.questions);
        EXPECT_TRUE(wait_for_status(c.status)) << status();
        EXPECT_EQ(m_window->dialog_kind().toStdString(), "");
        EXPECT_EQ(names_in(share_root() / "to"), c.in_target);
        EXPECT_EQ(read_shared_file(share_root() / "to" / "a.txt"), c.a_text);
        // A second answer to a question already answered does nothing.
        m_window->invoke_answer_clash(1, true);
        EXPECT_EQ(status(), c.status);
    }
}

// More picked items than a read of the clipboard gives: the window's own Copy pastes every one of them; files
// another program put there past the read's limit are counted in the paste's result, never dropped silently.
TEST_F(SharesItemOpsTest, PastesEveryPickedItemPastTheClipboardsLimit)
{
    constexpr std::size_t picked = lib::clipboard_file_cap + 100;
    std::vector<std::string> names;
    std::vector<fs::path> paths;
    for (std::size_t i = 0; i < picked; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%06zu", i);
        names.emplace_back(name);
        paths.push_back(share_root() / "from" / name);
        write_shared_file(paths.back(), name);
    }
    struct Case {
        const char* name;
        bool own_copy;
        std::size_t pasted;
        std::string status;
    };
    const Case cases[] = {
        {"the window's own Copy", true, picked, "Pasted 600 items."},
        {"another program's files",
            false,
            lib::clipboard_file_cap,
            "Pasted 500 items. 100 more on the clipboard were not pasted: a paste takes at most 500 from another "
            "program."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_root() / "to");
        fs::create_directories(share_root() / "to");
        if (c.own_copy) {
            go_to({"from"}, names);
            choose(std::set<std::string>(names.begin(), names.end()));
            m_window->invoke_copy_selected();
            ASSERT_EQ(status(),
                "Ready to paste. Copied 600 items. Paste them here, in another folder window, or on your desktop.");
        } else {
            m_session->app->shares.shares_clipboard.reset();
            m_session->app->shares.clipboard_local_files.clear();
            ASSERT_EQ(lib::clipboard_put_files(paths, false), std::nullopt);
        }
        go_to({"to"}, {});
        m_window->invoke_paste();
        EXPECT_TRUE(test::wait_until(
            [&] {
                return status() == c.status;
            },
            test::hang_limit))
            << status();
        EXPECT_EQ(names_in(share_root() / "to").size(), c.pasted);
        EXPECT_TRUE(names_in(share_root() / "to").contains(names[c.pasted - 1]));
    }
}

TEST_F(SharesItemOpsTest, CutsPastesDeletesAndNewFoldersAgainstRealFolders)
{
    write_shared_file(share_root() / "from" / "a.txt", "a");
    fs::create_directories(share_root() / "from" / "album" / "inside");
    write_shared_file(share_root() / "from" / "album" / "song.mp3", "la");
    struct Case {
        const char* name;
        std::vector<std::string> from;
        std::set<std::string> chosen;
        bool cut;
        std::vector<std::string> to;
        std::string status;
    };
    const Case cases[] = {
        {"a cut pasted into its own folder",
            {"from"},
            {"a.txt"},
            true,
            {"from"},
            "Not done: Those items are already in this folder."},
        {"a folder cut into its own subfolder",
            {"from"},
            {"album"},
            true,
            {"from", "album", "inside"},
            "Not done: A folder cannot be moved into itself."},
        {"a cut moved elsewhere", {"from"}, {"a.txt"}, true, {"to"}, "Moved 1 item."},
        {"the used-up cut is not pasted again",
            {"from"},
            {},
            false,
            {"to"},
            "Not done: There is nothing to paste yet. Copy or cut files here, or in your file manager, first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go_to(c.from, {"a.txt", "album"});
        choose(c.chosen);
        if (c.cut)
            m_window->invoke_cut_selected();
        // Only the browser's own clipboard is pasted here.
        lib::clipboard_empty();
        go_to(c.to, {});
        m_window->invoke_paste();
        EXPECT_TRUE(wait_for_status(c.status)) << status();
        EXPECT_FALSE(m_window->busy());
    }
    EXPECT_EQ(names_in(share_root() / "from"), (std::set<std::string>{"album"}));
    EXPECT_EQ(names_in(share_root() / "from" / "album"), (std::set<std::string>{"inside", "song.mp3"}));
    EXPECT_EQ(names_in(share_root() / "to"), (std::set<std::string>{"a.txt"}));
    EXPECT_FALSE(m_window->can_paste());

    const int refreshes = m_refreshes;
    go_to({"to"}, {});
    m_window->invoke_make_folder(QStringLiteral("  x  "));
    EXPECT_TRUE(wait_for_status("Made the folder \"x\".")) << status();
    m_window->invoke_make_folder(QStringLiteral("x"));
    EXPECT_TRUE(wait_for_status("Not done: Something with that name is already there.")) << status();
    write_shared_file(share_root() / "to" / "b.txt", "b");
    write_shared_file(share_root() / "to" / "c.txt", "c");
    go_to({"to"}, {"a.txt", "b.txt", "c.txt", "x"});
    choose({"a.txt", "b.txt", "x"});
    m_window->invoke_confirm_delete();
    EXPECT_TRUE(wait_for_status("Deleted 3 items.")) << status();
    EXPECT_EQ(names_in(share_root() / "to"), (std::set<std::string>{"c.txt"}));
    EXPECT_EQ(m_refreshes, refreshes + 3);
}

// A Cut pasted moves once: the move empties the system clipboard, which offered the cut files, so a second paste,
// here or in a file manager, finds nothing to move.
TEST_F(SharesItemOpsTest, ACutPastedTwiceMovesOnce)
{
    write_shared_file(share_root() / "from" / "a.txt", "a");
    fs::create_directories(share_root() / "again");
    go_to({"from"}, {"a.txt"});
    choose({"a.txt"});
    m_window->invoke_cut_selected();
    ASSERT_EQ(lib::clipboard_get_files().files, std::vector<std::string>{(share_root() / "from" / "a.txt").string()});
    go_to({"to"}, {});
    m_window->invoke_paste();
    EXPECT_TRUE(wait_for_status("Moved 1 item.")) << status();
    EXPECT_TRUE(lib::clipboard_get_files().files.empty()) << "the moved files are no longer offered";

    go_to({"again"}, {});
    m_window->invoke_paste();
    EXPECT_TRUE(wait_for_status(
        "Not done: There is nothing to paste yet. Copy or cut files here, or in your file manager, first."))
        << status();
    EXPECT_EQ(names_in(share_root() / "to"), std::set<std::string>{"a.txt"});
    EXPECT_TRUE(names_in(share_root() / "again").empty());
    EXPECT_TRUE(names_in(share_root() / "from").empty());
}

TEST_F(SharesItemOpsTest, PasteCheckAlsoLooksAtTheDesktopClipboard)
{
    write_shared_file(share_root() / "from" / "a.txt", "a");
    write_shared_file(m_root / "desktop.txt", "d");
    struct Case {
        const char* name;
        bool own_files_kept;
        std::vector<fs::path> desktop_files;
        bool can_paste;
    };
    const Case cases[] = {
        {"the program's copy whose files are gone, files on the desktop clipboard",
            false,
            {m_root / "desktop.txt"},
            true},
        {"the program's copy whose files are gone, nothing on the desktop clipboard", false, {}, false},
        {"the program's copy whose files are there", true, {}, true},
        {"the program's copy whose files are gone, a gone file on the desktop clipboard",
            false,
            {m_root / "gone.txt"},
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_shared_file(share_root() / "from" / "a.txt", "a");
        go_to({"from"}, {"a.txt"});
        choose({"a.txt"});
        m_window->invoke_copy_selected();
        ASSERT_TRUE(m_session->app->shares.shares_clipboard.has_value());
        if (!c.own_files_kept)
            fs::remove(share_root() / "from" / "a.txt");
        lib::clipboard_empty();
        if (!c.desktop_files.empty()) {
            ASSERT_EQ(lib::clipboard_put_files(c.desktop_files, false), std::nullopt);
        }
        // Starts from the opposite answer, so a check that never answers is seen.
        m_window->set_can_paste(!c.can_paste);
        lib::check_can_paste(*m_window, m_session);
        EXPECT_TRUE(test::wait_until([&] {
            return m_window->can_paste() == c.can_paste;
        }));
    }
}

TEST_F(SharesItemOpsTest, OpensFilesAndOffersTheDesktopsPrograms)
{
    test::Standins standins;
    standins.add_program("zviewer");
    // The desktop's default program for the file's type leads the suggestions.
    standins.add_program("xdg-mime");
    test::StandinAnswer default_program;
    default_program.out = "zviewer.desktop\n";
    standins.set_answer("xdg-mime", default_program);
    const fs::path home = standins.folder() / "home";
    const fs::path applications = home / ".local" / "share" / "applications";
    fs::create_directories(applications);
    write_shared_file(applications / "zviewer.desktop",
        "[Desktop Entry]\nType=Application\nName=Z Viewer\nExec=zviewer %f\nMimeType=text/plain;\n");
    write_shared_file(applications / "aeditor.desktop",
        "[Desktop Entry]\nType=Application\nName=A Editor\nExec=aeditor %f\nMimeType=text/plain;\n");
    write_shared_file(applications / "zpaint.desktop",
        "[Desktop Entry]\nType=Application\nName=Z Paint\nExec=zpaint %f\nMimeType=image/png;\n");
    const test::ScopedEnv home_env("HOME", home.string());
    const test::ScopedEnv data_home("XDG_DATA_HOME", (home / ".local" / "share").string());
    // The system's programs stay out; its file kinds stay in.
    const fs::path data = standins.folder() / "data";
    fs::create_directories(data);
    fs::create_directory_symlink("/usr/share/mime", data / "mime");
    const test::ScopedEnv data_dirs("XDG_DATA_DIRS", data.string());
    write_shared_file(share_root() / "from" / "notes.txt", "hello");
    go_to({"from"}, {"notes.txt"});

    m_window->invoke_choose_program(0);
    ASSERT_TRUE(m_window->open_with_open());
    EXPECT_EQ(m_window->open_with_file().toStdString(), "notes.txt");
    std::vector<std::string> offered;
    for (const lib::TextRow& row : m_window->open_with_programs()->rows())
        offered.push_back(row.text.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Z Viewer", "A Editor", "Z Paint"}));
    EXPECT_EQ(m_window->open_with_suggested_count(), 2);
    ASSERT_EQ(standins.calls("xdg-mime").size(), 1U);
    EXPECT_EQ(standins.calls("xdg-mime")[0].arguments, (std::vector<std::string>{"query", "default", "text/plain"}));

    m_window->invoke_open_with_program(0);
    EXPECT_TRUE(wait_for_status("Opened notes.txt.")) << status();
    ASSERT_TRUE(standins.wait_for_finished_calls("zviewer", 1));
    EXPECT_EQ(standins.calls("zviewer").at(0).arguments,
        (std::vector<std::string>{(share_root() / "from" / "notes.txt").string()}));

    lib::open_shares_file(*m_window, m_session, 0);
    EXPECT_TRUE(wait_for_status("Opened notes.txt.")) << status();
    ASSERT_TRUE(standins.wait_for_finished_calls("xdg-open", 1));
    EXPECT_EQ(standins.calls("xdg-open").at(0).arguments,
        (std::vector<std::string>{(share_root() / "from" / "notes.txt").string()}));

    // A folder has no open-with, and the computer's list needs a chosen share for the file manager.
    fs::create_directories(share_root() / "from" / "folder");
    go_to({"from"}, {"folder"});
    m_window->set_open_with_open(false);
    m_window->invoke_choose_program(0);
    EXPECT_FALSE(m_window->open_with_open());
    go_to({}, {}, 1);
    m_window->invoke_open_in_file_manager();
    EXPECT_EQ(m_window->list_message().toStdString(), "Pick one of the shared folders first, then press Open.");
    go_to({"from"}, {});
    m_window->invoke_open_in_file_manager();
    ASSERT_TRUE(standins.wait_for_finished_calls("xdg-open", 2));
    EXPECT_EQ(standins.calls("xdg-open").at(1).arguments, (std::vector<std::string>{(share_root() / "from").string()}));
}

// While the folder just opened is being listed, the rows of the folder shown before stay on the window with their
// picks, and Copy takes the picked rows from that folder, where they are, not from the one still coming.
TEST_F(SharesItemOpsTest, CopyWhileTheNextFolderIsListedCopiesFromTheFolderShown)
{
    test::Standins standins;
    // The other computer's listing stops at the stand-in.
    standins.add_program("smbclient");
    standins.set_answer("smbclient", {"", "", 1});
    write_shared_file(share_root() / "from" / "plain.txt", "plain");
    show_docs_from();
    ASSERT_EQ(m_window->items()->rows().size(), 1u);
    choose({"plain.txt"});

    open_a_folder_of_another_computer();
    ASSERT_TRUE(m_window->busy());
    ASSERT_EQ(m_window->items()->rows().size(), 1u) << "the rows shown stay while the next folder is listed";

    m_window->invoke_copy_selected();
    const auto& clipboard = m_session->app->shares.shares_clipboard;
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(clipboard->source_place.folders, std::vector<std::string>{"from"});
    const auto* source = std::get_if<fs::path>(&clipboard->source);
    ASSERT_NE(source, nullptr) << status();
    EXPECT_EQ(*source, share_root() / "from");
    EXPECT_EQ(status().rfind("Getting 1 item from the other computer", 0), std::string::npos) << status();

    // The listing ends before the stand-in goes.
    EXPECT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
}

// Delete acts on the rows it was asked about: while the folder just opened is being listed, the picked rows of the
// folder shown before are deleted there, and nothing is sent to the folder still coming.
TEST_F(SharesItemOpsTest, DeleteWhileTheNextFolderIsListedDeletesInTheFolderShown)
{
    test::Standins standins;
    // The other computer's listing stops at the stand-in, and so would a delete sent there.
    standins.add_program("smbclient");
    standins.set_answer("smbclient", {"", "", 1});
    write_shared_file(share_root() / "from" / "plain.txt", "plain");
    write_shared_file(share_root() / "from" / "kept.txt", "kept");
    show_docs_from();
    ASSERT_EQ(m_window->items()->rows().size(), 2u);
    choose({"plain.txt"});
    m_window->invoke_delete_selected();
    EXPECT_EQ(m_window->dialog_kind().toStdString(), "delete");
    EXPECT_EQ(m_window->dialog_text().toStdString(),
        "Delete \"plain.txt\" from Docs on This PC? This cannot be undone and there is no wastebasket.");

    open_a_folder_of_another_computer();
    ASSERT_TRUE(m_window->busy());
    const std::size_t calls_before = standins.calls("smbclient").size();

    m_window->invoke_confirm_delete();
    EXPECT_TRUE(wait_for_status("Deleted 1 item.")) << status();
    EXPECT_EQ(names_in(share_root() / "from"), std::set<std::string>{"kept.txt"});
    EXPECT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
    // One reading of the calls: a call's arguments must outlive the loop over them.
    const std::vector<test::StandinCall> calls = standins.calls("smbclient");
    for (std::size_t i = calls_before; i < calls.size(); ++i) {
        for (const std::string& argument : calls[i].arguments)
            EXPECT_EQ(argument.find("del "), std::string::npos) << argument;
    }
}

// An upload's part that the other computer did not let go of when the upload ended goes once that computer answers
// again: the window's next listing of its folder removes it, and the listing never shows it.
TEST_F(SharesItemOpsTest, AListingRemovesAPartKeptAfterAFailedRemoval)
{
    const test::AnsweringSmbclient smbclient(m_root / "smbclient");
    write_shared_file(smbclient.server() / "notes.txt", "notes");
    const std::string part = core::upload_part_name();
    write_shared_file(smbclient.server() / part, "half");
    // The server holds the part when the upload ends, so the program keeps it for later.
    smbclient.refuse_removals(true);
    const core::RemoteFolder dest{"127.0.0.9", "Dest", {}, std::nullopt};
    ASSERT_FALSE(core::remove_part(*core::make_remote_file_ops(core::JobControl{}), dest, part, false));
    ASSERT_TRUE(fs::exists(smbclient.server() / part));

    smbclient.refuse_removals(false);
    open_a_folder_of_another_computer();
    ASSERT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
    std::vector<std::string> shown;
    for (const lib::ShareItemRow& row : m_window->items()->rows())
        shown.push_back(row.name_text.toStdString());
    EXPECT_EQ(shown, std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(test::wait_until([&] {
        return !fs::exists(smbclient.server() / part);
    })) << "the kept part goes";
    EXPECT_TRUE(fs::exists(smbclient.server() / "notes.txt"));
}

// A part that an earlier run of the program left when it ended without its exit (killed, the computer switched off)
// was never recorded by this run, yet the window's listing of its folder removes it, by the run's process id in its
// name, which is gone. The part of a run still going, and one of this run that no transfer recorded (a transfer may
// still be writing it), stay; the listing shows none of them.
TEST_F(SharesItemOpsTest, AListingRemovesThePartOfAnEndedRunItNeverRecorded)
{
    const test::AnsweringSmbclient smbclient(m_root / "smbclient");
    write_shared_file(smbclient.server() / "notes.txt", "notes");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const auto part_of_run = [](long process_id) {
        return core::own_run_part_prefix() + std::to_string(process_id) + "-0123456789abcdef.part";
    };
    struct Case {
        const char* name;
        std::string part;
        bool removed;
    };
    const Case cases[] = {
        {"the part of a run that ended", part_of_run(ended), true},
        {"the part of a run still going", part_of_run(::getppid()), false},
        {"this run's part that no transfer recorded", core::upload_part_name(), false},
    };
    for (const Case& c : cases)
        write_shared_file(smbclient.server() / c.part, "half");
    const core::RemoteFolder dest{"127.0.0.9", "Dest", {}, std::nullopt};
    ASSERT_TRUE(core::LeftParts::shared().in(dest).empty()) << "this run recorded no part there";
    lib::JobRunner jobs;
    lib::install_job_runner(jobs);

    open_a_folder_of_another_computer();
    ASSERT_TRUE(test::wait_until([&] {
        return !m_window->busy();
    }));
    std::vector<std::string> shown;
    for (const lib::ShareItemRow& row : m_window->items()->rows())
        shown.push_back(row.name_text.toStdString());
    EXPECT_EQ(shown, std::vector<std::string>{"notes.txt"});
    // The removal comes after the rows, on the listing's job.
    EXPECT_TRUE(test::wait_until([&] {
        return jobs.active_count() == 0;
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(smbclient.server() / c.part), !c.removed);
    }
    EXPECT_TRUE(fs::exists(smbclient.server() / "notes.txt"));
}

} // namespace
