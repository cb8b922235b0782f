#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/move_finish.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_item_handlers.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/shares_window/shares_window_setup.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/scoped_env.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using test::SambaBench;

constexpr const char* clipboard_inner_marker = "ZORVIK_SHARES_CLIPBOARD_INNER";
constexpr const char* clipboard_inner_filter = "SharesClipboardBenchInside.*";

bool on_path(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(SharesClipboardBench, PastesAndCutsAgainstSambaAndAnotherProgram)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    for (const char* tool : {"Xvfb", "xclip"}) {
        if (!on_path(tool))
            SKIP_OR_FAIL_BENCH() << tool << " is missing";
    }
    // A private X server of its own, so the clipboard is shared with other programs there and nowhere else.
    const test::InnerRun run = test::run_self_in_samba_namespace(clipboard_inner_marker,
        clipboard_inner_filter,
        {std::chrono::minutes(4), true});
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, clipboard_inner_filter)) << run.output;
}

/// A live window over the bench's Public share, with its item handlers.
class SharesClipboardBenchInside : public test::SambaBenchSuite<SharesClipboardBenchInside>
{
public:
    static constexpr const char* bench_marker = clipboard_inner_marker;
    static constexpr const char* local_prefix = "zorvik-clipboard-local-";

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        m_window = lib::SharesWindow::create(&error);
        ASSERT_TRUE(m_window) << error.toStdString();
        m_session = std::make_shared<lib::SharesWindowSession>();
        lib::attach_app_state(*m_session, std::make_shared<lib::AppState>());
        m_session->window = m_window.get();
        m_session->live = true;
        lib::install_shares_item_handlers(*m_window, m_session);
    }
    void TearDown() override
    {
        m_window.reset();
        SambaBenchSuite::TearDown();
        empty_public();
    }

    static void write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    /// Puts a file on Public as the guest would, so the guest may also remove it.
    void put_on_public(const std::vector<std::string>& folders, const std::string& name, const std::string& text)
    {
        write(m_local / "upload", text);
        const auto put =
            m_ops->put(m_local / "upload", {SambaBench::address, "Public", folders, std::nullopt}, name, {});
        ASSERT_TRUE(put.ok()) << put.error;
    }

    [[nodiscard]] std::vector<std::string> public_names(const std::vector<std::string>& folders) const
    {
        std::vector<std::string> names;
        const auto listed = m_ops->list({SambaBench::address, "Public", folders, std::nullopt});
        if (listed.ok()) {
            for (const core::FolderItem& item : *listed.value)
                names.push_back(item.name);
        }
        return names;
    }

    /// A place of Public (`local` false) or a folder of this computer, listing these rows.
    void
    go_to(bool local, const std::vector<std::string>& folders, const std::vector<std::pair<std::string, bool>>& rows)
    {
        core::BrowsePlace place;
        place.computer_label = local ? "This PC" : "Bench";
        place.address = local ? "127.0.0.1" : SambaBench::address;
        place.share = local ? "Local" : "Public";
        place.share_path = local ? m_local.string() : "";
        place.folders = folders;
        place.computer_key = place.address;
        place.on_this_computer = local;
        place.level = 2;
        m_session->browse.current = place;
        std::vector<lib::ShareItemRow> items;
        for (const auto& [name, folder] : rows)
            items.push_back({QString(), QString(), QString::fromStdString(name), folder, false, true});
        m_window->set_items(std::move(items));
    }

    /// Every file and folder below Public by its path there: a file with the SHA-256 of its bytes, a folder with
    /// "/".
    [[nodiscard]] std::map<std::string, std::string> share_contents() const
    {
        std::map<std::string, std::string> contents;
        const fs::path root = s_bench->share_folder("public");
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            const std::string name = fs::relative(it->path(), root).string();
            if (it->is_directory()) {
                contents[name] = "/";
                continue;
            }
            std::ifstream in(it->path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            contents[name] = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                                 .toHex()
                                 .toStdString();
        }
        return contents;
    }

    [[nodiscard]] std::string status() const
    {
        return m_window->status_text().toStdString();
    }

    static bool wait_for(const std::function<bool()>& done, int limit_ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limit_ms) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    bool wait_for_status(const std::string& expected, int limit_ms = test::hang_limit_ms)
    {
        return wait_for(
            [&] {
                return status() == expected;
            },
            limit_ms);
    }

    /// Runs a program to its end while this thread keeps answering the clipboard's requests.
    static std::string run_serving(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(program, arguments);
        if (!input.isNull()) {
            process.write(input);
            process.closeWriteChannel();
        }
        wait_for(
            [&] {
                return process.state() == QProcess::NotRunning;
            },
            test::hang_limit_ms);
        return process.readAllStandardOutput().toStdString();
    }

    std::unique_ptr<core::RemoteFileOps> m_ops = core::make_remote_file_ops(core::JobControl{});
    std::unique_ptr<lib::SharesWindow> m_window;
    std::shared_ptr<lib::SharesWindowSession> m_session;
};

