#include "core/sharing/own_temporary_names.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/sharing/transfers/upload_parts.h"
#include "local_remote.h"
#include "support/file_trees.h"
#include "support/process_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace upload_part_folder_test
{

namespace fs = std::filesystem;
using core::CopyItem;

/// The entries below `folder` (by their path inside it) with this program's own temporary names, or inside one.
std::vector<std::string> own_names_below(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = fs::relative(entry.path(), folder).string();
        for (const auto& part : fs::path(path)) {
            if (core::is_own_temporary_name(part.string())) {
                found.push_back(path);
                break;
            }
        }
    }
    return found;
}

/// The stand-in computer, telling where each batch of files went and what the folder it went into held then.
class SeenUploads : public test::LocalRemote
{
public:
    using LocalRemote::LocalRemote;

    std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
        const core::RemoteFolder& folder,
        const core::BatchProgress& progress) override
    {
        batch_folders.push_back(folder.folders);
        // A part that lies in a folder others see while a batch goes, beside the files under their names.
        const fs::path seen = path_of(folder).parent_path();
        for (const auto& entry : fs::directory_iterator(seen)) {
            if (entry.is_regular_file() && core::is_own_temporary_name(entry.path().filename().string()))
                parts_in_sight.insert(entry.path().filename().string());
        }
        return LocalRemote::put_files(files, folder, progress);
    }

    /// The folder of each batch, as its folders from the share.
    std::vector<std::vector<std::string>> batch_folders;
    std::set<std::string> parts_in_sight;
};

class UploadPartFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-part-folder-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(from());
        fs::create_directories(share_path());
    }
    void TearDown() override
    {
        for (const core::LeftPart& part : core::LeftParts::shared().all()) {
            if (part.folder.address == "10.0.0.5")
                core::LeftParts::shared().forget(part.folder, part.name);
        }
        fs::remove_all(m_root);
    }

    [[nodiscard]] fs::path from() const
    {
        return m_root / "here";
    }
    [[nodiscard]] fs::path share_path() const
    {
        return m_root / "remote" / "10.0.0.5" / "Public";
    }
    [[nodiscard]] static core::RemoteFolder share(std::vector<std::string> folders)
    {
        return {"10.0.0.5", "Public", std::move(folders), std::nullopt};
    }
    /// `count` small files "note <i>.txt" of different contents, picked.
    std::vector<CopyItem> notes(int count) const
    {
        std::vector<CopyItem> picked;
        for (int i = 0; i < count; ++i) {
            const std::string name = "note " + std::to_string(i) + ".txt";
            test::write_text_file(from() / name, std::string(20 + i % 700, static_cast<char>('a' + i % 26)));
            picked.push_back({name, false});
        }
        return picked;
    }

    fs::path m_root;
};

// New picked files sent into a folder others see go into a part folder of the upload made inside it, under their
// part names, and are renamed out of it to their own names: no part ever lies beside the folder's files. At the
// end the part folder is gone, and every file is there whole under its name. A single file goes beside its name as
// before: a part folder would make one more name than it saves.
TEST_F(UploadPartFolder, PickedFilesGoThroughAPartFolderThatGoesAtTheEnd)
{
    struct Case {
        const char* name;
        int count;
        bool through_part_folder;
    };
    const Case cases[] = {
        {"one batch", 10, true},
        {"three batches, renamed beside the next", 1100, true},
        {"a single file", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path() / "up");
        fs::create_directories(share_path() / "up");
        test::write_text_file(share_path() / "up" / "already.txt", "there before");
        fs::remove_all(from());
        const std::vector<CopyItem> picked = notes(c.count);
        SeenUploads remote(m_root / "remote");
        const auto copied = core::copy_items({}, remote, from(), picked, share({"up"}), {}, core::CopyVerb::Copy);
        ASSERT_TRUE(copied.ok()) << copied.error;
        ASSERT_FALSE(remote.batch_folders.empty());
        for (const std::vector<std::string>& folders : remote.batch_folders) {
            SCOPED_TRACE(testing::PrintToString(folders));
            if (c.through_part_folder) {
                ASSERT_EQ(folders.size(), 2U);
                EXPECT_TRUE(core::is_own_temporary_name(folders[1])) << "the batch goes into a part folder";
            } else {
                EXPECT_EQ(folders, std::vector<std::string>{"up"}) << "the file goes beside its name";
            }
        }
        EXPECT_EQ(remote.renames_out_of, c.through_part_folder ? c.count : 0);
        EXPECT_TRUE(!c.through_part_folder || remote.parts_in_sight.empty())
            << "no part lies among the folder's files: " << testing::PrintToString(remote.parts_in_sight);
        std::map<std::string, std::string> expected{{"already.txt", "there before"}};
        for (const CopyItem& item : picked)
            expected[item.name] = test::read_process_file(from() / item.name);
        EXPECT_EQ(test::entries_with_contents(share_path() / "up"), expected)
            << "every file whole under its name, nothing else";
        EXPECT_EQ(own_names_below(share_path() / "up"), std::vector<std::string>{}) << "no part folder is left";
    }
}

