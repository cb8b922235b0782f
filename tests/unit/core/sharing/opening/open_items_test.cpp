#include "core/sharing/opening/open_items.h"
#include "support/scoped_env.h"
#include "support/standins.h"
#include "unit/core/sharing/transfers/local_remote.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* program_sentence = "That kind of file starts a program, so it is not opened from here. Copy it "
                                         "to this computer first if you want to run it.";

TEST(IsProgramFile, WindowsAndLinuxProgramKinds)
{
    struct Case {
        const char* name;
        bool program;
    };
    const Case cases[] = {
        {"setup.EXE", true},
        {"tool.Ps1", true},
        {"page.url", true},
        {"launcher.desktop", true},
        {"install.sh", true},
        {"game.run", true},
        {"Editor.AppImage", true},
        {"archive.tar.gz", false},
        {"notes.", false},
        {"README", false},
        {"exe", false},
        {"photo.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::is_program_file(c.name), c.program);
    }
}

class OpenItems : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-open-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(share_path());
        fs::create_directories(m_root / "cache");
        m_remote = std::make_unique<test::LocalRemote>(m_root / "remote");
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }
    [[nodiscard]] fs::path share_path() const
    {
        return m_root / "remote" / "10.0.0.5" / "Public";
    }

    fs::path m_root;
    std::unique_ptr<test::LocalRemote> m_remote;
};

TEST_F(OpenItems, FetchedFilesOpenThroughTheDesktopUnlessTheyRunPrograms)
{
    test::Standins bench;
    test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    std::ofstream(share_path() / "photo.jpg") << "jpeg";
    std::ofstream(share_path() / "run.sh") << "echo hi";
    std::ofstream(share_path() / "tool") << "binary";
    fs::permissions(share_path() / "tool", fs::perms::owner_all);
    std::ofstream(m_root / "here.txt") << "local";
    std::ofstream(m_root / "local-tool") << "binary";
    fs::permissions(m_root / "local-tool", fs::perms::owner_all);
    const core::RemoteFolder share{"10.0.0.5", "Public", {}, std::nullopt};

    struct Case {
        const char* name;
        core::CopyPlace place;
        std::string item;
        const char* sentence;
        bool opened;
    };
    const Case cases[] = {
        {"a picture of another computer", share, "photo.jpg", "", true},
        {"a file of this computer", m_root, "here.txt", "", true},
        {"a script by its name, before any fetch", share, "run.sh", program_sentence, false},
        {"a Windows program", share, "setup.EXE", program_sentence, false},
        {"a local file with an execute bit", m_root, "local-tool", program_sentence, false},
        {"a name that cannot be used", share, "..", "That name cannot be used here.", false},
        {"a name smbclient cannot take",
            share,
            "a;b.jpg",
            "A name with quote marks, semicolons, stars or similar characters cannot be copied to or from another "
            "computer from here. Use \"Open in your file manager\" for that one.",
            false},
        {"a file that is not there", m_root, "missing.txt", "That file could not be opened.", false},
    };
    std::size_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fetches = m_remote->fetches;
        EXPECT_EQ(core::open_share_item(*m_remote, c.place, c.item).value_or(""), c.sentence);
        if (c.opened) {
            ++opened;
            ASSERT_TRUE(bench.wait_for_finished_calls("xdg-open", opened));
            const auto call = bench.calls("xdg-open").back();
            ASSERT_EQ(call.arguments.size(), 1U);
            const fs::path path = call.arguments[0];
            EXPECT_EQ(path.filename(), c.item);
            if (std::holds_alternative<core::RemoteFolder>(c.place)) {
                EXPECT_EQ(path.parent_path().parent_path(), m_root / "cache" / "zorvik-network-manager" / "open");
                struct stat info {
                };
                ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0700U) << "each open gets a private folder";
            }
        } else if (std::string(c.sentence) == program_sentence && std::holds_alternative<core::RemoteFolder>(c.place)) {
            EXPECT_EQ(m_remote->fetches, fetches) << "refused before anything is fetched";
        }
    }
    EXPECT_EQ(core::open_share_item(*m_remote, share, "tool").value_or(""), program_sentence)
        << "a fetched file with an execute bit";
    EXPECT_EQ(bench.calls("xdg-open").size(), opened);
}