TEST_F(SharesClipboardBenchInside, ThreePastesTwoRunAndTheThirdWaits)
{
    write(m_local / "big.bin", std::string(24 * 1024 * 1024, 'b'));
    for (const char* folder : {"one", "two", "three"})
        ASSERT_TRUE(m_ops->make_folder({SambaBench::address, "Public", {}, std::nullopt}, folder).ok());
    go_to(true, {}, {{"big.bin", false}});
    m_window->invoke_copy_selected();
    core::TransferList& list = core::TransferList::shared();
    std::vector<std::uint64_t> ids;
    for (const char* folder : {"one", "two", "three"}) {
        SCOPED_TRACE(folder);
        go_to(false, {folder}, {});
        m_window->set_status_text(QString());
        m_window->invoke_paste();
        ASSERT_TRUE(wait_for_status("Pasting. Progress is in the Transfers window; you can keep browsing."))
            << status();
        ids.push_back(list.transfer_rows().back().id);
        if (ids.size() == 3)
            break;
        // A paused copy still holds its place, so the first two are held running while the third is added.
        ASSERT_TRUE(wait_for(
            [&] {
                const auto job = list.job(ids.back());
                return job && job->state != core::TransferState::Waiting;
            },
            test::hang_limit_ms));
        list.set_transfer_paused(ids.back(), true);
    }
    const std::vector<core::TransferJob> held = list.transfer_rows();
    EXPECT_EQ(std::count_if(held.begin(),
                  held.end(),
                  [](const core::TransferJob& job) {
                      return job.state == core::TransferState::Running;
                  }),
        2);
    EXPECT_FALSE(wait_for(
        [&] {
            return list.job(ids[2])->state != core::TransferState::Waiting;
        },
        300))
        << "the third paste waits while two run";
    list.pause_all_transfers(false);
    ASSERT_TRUE(wait_for(
        [&] {
            const std::vector<core::TransferJob> rows = list.transfer_rows();
            return std::none_of(rows.begin(), rows.end(), [](const core::TransferJob& job) {
                return job.unfinished();
            });
        },
        test::hang_limit_ms));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.job(ids[i])->state, core::TransferState::Finished) << list.job(ids[i])->message;
    }
    EXPECT_TRUE(wait_for_status("Pasted 1 item.")) << status();
    for (const char* folder : {"one", "two", "three"})
        EXPECT_EQ(public_names({folder}), (std::vector<std::string>{"big.bin"})) << folder;
}

