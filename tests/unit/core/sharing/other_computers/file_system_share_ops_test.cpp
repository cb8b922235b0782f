#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"

#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

// A local folder stands in for a computer's shares: <root>/<address>/<share>.
class FileSystemShareOpsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-share-ops-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "10.0.0.2" / "Public");
        fs::create_directories(m_root / "local");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_root / "10.0.0.2" / "Public", fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
    }

    static void write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path share() const
    {
        return m_root / "10.0.0.2" / "Public";
    }

    fs::path m_root;
    /// The share of this case's folder, for the job of `control`.
    [[nodiscard]] core::FileSystemShareOps ops_for(const core::JobControl& control) const
    {
        return core::FileSystemShareOps(
            [this](const std::string& address, const std::string& name) {
                return m_root / address / name;
            },
            control);
    }

    core::FileSystemShareOps m_ops = ops_for(core::JobControl{});
    const core::RemoteFolder m_public{"10.0.0.2", "Public", {}, std::nullopt};
};

TEST(UncPath, JoinsWithBackslashes)
{
    EXPECT_EQ(core::unc_path("192.168.1.20", "Public", {}), "\\\\192.168.1.20\\Public");
    EXPECT_EQ(core::unc_path("10.0.0.2", "Music", {"Rock", "Old"}), "\\\\10.0.0.2\\Music\\Rock\\Old");
}

TEST_F(FileSystemShareOpsTest, ListsFoldersFirstAndLinksAsFiles)
{
    auto empty = m_ops.list(m_public);
    ASSERT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.value->empty()) << "an empty share is an empty list, not a sentence";

    write(share() / "b.txt", "bb");
    fs::create_directory(share() / "A");
    write(share() / "a.txt", "a");
    fs::create_directory(share() / "B");
    fs::create_directory_symlink(share() / "A", share() / "link");
    // A file on its way up, under this program's temporary name, is no item of the folder yet.
    write(share() / ".zorvik-0123456789abcdef.part", "half");
    const auto listed = m_ops.list(m_public);
    ASSERT_TRUE(listed.ok()) << listed.error;
    std::vector<std::string> names;
    for (const core::FolderItem& item : *listed.value)
        names.push_back(item.name + (item.is_folder ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"A/", "B/", "a.txt", "b.txt", "link"}));

    struct Case {
        const char* name;
        core::RemoteFolder folder;
        const char* sentence;
    };
    const Case failures[] = {
        {"gone folder",
            {"10.0.0.2", "Public", {"Gone"}, std::nullopt},
            "That folder is no longer there, or the other computer no longer shares it."},
        {"dot dot folder", {"10.0.0.2", "Public", {".."}, std::nullopt}, "That folder name cannot be opened here."},
        {"slash in a folder",
            {"10.0.0.2", "Public", {"A/../.."}, std::nullopt},
            "That folder name cannot be opened here."},
        // A sign-in that could not be confirmed still lets the listing run; its failure is its own.
        {"computer that cannot be reached, signed in",
            {"10.0.0.9", "Public", {}, core::SignIn{"anna", "pw"}},
            "The other computer did not answer, or its contents could not be listed."},
        {"computer that cannot be reached, as a guest",
            {"10.0.0.9", "Public", {}, std::nullopt},
            "This folder may need a user name and password. Press \"Sign in\" in the toolbar, or on the Shares page "
            "next to this computer."},
    };
    fs::create_directory_symlink(m_root / "10.0.0.9", m_root / "10.0.0.9");
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_ops.list(c.folder).error, c.sentence);
    }
}