// Where the part folder cannot be made (the server refuses it), the files go as they went before it: each under its
// part name beside its own, renamed once whole. They all arrive, and no part is left.
TEST_F(UploadPartFolder, AFolderWhereNoPartFolderCanBeMadeStillGetsTheFiles)
{
    fs::create_directories(share_path() / "up");
    const std::vector<CopyItem> picked = notes(600);
    SeenUploads remote(m_root / "remote");
    int refused = 0;
    remote.intercept = [&](const std::string& operation,
                           const std::string& name) -> std::optional<core::Result<core::Done>> {
        if (operation != "make_folder" || !core::is_own_temporary_name(name))
            return std::nullopt;
        ++refused;
        return core::Result<core::Done>{std::nullopt, "That computer does not let you change this folder."};
    };
    const auto copied = core::copy_items({}, remote, from(), picked, share({"up"}), {}, core::CopyVerb::Copy);
    ASSERT_TRUE(copied.ok()) << copied.error;
    EXPECT_EQ(refused, 1) << "the part folder is asked for once";
    EXPECT_EQ(remote.batch_folders, (std::vector<std::vector<std::string>>(2, {"up"}))) << "beside their names";
    EXPECT_EQ(remote.renames_out_of, 0);
    std::map<std::string, std::string> expected;
    for (const CopyItem& item : picked)
        expected[item.name] = test::read_process_file(from() / item.name);
    EXPECT_EQ(test::entries_with_contents(share_path() / "up"), expected);
}

// A file of the batch that cannot take its name (something of that name came meanwhile) fails as before and nothing
// of it stays: its part goes with the part folder once the upload ended. Where the server does not let the part
// folder go either, it is recorded as a left folder part (`LeftParts`), for the sweep to remove whole.
TEST_F(UploadPartFolder, APartLeftInThePartFolderGoesWithItOrIsRecorded)
{
    struct Case {
        const char* name;
        bool removals_refused;
    };
    const Case cases[] = {
        {"the part folder goes", false},
        {"the server keeps the part folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(share_path() / "up");
        fs::create_directories(share_path() / "up");
        fs::remove_all(from());
        const std::vector<CopyItem> picked = notes(20);
        SeenUploads remote(m_root / "remote");
        remote.intercept = [](const std::string& operation,
                               const std::string& name) -> std::optional<core::Result<core::Done>> {
            if (operation == "rename" && name == "note 7.txt")
                return core::Result<core::Done>{std::nullopt, "Something with that name is already there."};
            return std::nullopt;
        };
        remote.fail_remove = [&c](const std::string& name) {
            return c.removals_refused && core::is_own_temporary_name(name);
        };
        const auto copied = core::copy_items({}, remote, from(), picked, share({"up"}), {}, core::CopyVerb::Copy);
        EXPECT_EQ(copied.error, "Something with that name is already there.");
        const std::vector<std::string> left = own_names_below(share_path() / "up");
        const std::vector<core::LeftPart> recorded = core::LeftParts::shared().in(share({"up"}));
        if (c.removals_refused) {
            ASSERT_EQ(recorded.size(), 1U) << "the part folder is recorded";
            EXPECT_TRUE(recorded[0].is_folder);
            EXPECT_TRUE(fs::is_directory(share_path() / "up" / recorded[0].name));
            for (const std::string& part : left)
                EXPECT_TRUE(part.starts_with(recorded[0].name)) << part << " lies in the recorded part folder";
            core::LeftParts::shared().forget(recorded[0].folder, recorded[0].name);
        } else {
            EXPECT_EQ(left, std::vector<std::string>{}) << "nothing of the upload's own is left";
            EXPECT_TRUE(recorded.empty());
        }
        EXPECT_FALSE(fs::exists(share_path() / "up" / "note 7.txt"));
        for (const auto& [name, text] : test::entries_with_contents(share_path() / "up")) {
            if (core::is_own_temporary_name(fs::path(name).begin()->string()))
                continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(text, test::read_process_file(from() / name)) << "whole under its name";
        }
    }
}

} // namespace upload_part_folder_test