TEST_F(SharesClipboardBenchInside, ACutMovedAwayByTheFileManagerTakesTheOriginalOff)
{
    put_on_public({}, "moved.txt", "move me");
    go_to(false, {}, {{"moved.txt", false}});
    m_window->invoke_cut_selected();
    ASSERT_TRUE(
        wait_for_status("Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop."))
        << status();

    // The file manager reads the cut, moves the local copy and takes the clipboard.
    const std::string offered = run_serving(QStringLiteral("xclip"),
        {QStringLiteral("-selection"),
            QStringLiteral("clipboard"),
            QStringLiteral("-o"),
            QStringLiteral("-t"),
            QStringLiteral("x-special/gnome-copied-files")});
    ASSERT_TRUE(offered.starts_with("cut\n")) << offered;
    const fs::path copy = QUrl(QString::fromStdString(offered.substr(4)).trimmed().split(QLatin1Char('\n')).front())
                              .toLocalFile()
                              .toStdString();
    ASSERT_TRUE(fs::exists(copy)) << copy;
    fs::create_directories(m_local / "desktop");
    fs::rename(copy, m_local / "desktop" / "moved.txt");
    (void)run_serving(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
        QByteArrayLiteral("something else"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(wait_for_status("Moved 1 item: the original on the other computer was taken off it.")) << status();
    // The window looks once a second and gives the other program two seconds more; a busy machine takes longer to
    // take the original off, never many times that.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(public_names({}).empty());
}

TEST_F(SharesClipboardBenchInside, CopiesRemovedBySomethingElseLeaveTheOriginals)
{
    put_on_public({}, "keep.txt", "keep me");
    go_to(false, {}, {{"keep.txt", false}});
    m_window->invoke_cut_selected();
    const std::string ready =
        "Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop.";
    ASSERT_TRUE(wait_for_status(ready)) << status();
    // A cleaner removes the copy while the clipboard still offers it.
    const fs::path copies = fs::path(std::getenv("HOME")) / ".cache" / "zorvik-network-manager" / "clipboard";
    ASSERT_TRUE(fs::exists(copies / "keep.txt"));
    fs::remove(copies / "keep.txt");
    EXPECT_FALSE(wait_for(
        [&] {
            return status() != ready;
        },
        4500));
    EXPECT_EQ(public_names({}), (std::vector<std::string>{"keep.txt"}));
}

// A vanished local copy is no proof that the file manager moved it: one deleted by a cache cleaner after the
// clipboard moved on keeps the original, and the window says the move did not finish.
TEST_F(SharesClipboardBenchInside, ACutWhoseLocalCopyWasDeletedKeepsTheOriginal)
{
    // The copies live in the cache folder the desktop names.
    const fs::path cache = m_local / "xdg-cache";
    test::ScopedEnv xdg_cache("XDG_CACHE_HOME", cache.string());
    const core::RemoteFolder top{SambaBench::address, "Public", {}, std::nullopt};
    struct Case {
        const char* name;
        std::string item;
        bool folder;
    };
    const Case cases[] = {{"a file", "c.txt", false}, {"a folder", "photos", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder) {
            ASSERT_TRUE(m_ops->make_folder(top, c.item).ok());
            put_on_public({c.item}, "a.jpg", std::string(200 * 1024, 'a'));
            put_on_public({c.item}, "b.jpg", "b");
        } else {
            put_on_public({}, c.item, "the only copy");
        }
        const auto before = share_contents();
        go_to(false, {}, {{c.item, c.folder}});
        m_window->invoke_cut_selected();
        ASSERT_TRUE(
            wait_for_status("Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop."))
            << status();
        const std::string offered = run_serving(QStringLiteral("xclip"),
            {QStringLiteral("-selection"),
                QStringLiteral("clipboard"),
                QStringLiteral("-o"),
                QStringLiteral("-t"),
                QStringLiteral("x-special/gnome-copied-files")});
        ASSERT_TRUE(offered.starts_with("cut\n")) << offered;
        const fs::path copy = QUrl(QString::fromStdString(offered.substr(4)).trimmed().split(QLatin1Char('\n')).front())
                                  .toLocalFile()
                                  .toStdString();
        EXPECT_EQ(copy, cache / "zorvik-network-manager" / "clipboard" / c.item);
        ASSERT_TRUE(fs::exists(copy)) << copy;

        // Something else is copied, then a cache cleaner deletes the local copy.
        (void)run_serving(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
            QByteArrayLiteral("something else"));
        fs::remove_all(copy);
        EXPECT_TRUE(wait_for_status("Not done: the move did not finish. The copy on this computer is gone without "
                                    "having been pasted whole, so the original on the other computer was kept."))
            << status();
        // Well past the moment a move would have taken the original off.
        EXPECT_FALSE(wait_for(
            [&] {
                return share_contents() != before;
            },
            3000));
        EXPECT_EQ(share_contents(), before);
        empty_public();
    }
}

TEST_F(SharesClipboardBenchInside, AFolderCutIntoItsOwnSubfolderIsRefused)
{
    const core::RemoteFolder top{SambaBench::address, "Public", {}, std::nullopt};
    ASSERT_TRUE(m_ops->make_folder(top, "album").ok());
    ASSERT_TRUE(m_ops->make_folder({SambaBench::address, "Public", {"album"}, std::nullopt}, "inside").ok());
    put_on_public({"album"}, "song.mp3", "la la");
    go_to(false, {}, {{"album", true}});
    m_window->invoke_cut_selected();
    ASSERT_TRUE(
        wait_for_status("Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop."))
        << status();
    go_to(false, {"album", "inside"}, {});
    m_window->invoke_paste();
    EXPECT_TRUE(wait_for_status("Not done: A folder cannot be moved into itself.")) << status();
    EXPECT_EQ(public_names({}), (std::vector<std::string>{"album"}));
    EXPECT_EQ(public_names({"album"}), (std::vector<std::string>{"inside", "song.mp3"}));
    EXPECT_TRUE(public_names({"album", "inside"}).empty());
}

// A Copy of several items of which one cannot be read puts what came down on the clipboard and says which did not
// come; a Paste then takes what came from this computer, without a second trip to the server.
TEST_F(SharesClipboardBenchInside, ACopyWithARefusedItemOffersWhatCameDown)
{
    const fs::path cache = m_local / "xdg-cache";
    test::ScopedEnv xdg_cache("XDG_CACHE_HOME", cache.string());
    const core::RemoteFolder top{SambaBench::address, "Public", {}, std::nullopt};
    for (const char* folder : {"Docs", "Sub"})
        ASSERT_TRUE(m_ops->make_folder(top, folder).ok());
    put_on_public({"Docs"}, "a.txt", "a");
    put_on_public({"Sub"}, "s.txt", "in sub");
    put_on_public({}, "c.txt", "c as copied");
    // Kept from the server's guest on its own disk.
    write(public_folder() / "Docs" / "b.txt", "secret");
    fs::permissions(public_folder() / "Docs" / "b.txt", fs::perms::none);
    go_to(false, {}, {{"Docs", true}, {"Sub", true}, {"c.txt", false}});
    m_window->invoke_copy_selected();
    ASSERT_TRUE(wait_for_status("Ready to paste. Copied 2 items. Paste them here, in another folder window, or on your "
                                "desktop. \"Docs/b.txt\" could not be read: that computer does not let you open it."))
        << status();
    const fs::path copies = cache / "zorvik-network-manager" / "clipboard";
    const std::string offered = run_serving(QStringLiteral("xclip"),
        {QStringLiteral("-selection"),
            QStringLiteral("clipboard"),
            QStringLiteral("-o"),
            QStringLiteral("-t"),
            QStringLiteral("x-special/gnome-copied-files")});
    EXPECT_EQ(offered,
        "copy\n" + QUrl::fromLocalFile(QString::fromStdString((copies / "Sub").string())).toEncoded().toStdString()
            + "\n"
            + QUrl::fromLocalFile(QString::fromStdString((copies / "c.txt").string())).toEncoded().toStdString());
    const core::TransferJob fetch = core::TransferList::shared().transfer_rows().back();
    EXPECT_EQ(fetch.state, core::TransferState::Finished);
    EXPECT_EQ(fetch.message, "\"Docs/b.txt\" could not be read: that computer does not let you open it.");

    // The server's c.txt changes after the Copy: the Paste brings the copy as it was copied.
    put_on_public({}, "c.txt", "c changed on the server since");
    fs::create_directories(m_local / "here");
    go_to(true, {"here"}, {});
    m_window->invoke_paste();
    EXPECT_TRUE(wait_for_status("Pasted 2 items.")) << status();
    std::map<std::string, std::string> pasted;
    for (const auto& entry : fs::recursive_directory_iterator(m_local / "here")) {
        std::ifstream in(entry.path(), std::ios::binary);
        pasted[fs::relative(entry.path(), m_local / "here").string()] =
            entry.is_directory() ? "/" : std::string{std::istreambuf_iterator<char>(in), {}};
    }
    EXPECT_EQ(pasted,
        (std::map<std::string, std::string>{{"Sub", "/"}, {"Sub/s.txt", "in sub"}, {"c.txt", "c as copied"}}));
}

// A Cut pasted once moves once: after the move the system clipboard no longer offers its fetched copy, which is
// gone, so neither this window nor a file manager moves it a second time; a clipboard something else took since
// is left alone.
TEST_F(SharesClipboardBenchInside, ACutPastedTwiceMovesOnce)
{
    const fs::path cache = m_local / "xdg-cache";
    test::ScopedEnv xdg_cache("XDG_CACHE_HOME", cache.string());
    const fs::path copies = cache / "zorvik-network-manager" / "clipboard";
    const core::RemoteFolder top{SambaBench::address, "Public", {}, std::nullopt};
    struct Case {
        const char* name;
        /// Something else is copied after the Cut came down.
        bool clipboard_taken;
    };
    for (const Case& c :
        {Case{"the clipboard still offers the cut", false}, Case{"something else was copied since", true}}) {
        SCOPED_TRACE(c.name);
        empty_public();
        fs::remove_all(m_local / "Clash");
        fs::remove_all(m_local / "Dest");
        fs::create_directories(m_local / "Clash");
        fs::create_directories(m_local / "Dest");
        ASSERT_TRUE(m_ops->make_folder(top, "Pick").ok());
        put_on_public({"Pick"}, "big.bin", std::string(3 * 1024 * 1024, 'b'));
        go_to(false, {"Pick"}, {{"big.bin", false}});
        m_window->invoke_cut_selected();
        ASSERT_TRUE(
            wait_for_status("Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop."))
            << status();
        ASSERT_TRUE(fs::exists(copies / "big.bin"));
        if (c.clipboard_taken) {
            (void)run_serving(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                QByteArrayLiteral("something else"));
        }

        go_to(true, {"Clash"}, {});
        m_window->invoke_paste();
        EXPECT_TRUE(wait_for_status("Moved 1 item.")) << status();
        EXPECT_TRUE(public_names({"Pick"}).empty());
        const std::string offered = run_serving(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        EXPECT_EQ(offered, c.clipboard_taken ? "something else" : "") << "what the clipboard offers after the move";
        EXPECT_TRUE(wait_for(
            [&] {
                std::error_code error;
                return fs::is_empty(copies, error) || !fs::exists(copies, error);
            },
            test::hang_limit_ms))
            << "the fetched copy goes";

        go_to(true, {"Dest"}, {});
        m_window->invoke_paste();
        const std::string nothing =
            "Not done: There is nothing to paste yet. Copy or cut files here, or in your file manager, first.";
        EXPECT_TRUE(wait_for_status(nothing)) << status();
        EXPECT_TRUE(fs::is_empty(m_local / "Dest"));
        EXPECT_EQ(fs::file_size(m_local / "Clash" / "big.bin"), 3U * 1024 * 1024);
    }
}

// A Cut of a folder whose files the server can only list under a short form of their names ("trail " and
// "a; del *" on a Linux server): those arrive under the short names, their sources stay and the result names them;
// everything else moves.
TEST_F(SharesClipboardBenchInside, ACutFolderKeepsTheFilesTheServerShowsOnlyInShortForm)
{
    const fs::path cache = m_local / "xdg-cache";
    test::ScopedEnv xdg_cache("XDG_CACHE_HOME", cache.string());
    const fs::path folder = public_folder() / "F";
    fs::create_directories(folder / "inner");
    write(folder / "trail ", "a name ending in a space");
    write(folder / "a; del *", "a name with a semicolon and a star");
    write(folder / "plain.txt", "plain");
    write(folder / "inner" / "b.txt", "b");
    for (const auto& entry : fs::recursive_directory_iterator(public_folder()))
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    std::vector<std::string> short_names;
    for (const std::string& name : public_names({"F"})) {
        if (name != "plain.txt" && name != "inner")
            short_names.push_back(name);
    }
    std::sort(short_names.begin(), short_names.end());
    ASSERT_EQ(short_names.size(), 2U) << "the server lists both, under short names";
    for (const std::string& name : short_names)
        EXPECT_TRUE(core::may_be_short_name_form(name)) << name;

    go_to(false, {}, {{"F", true}});
    m_window->invoke_cut_selected();
    ASSERT_TRUE(
        wait_for_status("Ready to paste. Cut 1 item. Paste it here, in another folder window, or on your desktop."))
        << status();
    fs::create_directories(m_local / "here");
    go_to(true, {"here"}, {});
    m_window->invoke_paste();
    EXPECT_TRUE(wait_for_status("Moved 1 item. 2 items kept their place because the other computer shows only a short "
                                "form of their names, which their copies carry: \""
        + short_names[0] + "\" and \"" + short_names[1] + "\"."))
        << status();
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(public_folder()))
        left.push_back(fs::relative(entry.path(), public_folder()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"F", "F/a; del *", "F/trail "})) << "the long names stay, whole";
    EXPECT_TRUE(fs::exists(m_local / "here" / "F" / "plain.txt"));
    EXPECT_TRUE(fs::exists(m_local / "here" / "F" / "inner" / "b.txt"));
    for (const std::string& name : short_names)
        EXPECT_TRUE(fs::exists(m_local / "here" / "F" / name)) << name;
}

} // namespace
