#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/system/process_run.h"
#include "support/peak_memory.h"
#include "support/scoped_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace
{

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UsershareReaders, ConfigurationAndListing)
{
    const auto conf =
        core::read_smb_conf_shares("[global]\n path = /nope\n[Photos]\r\n path = /srv/photos\n read only = "
                                   "no\n guest ok = yes\n[NoPath]\n comment = x\n[homes]\n path = /home\n"
                                   "[printers]\n path = /var/spool\n");
    ASSERT_EQ(conf.size(), 2U);
    EXPECT_EQ(conf[0].name, "Photos");
    EXPECT_TRUE(conf[0].writable);
    EXPECT_TRUE(conf[0].guest_ok);
    EXPECT_FALSE(conf[0].can_stop);
    EXPECT_EQ(conf[1].name, "homes");
    const auto listed = core::read_usershare_info("[Docs]\npath=/d\nusershare_acl=S-1-1-0:R,\nguest_ok=n\n\n[Music]\n"
                                                  "path=/m\nusershare_acl=Everyone:F,\nguest_ok=y\n[Empty]\n");
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_FALSE(listed[0].writable);
    EXPECT_FALSE(listed[0].guest_ok);
    EXPECT_TRUE(listed[1].writable);
    EXPECT_TRUE(listed[1].guest_ok);
    EXPECT_TRUE(listed[1].can_stop);
}

// Whoever holds full control ("F") anywhere in the access list may change the files.
TEST(UsershareReaders, AccessListGivesWriteAccessFromAnyEntry)
{
    struct Case {
        const char* name;
        std::string acl;
        bool writable;
    };
    const Case cases[] = {
        {"one entry, read only", "S-1-1-0:R,", false},
        {"one entry, full control", "Everyone:F", true},
        {"full control in the second entry", "S-1-5-32-544:R,S-1-1-0:F,", true},
        {"full control in the last of three", "S-1-5-32-544:R, S-1-5-32-545:R, Everyone:F", true},
        {"full control first, then read only", "S-1-1-0:F,S-1-5-32-546:R,", true},
        {"several entries, none full", "S-1-5-32-544:R,S-1-1-0:R,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto listed = core::read_usershare_info("[Docs]\npath=/d\nusershare_acl=" + c.acl + "\nguest_ok=n\n");
        ASSERT_EQ(listed.size(), 1U);
        EXPECT_EQ(listed[0].writable, c.writable);
    }
}

// The generated lines run for real in sh against a file of the test's own.
TEST(UsershareSetup, ConfigurationLinesRunInTheShell)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // A missing line goes right under the section heading, so lines added later stand above earlier ones.
    const Case cases[] = {
        {"no global section gets one",
            "",
            "[global]\n   usershare allow guests = yes\n   usershare max shares = 100\n"
            "   usershare path = /var/lib/samba/usershares\n"},
        {"zero becomes 100, no becomes yes, both edited in place",
            "[global]\nusershare max shares = 0\nusershare allow guests = no\n",
            "[global]\n   usershare path = /var/lib/samba/usershares\nusershare max shares = 100\n"
            "usershare allow guests = yes\n"},
        {"50 stays",
            "[global]\nusershare max shares = 50\n",
            "[global]\n   usershare allow guests = yes\n   usershare path = /var/lib/samba/usershares\n"
            "usershare max shares = 50\n"},
        {"capitalised Global section gets the keys",
            "[Global]\n",
            "[Global]\n   usershare allow guests = yes\n   usershare max shares = 100\n"
            "   usershare path = /var/lib/samba/usershares\n"},
        {"existing path stays",
            "[global]\nusershare path = /srv/us\n",
            "[global]\n   usershare allow guests = yes\n   usershare max shares = 100\nusershare path = /srv/us\n"},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("zorvik-smbconf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "smb.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file) << c.before;
        std::string script =
            "grep -qi '^\\[global\\]' " + file.string() + " || printf '[global]\\n' >> " + file.string();
        script += " && "
            + core::usershare_line("usershare path",
                "/var/lib/samba/usershares",
                core::UsershareLineMode::Never,
                file.string());
        script += " && "
            + core::usershare_line("usershare max shares", "100", core::UsershareLineMode::IfZero, file.string());
        script += " && "
            + core::usershare_line("usershare allow guests", "yes", core::UsershareLineMode::Always, file.string());
        const auto run = core::run_process(core::output_request("sh", {"-c", script}));
        ASSERT_EQ(run.exit_code, 0);
        EXPECT_EQ(read_file(file), c.after);
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(core::usershare_setup_script(core::PackageFamily::Unknown, true), std::nullopt);
    const auto without = core::usershare_setup_script(core::PackageFamily::Unknown, false);
    ASSERT_TRUE(without.has_value());
    EXPECT_TRUE(without->starts_with("(getent group sambashare"));
}

// `net usershare` for real, with a private configuration and user-share folder (no server needed).
TEST(Usershares, AddListAndDeleteForReal)
{
    ASSERT_TRUE(core::run_process(core::silent_request("net", {"help"})).started)
        << "Samba's net tool is missing: scripts/install-deps.sh --with-tests installs it (samba-common-bin)";
    const auto folder = std::filesystem::temp_directory_path() / ("zorvik-usershares-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "us");
    std::filesystem::create_directories(folder / "Shared Docs");
    std::filesystem::permissions(folder / "us",
        std::filesystem::perms::owner_all | std::filesystem::perms::group_all | std::filesystem::perms::sticky_bit);
    const auto conf = folder / "smb.conf";
    std::ofstream(conf) << "[global]\n   usershare path = " << (folder / "us").string()
                        << "\n   usershare max shares = 10\n   usershare allow guests = yes\n   usershare owner only = "
                           "no\n   lock directory = "
                        << folder.string() << "\n   state directory = " << folder.string()
                        << "\n   cache directory = " << folder.string() << "\n   private dir = " << folder.string()
                        << "\n[Fixed]\n   path = /srv\n";
    const test::ScopedEnv config_path("SMB_CONF_PATH", conf.string());
    const auto shared = core::linux_share_folder("My Docs", (folder / "Shared Docs").string(), true, false);
    ASSERT_TRUE(shared.ok()) << shared.error;
    const auto listed = core::list_usershares();
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0].name, "Fixed");
    EXPECT_FALSE(listed[0].can_stop);
    EXPECT_EQ(listed[1].name, "My Docs");
    EXPECT_EQ(listed[1].path, (folder / "Shared Docs").string());
    EXPECT_TRUE(listed[1].writable);
    EXPECT_FALSE(listed[1].guest_ok);
    EXPECT_EQ(core::linux_share_folder("my docs", (folder / "Shared Docs").string(), false, false).error,
        "A share with that name already exists. Choose another name.");
    EXPECT_EQ(core::linux_stop_sharing_folder("Fixed"),
        "That share is set in smb.conf, so it is not stopped from here.");
    EXPECT_EQ(core::linux_stop_sharing_folder("My Docs"), std::nullopt);
    EXPECT_EQ(core::list_usershares().size(), 1U);

    // A name beginning with "-" reaches net as a name, not as an option ("-s" would name a configuration file).
    const auto dashed = core::linux_share_folder("-s", (folder / "Shared Docs").string(), false, false);
    ASSERT_TRUE(dashed.ok()) << dashed.error;
    const auto with_dashed = core::list_usershares();
    ASSERT_EQ(with_dashed.size(), 2U);
    EXPECT_EQ(with_dashed[1].name, "-s");
    EXPECT_EQ(with_dashed[1].path, (folder / "Shared Docs").string());
    EXPECT_EQ(core::linux_stop_sharing_folder("-s"), std::nullopt);
    EXPECT_EQ(core::list_usershares().size(), 1U);

    // A folder given through a link is shared where the link leads, the folder that was checked.
    std::filesystem::create_directory_symlink(folder / "Shared Docs", folder / "link");
    const auto linked = core::share_folder_checked("Linked", (folder / "link").string(), false, false, "me");
    ASSERT_TRUE(linked.ok()) << linked.error;
    const auto with_linked = core::list_usershares();
    ASSERT_EQ(with_linked.size(), 2U);
    EXPECT_EQ(with_linked[1].path, std::filesystem::canonical(folder / "Shared Docs").string());
    EXPECT_EQ(core::linux_stop_sharing_folder("Linked"), std::nullopt);
    std::filesystem::remove_all(folder);
}

