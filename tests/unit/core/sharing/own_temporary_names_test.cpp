#include "core/sharing/other_computers/file_system_share_ops.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/smbclient/smbclient_answers.h"
#include "core/sharing/transfers/cut_copies.h"
#include "core/sharing/transfers/same_folder_probe.h"
#include "transfers/local_remote.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

class OwnTemporaryNames : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-own-names-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(share());
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }

    [[nodiscard]] fs::path share() const
    {
        return m_root / "10.0.0.2" / "Public";
    }

    /// Each way this program names a file or folder on its way, as the code that makes the names makes them.
    struct Maker {
        const char* name;
        std::function<std::string()> make;
    };
    [[nodiscard]] std::vector<Maker> makers() const
    {
        const fs::path target = share() / "target.txt";
        return {
            {"an upload's part, file or folder", core::upload_part_name},
            {"a copy's part on this computer", core::copy_part_name},
            {"a download's part this program names", core::download_part_name},
            {"a download's part file made beside its target",
                [target] {
                    const auto made = core::make_download_part_file(target);
                    return made ? made->filename().string() : std::string();
                }},
            {"a download's work folder inside its destination",
                [target] {
                    const auto made = core::make_own_run_part_folder(target.parent_path());
                    return made ? made->filename().string() : std::string();
                }},
            {"the same-folder probe", core::same_folder_probe_name},
            {"the probe a move puts into another computer's folder",
                [this] {
                    fs::create_directories(m_root / "probe" / "10.0.0.3" / "Music");
                    test::LocalRemote remote(m_root / "probe");
                    std::string put;
                    remote.on_put = [&put](const std::string& name) {
                        put = name;
                    };
                    const core::RemoteFolder music{"10.0.0.3", "Music", {}, std::nullopt};
                    const auto one = core::places_are_one_folder(remote, share(), music);
                    return one.ok() && !*one.value ? put : std::string();
                }},
            {"the probe a move makes in a folder of this computer",
                [this] {
                    const fs::path here = m_root / "probe-here";
                    fs::create_directories(here);
                    std::string made;
                    test::LocalRemote remote(m_root / "probe");
                    // The probe is there while the source is read.
                    remote.after_list = [&made, here](const core::RemoteFolder&) {
                        for (const auto& entry : fs::directory_iterator(here))
                            made = entry.path().filename().string();
                    };
                    fs::create_directories(m_root / "probe" / "10.0.0.3" / "Music");
                    const core::RemoteFolder music{"10.0.0.3", "Music", {}, std::nullopt};
                    const auto one = core::places_are_one_folder(remote, music, here);
                    return one.ok() && !*one.value ? made : std::string();
                }},
            {"the folder that holds a Cut's copies",
                [this] {
                    const fs::path copy = m_root / "clipboard" / "song.mp3";
                    fs::create_directories(copy.parent_path());
                    std::ofstream(copy) << "la";
                    const core::CopyHolds holds({copy});
                    std::string made;
                    for (const auto& entry : fs::directory_iterator(copy.parent_path())) {
                        if (entry.path() != copy)
                            made = entry.path().filename().string();
                    }
                    return made;
                }},
        };
    }

    fs::path m_root;
};

/// A row of smbclient's "ls" answer for `name`.
std::string listing_row(const std::string& name, bool folder)
{
    std::string row = "  " + name;
    row.resize(std::max<std::size_t>(row.size(), 32), ' ');
    return row + (folder ? "      D        0" : "      A       12") + "  Wed Dec 16 01:12:51 2026\n";
}