TEST_F(OpenItems, ShareAddressesTryGioWhereXdgOpenIsMissingOrFails)
{
    const std::string address = "smb://192.168.1.5/My%20Music";
    struct Case {
        const char* name;
        bool xdg_open_present;
        int xdg_open_exit;
        int gio_exit;
        bool gio_asked;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"xdg-open opens it", true, 0, 0, false, std::nullopt},
        {"xdg-open knows no program for it", true, 3, 0, true, std::nullopt},
        {"xdg-open is missing", false, 0, 0, true, std::nullopt},
        {"both fail", true, 4, 2, true, std::string("That location could not be opened.")},
        {"xdg-open missing and gio fails", false, 0, 2, true, std::string("That location could not be opened.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Standins bench;
        bench.add_program("gio");
        bench.set_answer("gio", {"", "", c.gio_exit});
        bench.set_answer("xdg-open", {"", "", c.xdg_open_exit});
        // The bench's own program folder alone: the xdg-open of the other stand-ins is not there.
        std::optional<test::ScopedEnv> path;
        if (!c.xdg_open_present)
            path.emplace("PATH", (bench.folder() / "bin").string());
        EXPECT_EQ(core::open_location(address), c.result);
        EXPECT_EQ(bench.calls("xdg-open").size(), c.xdg_open_present ? 1U : 0U);
        const auto gio = bench.calls("gio");
        ASSERT_EQ(gio.size(), c.gio_asked ? 1U : 0U);
        if (c.gio_asked) {
            EXPECT_EQ(gio[0].arguments, (std::vector<std::string>{"open", address}));
        }
    }
}

TEST_F(OpenItems, AChosenProgramGetsTheFetchedFile)
{
    test::Standins bench;
    bench.add_program("viewer");
    test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    std::ofstream(share_path() / "photo.png") << "png";
    const core::RemoteFolder share{"10.0.0.5", "Public", {}, std::nullopt};
    const core::DesktopProgram viewer{"Viewer", "viewer --open=%f --full", {"image/png"}, "viewer.desktop"};
    struct Case {
        const char* name;
        std::string item;
        core::DesktopProgram program;
        const char* sentence;
    };
    const Case cases[] = {
        {"a picture", "photo.png", viewer, ""},
        {"a program kind is refused", "setup.exe", viewer, program_sentence},
        {"an Exec value with no words", "photo.png", {"Empty", "%i", {}, ""}, "That program could not be started."},
        {"a program that is not there",
            "photo.png",
            {"Gone", "zorvik-no-such-viewer %f", {}, ""},
            "That program could not be started."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::open_share_item_with(*m_remote, share, c.item, c.program).value_or(""), c.sentence);
    }
    ASSERT_TRUE(bench.wait_for_finished_calls("viewer", 1));
    const auto calls = bench.calls("viewer");
    ASSERT_EQ(calls.size(), 1U);
    ASSERT_EQ(calls[0].arguments.size(), 2U);
    EXPECT_TRUE(calls[0].arguments[0].starts_with("--open=" + (m_root / "cache").string()));
    EXPECT_TRUE(calls[0].arguments[0].ends_with("/photo.png"));
    EXPECT_EQ(calls[0].arguments[1], "--full");
}

TEST_F(OpenItems, TheCacheKeepsFilesTenMinutes)
{
    test::ScopedEnv cache("XDG_CACHE_HOME", (m_root / "cache").string());
    const fs::path folder = core::open_cache_folder();
    EXPECT_EQ(folder, m_root / "cache" / "zorvik-network-manager" / "open");
    struct Case {
        const char* name;
        std::chrono::seconds age;
        bool kept;
    };
    const Case cases[] = {
        {"nine minutes old", 540s, true},
        {"eleven minutes old", 660s, false},
        {"from the future", -120s, true},
    };
    const auto now = fs::file_time_type::clock::now();
    for (const auto& c : cases) {
        fs::create_directories(folder / c.name);
        std::ofstream(folder / c.name / "file") << "x";
        fs::last_write_time(folder / c.name, now - c.age);
    }
    core::clean_open_cache_folder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder / c.name), c.kept);
    }
}

TEST_F(OpenItems, LocationsOpenInTheFileManager)
{
    test::Standins bench;
    std::ofstream(m_root / "file.txt") << "x";
    struct Case {
        const char* name;
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {"a share", "smb://192.168.1.5/Music", true},
        {"an existing folder", m_root.string(), true},
        {"a relative path", "remote", false},
        {"a file", (m_root / "file.txt").string(), false},
        {"the bare scheme", "smb://", false},
        {"a control character", "smb://192.168.1.5/Mu\nsic", false},
    };
    std::size_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = core::open_location(c.address);
        if (!c.opened) {
            EXPECT_EQ(result.value_or(""), "That location could not be opened.");
            continue;
        }
        EXPECT_EQ(result, std::nullopt);
        ++opened;
        ASSERT_TRUE(bench.wait_for_finished_calls("xdg-open", opened));
        EXPECT_EQ(bench.calls("xdg-open").back().arguments, std::vector<std::string>{c.address});
    }
    EXPECT_EQ(bench.calls("xdg-open").size(), opened);
}

} // namespace
