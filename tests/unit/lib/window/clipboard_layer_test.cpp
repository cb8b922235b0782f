#include "lib/window/clipboard_layer.h"

#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(ClipboardLayer, FileListsTravelWithTheirCutMark)
{
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> paths;
        bool cut;
    };
    const Case cases[] = {
        {"copied files", {"/home/ana/a.txt", "/home/ana/Photos"}, false},
        {"cut file with spaces and non-ASCII", {"/home/ana/Rück blick #1.odt"}, true},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = lib::clipboard_mime_data(c.paths, c.cut);
        const core::ClipboardFiles read = lib::clipboard_files_from(*data);
        ASSERT_EQ(read.files.size(), c.paths.size());
        for (std::size_t i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(read.files[i], c.paths[i].string());
        EXPECT_EQ(read.cut, c.cut && !c.paths.empty());
        EXPECT_EQ(data->urls().size(), static_cast<qsizetype>(c.paths.size()));
    }
}

TEST(ClipboardLayer, MarksFileManagersRead)
{
    const auto cut = lib::clipboard_mime_data({"/tmp/a b"}, true);
    EXPECT_EQ(cut->data(QStringLiteral("x-special/gnome-copied-files")), QByteArray("cut\nfile:///tmp/a%20b"));
    EXPECT_EQ(cut->data(QStringLiteral("application/x-kde-cutselection")), QByteArray("1"));
    const auto copy = lib::clipboard_mime_data({"/tmp/a"}, false);
    EXPECT_TRUE(copy->data(QStringLiteral("x-special/gnome-copied-files")).startsWith("copy\n"));
}

TEST(ClipboardLayer, ForeignContentReadsAsNoFiles)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QByteArray gnome;
        std::size_t files;
    };
    const Case cases[] = {
        {"plain text only", {}, {}, 0},
        {"web address", {QUrl(QStringLiteral("https://example.org/x"))}, {}, 0},
        {"remote share", {QUrl(QStringLiteral("smb://nas/share/x"))}, {}, 0},
        {"gnome list with a web address", {}, "cut\nhttps://example.org/\nfile:///tmp/a\n", 1},
        {"gnome list with nothing", {}, "cut\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setText(QStringLiteral("/etc/passwd"));
        if (!c.urls.isEmpty())
            data.setUrls(c.urls);
        if (!c.gnome.isEmpty())
            data.setData(QStringLiteral("x-special/gnome-copied-files"), c.gnome);
        const auto read = lib::clipboard_files_from(data);
        EXPECT_EQ(read.files.size(), c.files);
        if (c.files == 0) {
            EXPECT_FALSE(read.cut);
        }
    }
}

// The list a paste takes from another program stops at five hundred; the paths past it are kept apart, in order,
// so this program knows its own longer list and a paste can say how many it left.
TEST(ClipboardLayer, ListIsCappedAtFiveHundredAndThePathsPastItAreKeptApart)
{
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 600; ++i)
        paths.emplace_back("/tmp/f" + std::to_string(i));
    const auto data = lib::clipboard_mime_data(paths, false);
    const core::ClipboardFiles read = lib::clipboard_files_from(*data);
    ASSERT_EQ(read.files.size(), lib::clipboard_file_cap);
    ASSERT_EQ(read.past_limit.size(), 100U);
    EXPECT_EQ(read.files.back(), "/tmp/f499");
    EXPECT_EQ(read.past_limit.front(), "/tmp/f500");
    EXPECT_EQ(read.past_limit.back(), "/tmp/f599");
}

TEST(ClipboardLayer, SystemClipboardRoundTrip)
{
    ASSERT_FALSE(lib::clipboard_put_files({"/tmp/one", "/tmp/two"}, true));
    const auto read = lib::clipboard_get_files();
    EXPECT_EQ(read.files, (std::vector<std::string>{"/tmp/one", "/tmp/two"}));
    EXPECT_TRUE(read.cut);
    lib::clipboard_empty();
    EXPECT_TRUE(lib::clipboard_get_files().files.empty());
}

// A move's end empties the system clipboard only while it still offers just what was moved: a list copied there
// since, another order, or more or fewer files stay.
TEST(ClipboardLayer, EmptiedOnlyWhileItOffersJustWhatWasMoved)
{
    std::vector<std::filesystem::path> long_list;
    for (int i = 0; i < 502; ++i)
        long_list.emplace_back("/tmp/f" + std::to_string(i));
    const std::vector<std::filesystem::path> first_part(long_list.begin(), long_list.begin() + 500);
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> on_clipboard;
        std::vector<std::filesystem::path> moved;
        std::size_t unread_past_limit;
        bool emptied;
    };
    const Case cases[] = {
        {"just the moved files", {"/tmp/one", "/tmp/two"}, {"/tmp/one", "/tmp/two"}, 0, true},
        {"something copied since", {"/tmp/other"}, {"/tmp/one", "/tmp/two"}, 0, false},
        {"another order", {"/tmp/two", "/tmp/one"}, {"/tmp/one", "/tmp/two"}, 0, false},
        {"one more", {"/tmp/one", "/tmp/two", "/tmp/three"}, {"/tmp/one", "/tmp/two"}, 0, false},
        {"nothing moved", {"/tmp/one"}, {}, 0, false},
        {"a long list of this program's, past the read's limit", long_list, long_list, 0, true},
        {"another program's long list, read in part", long_list, first_part, 2, true},
        {"another program's list, longer than read", long_list, first_part, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(lib::clipboard_put_files(c.on_clipboard, true));
        EXPECT_EQ(lib::clipboard_empty_if_offering(c.moved, c.unread_past_limit), c.emptied);
        EXPECT_EQ(lib::clipboard_get_files().files.empty(), c.emptied);
    }
    // An empty clipboard is left as it is.
    lib::clipboard_empty();
    EXPECT_FALSE(lib::clipboard_empty_if_offering({"/tmp/one"}));
}

} // namespace