// A net that answers the listing with a gibibyte: the share and stop flows say so rather than read a shorter list,
// and no more than the cap is ever held.
TEST(Usershares, ListingPastTheCapIsRefusedWithASentence)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zorvik-net-flood-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "Docs");
    const auto net = folder / "bin" / "net";
    std::ofstream(net) << "#!/bin/sh\nexec head -c 1073741824 /dev/zero\n";
    std::filesystem::permissions(net, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    test::ScopedEnv on_path("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    test::ScopedEnv conf("SMB_CONF_PATH", (folder / "smb.conf").string());
    const std::string sentence = core::output_cut_text("net");

    core::Result<std::vector<core::LocalShare>> listing;
    const auto rise = test::peak_memory_rise([&] {
        EXPECT_TRUE(test::memory_stays_within(test::flood_memory_bound, [&] {
            listing = core::read_usershares();
        }));
    });
    EXPECT_FALSE(listing.ok());
    EXPECT_EQ(listing.error, sentence);
    // Each of these reads the flood too.
    EXPECT_TRUE(test::memory_stays_within(test::flood_memory_bound, [&] {
        EXPECT_EQ(core::linux_share_folder("Docs", (folder / "Docs").string(), false, false).error, sentence);
        EXPECT_EQ(core::linux_stop_sharing_folder("Docs"), sentence);
        EXPECT_TRUE(core::list_usershares().empty());
    }));
    std::filesystem::remove_all(folder);
    if (!rise)
        GTEST_SKIP() << "the peak memory of this process cannot be told here (no /proc, or a sanitizer build)";
    EXPECT_LT(*rise, 100u * 1024 * 1024);
}

} // namespace