TEST_F(FileSystemShareOpsTest, CopiesBothWaysAndStopsWithoutAPartialFile)
{
    const std::string big(3 * 1024 * 1024 + 17, 'x');
    write(m_root / "local" / "big.bin", big);
    std::vector<std::uint64_t> seen;
    const auto put = m_ops.put(m_root / "local" / "big.bin", m_public, "big.bin", [&](std::uint64_t done) {
        seen.push_back(done);
    });
    ASSERT_TRUE(put.ok()) << put.error;
    EXPECT_EQ(read(share() / "big.bin"), big);
    EXPECT_EQ(seen.back(), big.size());
    EXPECT_EQ(seen.size(), 4u) << "progress once per 1 MiB chunk";

    const auto fetched = m_ops.fetch(m_public, "big.bin", m_root / "local" / "back.bin", {});
    ASSERT_TRUE(fetched.ok()) << fetched.error;
    EXPECT_EQ(read(m_root / "local" / "back.bin"), big);

    write(m_root / "local" / "kept.bin", "old");
    // The job is cancelled once the first chunk came.
    std::stop_source cancel;
    core::FileSystemShareOps cancelled = ops_for(core::JobControl(cancel.get_token()));
    const auto stopped = cancelled.fetch(m_public, "big.bin", m_root / "local" / "kept.bin", [&](std::uint64_t) {
        cancel.request_stop();
    });
    EXPECT_EQ(stopped.error, "Cancelled.");
    EXPECT_TRUE(stopped.cancelled());
    EXPECT_EQ(read(m_root / "local" / "kept.bin"), "old") << "a stopped copy leaves the old file whole";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_root / "local"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"back.bin", "big.bin", "kept.bin"})) << "no partial file";

    const auto missing = m_ops.fetch(m_public, "missing.bin", m_root / "local" / "m.bin", {});
    EXPECT_EQ(missing.error, "That file or folder is no longer there.");
    EXPECT_TRUE(missing.vanished());
    EXPECT_FALSE(fs::exists(m_root / "local" / "m.bin"));
}

TEST_F(FileSystemShareOpsTest, FoldersRenamesAndDeletes)
{
    struct Step {
        const char* name;
        std::function<core::Result<core::Done>()> run;
        std::string sentence;
    };
    write(share() / "a.txt", "a");
    const Step steps[] = {
        {"new folder",
            [&] {
                return m_ops.make_folder(m_public, "Photos");
            },
            ""},
        {"existing name",
            [&] {
                return m_ops.make_folder(m_public, "Photos");
            },
            "Something with that name is already there."},
        {"odd folder name",
            [&] {
                return m_ops.make_folder(m_public, "a;b");
            },
            "Give the folder a name without slashes or odd symbols."},
        {"a copied folder's name that begins with a space",
            [&] {
                return m_ops.make_folder(m_public, " lead");
            },
            ""},
        {"and deleted again",
            [&] {
                return m_ops.remove(m_public, " lead", true);
            },
            ""},
        {"rename",
            [&] {
                return m_ops.rename(m_public, "a.txt", "b.txt");
            },
            ""},
        {"rename onto an existing name",
            [&] {
                return m_ops.rename(m_public, "b.txt", "Photos");
            },
            "Something with that name is already there."},
        {"rename to dot dot",
            [&] {
                return m_ops.rename(m_public, "b.txt", "..");
            },
            "That name cannot be used here."},
        {"file into the new folder",
            [&] {
                return m_ops.put(share() / "b.txt", {"10.0.0.2", "Public", {"Photos"}, std::nullopt}, "c.txt", {});
            },
            ""},
        {"delete a folder with its content",
            [&] {
                return m_ops.remove(m_public, "Photos", true);
            },
            ""},
        {"delete a file",
            [&] {
                return m_ops.remove(m_public, "b.txt", false);
            },
            ""},
        {"delete what is gone",
            [&] {
                return m_ops.remove(m_public, "b.txt", false);
            },
            "That file or folder is no longer there."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const auto result = step.run();
        EXPECT_EQ(result.ok(), step.sentence.empty());
        EXPECT_EQ(result.error, step.sentence);
        EXPECT_EQ(result.vanished(), step.sentence == "That file or folder is no longer there.");
    }
    EXPECT_TRUE(fs::is_empty(share()));
}

TEST_F(FileSystemShareOpsTest, DeletingALinkKeepsWhatItPointsAt)
{
    fs::create_directories(m_root / "local" / "keep");
    write(m_root / "local" / "keep" / "k.txt", "k");
    fs::create_directory_symlink(m_root / "local" / "keep", share() / "link");
    const auto removed = m_ops.remove(m_public, "link", true);
    ASSERT_TRUE(removed.ok()) << removed.error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(share() / "link")));
    EXPECT_EQ(read(m_root / "local" / "keep" / "k.txt"), "k");
}

} // namespace
