#include "lib/shares_window/shares_relisting_hold.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

core::RemoteFolder music(std::vector<std::string> folders)
{
    return {"192.168.1.20", "Music", std::move(folders), std::nullopt};
}

core::PasteRequest local_paste(std::vector<core::CopyItem> items, fs::path destination)
{
    core::PasteRequest request;
    request.source = fs::path("/home/ann/Pictures");
    request.items = std::move(items);
    request.destination = std::move(destination);
    return request;
}

// Which folders a window's auto-refresh leaves alone while a transfer runs: those a Copy reads, a paste writes and a
// move empties, the folders below them that the transfer's own items hold, and no others.
TEST(SharesRelistingHoldTest, TheFoldersATransferWorksIn)
{
    core::PasteRequest kept_both = local_paste({{"Trip", true}}, fs::path("/backup"));
    kept_both.answers["Trip"] = core::ClashAnswer::KeepBoth;
    core::PasteRequest replaced = kept_both;
    replaced.answers["Trip"] = core::ClashAnswer::Replace;
    core::PasteRequest moved_down;
    moved_down.source = music({"Albums"});
    moved_down.items = {{"Live", true}, {"cover.jpg", false}};
    moved_down.destination = fs::path("/home/ann/Music");
    moved_down.cut = true;
    core::PasteRequest offered;
    offered.clipboard_paths = {"/home/ann/Desktop/notes.txt", "/tmp/drop/Trip"};
    offered.destination = music({});

    struct Case {
        const char* name;
        std::vector<lib::TransferFolder> folders;
        core::CopyPlace shown;
        bool works_there;
    };
    const Case cases[] = {
        {"a Copy's folder",
            lib::fetch_transfer_folders(music({"Albums"}), {{"a.mp3", false}}),
            music({"Albums"}),
            true},
        {"a Copy's folder in other letters, signed in",
            lib::fetch_transfer_folders(music({"Albums"}), {{"a.mp3", false}}),
            core::RemoteFolder{"192.168.1.20", "MUSIC", {"albums"}, core::SignIn{"ann", "pw"}},
            true},
        {"a folder below a copied folder",
            lib::fetch_transfer_folders(music({}), {{"Albums", true}}),
            music({"Albums", "2024"}),
            true},
        {"a folder beside the copied one",
            lib::fetch_transfer_folders(music({}), {{"Albums", true}}),
            music({"Podcasts"}),
            false},
        {"the folder above a Copy's folder",
            lib::fetch_transfer_folders(music({"Albums"}), {{"a.mp3", false}}),
            music({}),
            false},
        {"another share of the computer",
            lib::fetch_transfer_folders(music({}), {{"a.mp3", false}}),
            core::RemoteFolder{"192.168.1.20", "Video", {}, std::nullopt},
            false},
        {"another computer's share of the same name",
            lib::fetch_transfer_folders(music({}), {{"a.mp3", false}}),
            core::RemoteFolder{"192.168.1.21", "Music", {}, std::nullopt},
            false},
        {"a paste's destination, written with a trailing separator",
            lib::paste_transfer_folders(local_paste({{"a.jpg", false}}, fs::path("/backup"))),
            fs::path("/backup/"),
            true},
        {"the folder a paste reads from",
            lib::paste_transfer_folders(local_paste({{"a.jpg", false}}, fs::path("/backup"))),
            fs::path("/home/ann/Pictures"),
            true},
        {"a pasted folder, opened at the destination",
            lib::paste_transfer_folders(local_paste({{"Trip", true}}, fs::path("/backup"))),
            fs::path("/backup/Trip/Day 1"),
            true},
        {"a folder of the destination that nothing is pasted into",
            lib::paste_transfer_folders(local_paste({{"Trip", true}}, fs::path("/backup"))),
            fs::path("/backup/Older"),
            false},
        {"a folder whose name only begins like a pasted one",
            lib::paste_transfer_folders(local_paste({{"Trip", true}}, fs::path("/backup"))),
            fs::path("/backup/Trip 2"),
            false},
        {"the folder above a paste's destination",
            lib::paste_transfer_folders(local_paste({{"Trip", true}}, fs::path("/backup"))),
            fs::path("/"),
            false},
        {"a folder kept both takes a new name anywhere below the destination",
            lib::paste_transfer_folders(kept_both),
            fs::path("/backup/Older"),
            true},
        {"a folder replaced keeps its name", lib::paste_transfer_folders(replaced), fs::path("/backup/Older"), false},
        {"a paste into the folder it copies from names its copies anew",
            lib::paste_transfer_folders(local_paste({{"Trip", true}}, fs::path("/home/ann/Pictures"))),
            fs::path("/home/ann/Pictures/Older"),
            true},
        {"a move empties its source", lib::paste_transfer_folders(moved_down), music({"Albums"}), true},
        {"a moved folder's own folders",
            lib::paste_transfer_folders(moved_down),
            music({"Albums", "Live", "CD2"}),
            true},
        {"another program's files: the folder of each",
            lib::paste_transfer_folders(offered),
            fs::path("/home/ann/Desktop"),
            true},
        {"another program's folder", lib::paste_transfer_folders(offered), fs::path("/tmp/drop/Trip/inside"), true},
        {"beside another program's folder", lib::paste_transfer_folders(offered), fs::path("/tmp/drop/Other"), false},
        {"another program's files pasted onto a share", lib::paste_transfer_folders(offered), music({}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool works_there = std::any_of(c.folders.begin(), c.folders.end(), [&](const lib::TransferFolder& f) {
            return lib::works_in(f, c.shown);
        });
        EXPECT_EQ(works_there, c.works_there);
    }
}

} // namespace