// Whatever name the program gives a file or folder on its way, every listing leaves it out, in smbclient's
// listing and in a share reached through the file system alike; the user's own items stay.
TEST_F(OwnTemporaryNames, EveryNameTheProgramMakesIsLeftOutOfListings)
{
    for (const Maker& maker : makers()) {
        SCOPED_TRACE(maker.name);
        fs::remove_all(share());
        fs::create_directories(share());
        std::ofstream(share() / "notes.txt") << "the user's own";
        std::string listing = listing_row("notes.txt", false);
        std::set<std::string> made;
        // Random parts differ from name to name: several show that none falls outside the form.
        for (int i = 0; i < 20; ++i) {
            const std::string name = maker.make();
            ASSERT_FALSE(name.empty()) << "the name was made";
            EXPECT_TRUE(core::is_own_temporary_name(name)) << name;
            made.insert(name);
            if (!fs::exists(share() / name))
                std::ofstream(share() / name) << "half";
            listing += listing_row(name, i % 2 == 0);
        }
        EXPECT_EQ(made.size(), 20U) << "every name is fresh";

        const auto through_smbclient = core::without_own_temporary_names(core::read_smbclient_listing(listing));
        ASSERT_EQ(through_smbclient.size(), 1U) << "smbclient's listing";
        EXPECT_EQ(through_smbclient.front().name, "notes.txt");

        core::FileSystemShareOps ops(
            [this](const std::string& address, const std::string& name) {
                return m_root / address / name;
            },
            core::JobControl{});
        const core::RemoteFolder folder{"10.0.0.2", "Public", {}, std::nullopt};
        const auto through_paths = ops.list(folder);
        ASSERT_TRUE(through_paths.ok()) << through_paths.error;
        ASSERT_EQ(through_paths.value->size(), 1U) << "a share reached through the file system";
        EXPECT_EQ(through_paths.value->front().name, "notes.txt");
        const auto with_parts = ops.list_with_own_parts(folder);
        ASSERT_TRUE(with_parts.ok()) << with_parts.error;
        EXPECT_EQ(with_parts.value->size(), made.size() + 1) << "the sweep of stopped runs' parts still sees them";
    }
}

// An upload's part tells the run that made it on this computer, so a later run can tell a stopped one's parts.
TEST_F(OwnTemporaryNames, AnUploadPartNamesItsRun)
{
    EXPECT_EQ(core::own_upload_part_process(core::upload_part_name()), static_cast<long>(::getpid()));
    std::string elsewhere = core::upload_part_name();
    // Another computer's tag.
    elsewhere.replace(8, 8, elsewhere.substr(8, 8) == "01234567" ? "89abcdef" : "01234567");
    EXPECT_TRUE(core::is_own_temporary_name(elsewhere)) << "another computer's part is hidden too";
    EXPECT_EQ(core::own_upload_part_process(elsewhere), std::nullopt) << "but never swept from here";
}

// Names a user may give that only look like the program's stay listed.
TEST(OwnTemporaryNameForms, NamesNearTheFormsAreTheUsers)
{
    struct Case {
        const char* text;
        bool own;
    };
    const Case cases[] = {
        {".zorvik-0a1b2c3d-4242-0123456789abcdef.part", true},
        {".zorvik-0a1b2c3d-1-0123456789abcdef.part", true},
        {".zorvik-0a1b2c3d-4242-0123456789abcdef.parts", false},
        {".zorvik-0a1b2c3d-4242-0123456789abcde.part", false},
        {".zorvik-0a1b2c3d-4242-0123456789abcdeg.part", false},
        {".zorvik-0a1b2c3-4242-0123456789abcdef.part", false},
        {".zorvik-0a1b2c3g-4242-0123456789abcdef.part", false},
        {".zorvik-0a1b2c3d--0123456789abcdef.part", false},
        {".zorvik-0a1b2c3d-0-0123456789abcdef.part", false},
        {".zorvik-0a1b2c3d--42-0123456789abcdef.part", false},
        {".zorvik-0a1b2c3d-4x2-0123456789abcdef.part", false},
        {".zorvik-0a1b2c3d-4242-0123456789abcdef-.part", false},
        {"zorvik-0a1b2c3d-4242-0123456789abcdef.part", false},
        {".zorvik-part-a1B2c3", true},
        {".zorvik-part-a1B2c3.txt", false},
        {".zorvik-probe-0123456789abcdef", false},
        {"report.part", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::is_own_temporary_name(c.text), c.own);
    }
}

} // namespace
