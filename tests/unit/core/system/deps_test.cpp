#include "core/system/deps.h"
#include "support/standins.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using core::PackageFamily;

class TempTree
{
public:
    TempTree()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvik-deps-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
    }
    ~TempTree()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path touch(const std::string& relative)
    {
        const auto path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "";
        return path;
    }
    [[nodiscard]] const fs::path& root() const
    {
        return m_root;
    }

private:
    fs::path m_root;
};

class ScopedPath
{
public:
    explicit ScopedPath(const std::string& value)
    {
        const char* old = std::getenv("PATH");
        m_old = old ? old : "";
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath()
    {
        ::setenv("PATH", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

TEST(OsRelease, Families)
{
    struct Case {
        const char* name;
        std::optional<std::string> text;
        PackageFamily family;
    };
    const Case cases[] = {
        {"pop with ubuntu and debian", "NAME=\"Pop!_OS\"\nID=pop\nID_LIKE=\"ubuntu debian\"\n", PackageFamily::Apt},
        {"arch", "ID=arch\n", PackageFamily::Pacman},
        {"single-quoted fedora", "ID='fedora'\n", PackageFamily::Dnf},
        {"opensuse-tumbleweed", "ID=\"opensuse-tumbleweed\"\nID_LIKE=\"opensuse suse\"\n", PackageFamily::Zypper},
        {"debian wins over arch by rule order", "ID=arch\nID_LIKE=debian\n", PackageFamily::Apt},
        {"other keys ignored", "NAME=debian\nVERSION_ID=ubuntu\n", PackageFamily::Unknown},
        {"no file", std::nullopt, PackageFamily::Unknown},
        {"empty", "", PackageFamily::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::family_from_os_release(c.text), c.family);
    }
}

std::vector<std::string> descriptions(const std::vector<const core::DependencyEntry*>& entries)
{
    std::vector<std::string> out;
    for (const auto* entry : entries)
        out.push_back(entry->description);
    return out;
}

TEST(MissingLibraries, DisplayGroups)
{
    const std::vector<std::string> base{"libfontconfig.so.1", "libfreetype.so.6", "libxkbcommon.so.0", "libcurl.so.4"};
    const std::vector<std::string> x11{"libX11.so.6", "libxcb.so.1", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2"};
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> missing;
    };
    std::vector<std::string> all_x11 = base;
    all_x11.insert(all_x11.end(), x11.begin(), x11.end());
    std::vector<std::string> x11_short_two = base;
    x11_short_two.insert(x11_short_two.end(), x11.begin(), x11.end() - 2);
    std::vector<std::string> x11_short_one = base;
    x11_short_one.insert(x11_short_one.end(), x11.begin(), x11.end() - 1);
    const Case cases[] = {
        {"X11 complete, Wayland missing", all_x11, {}},
        {"Wayland has fewer missing", x11_short_two, {"Wayland desktop support"}},
        {"a tie reports the X11 group", x11_short_one, {"Screen sizes (X11)"}},
        {"nothing at all",
            {},
            {"Font lookup",
                "Font drawing",
                "Keyboard handling",
                "Connection checks and the speed test (libcurl)",
                "Wayland desktop support"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        for (const auto& file : c.present)
            tree.touch("lib/" + file);
        EXPECT_EQ(descriptions(core::missing_libraries({tree.root() / "lib"})), c.missing);
    }
}

TEST(DependencyMissing, PathFoldersCountAndAbsolutePathsMustExist)
{
    TempTree tree;
    tree.touch("elsewhere/secret-tool");
    const auto& programs = core::dependency_programs();
    {
        ScopedPath path((tree.root() / "elsewhere").string());
        EXPECT_FALSE(core::dependency_missing(programs[0], {}));
    }
    ScopedPath path("/nonexistent-zorvik");
    EXPECT_TRUE(core::dependency_missing(programs[0], {}));
    EXPECT_FALSE(core::dependency_missing(programs[0], {tree.root() / "elsewhere"}));
    EXPECT_TRUE(core::dependency_missing(core::DependencyEntry{"none", {}, {}, false}, {tree.root() / "elsewhere"}));
    const auto keyring = tree.touch("security/pam_gnome_keyring.so");
    EXPECT_TRUE(core::dependency_missing(programs[1], {tree.root() / "security"}, tree.root()))
        << "the keyring module is found only at its absolute paths";
    tree.touch("lib/x86_64-linux-gnu/security/pam_gnome_keyring.so");
    EXPECT_FALSE(core::dependency_missing(programs[1], {}, tree.root())) << "one of its paths, below the root";
    EXPECT_FALSE(core::dependency_missing(core::DependencyEntry{"abs", {keyring.string()}, {}, false}, {}));
}

TEST(ProgramInstalled, ExecutableFilesInPathOrTheUsualFolders)
{
    TempTree tree;
    const fs::path tool = tree.touch("bin/zorvik-tool");
    fs::permissions(tool, fs::perms::owner_all);
    tree.touch("bin/zorvik-plain");
    fs::create_directories(tree.root() / "bin/zorvik-folder");
    struct Case {
        const char* name;
        std::string path;
        const char* program;
        bool expected;
    };
    const std::string bin = (tree.root() / "bin").string();
    const Case cases[] = {
        {"an executable file in a PATH folder", "/nonexistent-zorvik:" + bin, "zorvik-tool", true},
        {"a file that cannot be run", bin, "zorvik-plain", false},
        {"a folder of that name", bin, "zorvik-folder", false},
        {"the usual program folders count without PATH", "/nonexistent-zorvik", "sh", true},
        {"found nowhere", bin, "zorvik-no-such-program", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPath path(c.path);
        EXPECT_EQ(core::program_installed(c.program), c.expected);
    }
}

TEST(DependencyReport, WindowsLikeComputerListsEverythingWithoutPackages)
{
    ScopedPath path("/nonexistent-zorvik");
    const TempTree nothing;
    const core::DependencyPlaces places{PackageFamily::Unknown, {}, {}, nothing.root()};
    const auto missing = core::missing_dependencies(places);
    EXPECT_EQ(core::dependency_report(PackageFamily::Unknown, missing),
        "These parts are missing:\n"
        "  - Font lookup\n"
        "  - Font drawing\n"
        "  - Keyboard handling\n"
        "  - Connection checks and the speed test (libcurl)\n"
        "  - Wayland desktop support\n"
        "  - Saving sign-ins in the password store (secret-tool)\n"
        "  - Unlocking the password store when you log in\n"
        "  - Looking inside other computers' shared folders (smbclient)\n"
        "  - Sharing folders from this computer (Samba)\n"
        "  - Making and listing this computer's shared folders (net usershare)\n"
        "  - Opening files from shared folders (gio)\n"
        "  - Asking for your password when a change needs it (pkexec)\n"
        "  - Opening files in your own programs (xdg-open)\n"
        "  - Printer sharing (CUPS tools)\n"
        "  - Adding and sharing printers (lpadmin)\n"
        "  - The Wi-Fi pages (nmcli)\n"
        "  - The network view and the route table (ip)\n"
        "  - The ping tool (ping)\n"
        "  - The route tool (traceroute)\n"
        "  - The name lookup tool (nslookup)\n"
        "  - The firewall check and fix (ufw or firewalld)\n"
        "  - Choosing a folder to share (zenity or kdialog)\n"
        "  - Alert sounds (paplay, pw-play or aplay)\n"
        "After the password-store part is installed, delete any old keyring in \"Passwords and Keys\", log out and "
        "in, and sign in to your servers once more. Then saved sign-ins are ready after every login.\n"
        "This kind of Linux was not recognised, so please install them with your package manager.\n");
    EXPECT_FALSE(core::build_install_command(PackageFamily::Unknown,
        core::install_package_names(PackageFamily::Unknown, missing)));
}

// The tables name what the program starts or loads on Linux, and nothing it never calls: --install-deps offers the
// packages those come in. A helper the program does without, which comes in the package of a tool it needs, has no
// entry of its own: that tool's entry offers its package, and a missing helper is never reported apart.
TEST(DependencyTables, NameWhatTheProgramCalls)
{
    const auto& libraries = core::dependency_libraries();
    const auto& programs = core::dependency_programs();
    const auto entry_of = [&](const std::string& file) -> const core::DependencyEntry* {
        for (const auto* table : {&libraries, &programs})
            for (const auto& entry : *table)
                if (std::find(entry.files.begin(), entry.files.end(), file) != entry.files.end())
                    return &entry;
        return nullptr;
    };
    struct Case {
        const char* file;
        const char* apt_package; // none: the program never calls it
        const char* comes_with = nullptr; // the tool whose entry offers the helper's package
    };
    const Case cases[] = {
        {"nmcli", "network-manager"},
        {"ip", "iproute2"},
        {"ping", "iputils-ping"},
        {"traceroute", "traceroute"},
        {"nslookup", "bind9-dnsutils"},
        {"ufw", "ufw"},
        {"firewall-cmd", "ufw"},
        {"secret-tool", "libsecret-tools"},
        {"smbclient", "smbclient"},
        {"smbd", "samba"},
        {"net", "samba-common-bin"},
        {"lpstat", "cups-client"},
        {"lpadmin", "cups-client"},
        {"pkexec", "policykit-1"},
        {"xdg-open", "xdg-utils"},
        {"gio", "libglib2.0-bin"},
        {"zenity", "zenity"},
        {"paplay", "pulseaudio-utils"},
        {"aplay", "pulseaudio-utils"},
        {"libcurl.so.4", "libcurl4"},
        {"notify-send", nullptr},
        // Asked only where smbd keeps its pid file, with Samba's usual folder when it is missing.
        {"testparm", "samba-common-bin", "net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto* entry = entry_of(c.file);
        if (!c.apt_package || c.comes_with) {
            EXPECT_EQ(entry, nullptr) << entry->description;
            if (!c.apt_package)
                continue;
            entry = entry_of(c.comes_with);
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->packages[static_cast<std::size_t>(PackageFamily::Apt)], c.apt_package);
        EXPECT_FALSE(entry->display) << "no display library is loaded on first use";
    }
    const auto firewall = entry_of("ufw");
    ASSERT_NE(firewall, nullptr);
    EXPECT_EQ(firewall->packages[static_cast<std::size_t>(PackageFamily::Dnf)], "firewalld");
    EXPECT_EQ(firewall, entry_of("firewall-cmd")) << "either firewall will do";

    // With only firewalld there, no firewall is missing.
    TempTree tree;
    const fs::path tool = tree.touch("bin/firewall-cmd");
    fs::permissions(tool, fs::perms::owner_all);
    ScopedPath path((tree.root() / "bin").string());
    EXPECT_FALSE(core::dependency_missing(*firewall, {}));
}

TEST(DependencyReport, KnownFamilyNamesPackagesAndOffersTheInstall)
{
    const auto& programs = core::dependency_programs();
    EXPECT_EQ(core::dependency_report(PackageFamily::Dnf, {&programs[2]}),
        "These parts are missing:\n"
        "  - Looking inside other computers' shared folders (smbclient) (package: samba-client)\n"
        "Run with --install-deps to install them (you will be asked for your password).\n");
    EXPECT_EQ(core::dependency_report(PackageFamily::Apt, {}), "Everything this program needs is already installed.\n");
}

TEST(InstallCommand, SortedUniqueNamesPerFamily)
{
    const auto& programs = core::dependency_programs();
    const core::DependencyEntry twin{"twin", {"x"}, {"smbclient", "smbclient", "samba-client", "samba-client"}, false};
    const auto names = core::install_package_names(PackageFamily::Apt, {&programs[7], &programs[2], &twin});
    EXPECT_EQ(names, (std::vector<std::string>{"smbclient", "xdg-utils"}));
    EXPECT_EQ(core::build_install_command(PackageFamily::Apt, names),
        (std::vector<std::string>{"pkexec", "apt-get", "install", "-y", "smbclient", "xdg-utils"}));
    EXPECT_EQ(core::build_install_command(PackageFamily::Pacman, {"a"}),
        (std::vector<std::string>{"pkexec", "pacman", "-S", "--needed", "--noconfirm", "a"}));
    EXPECT_EQ(core::build_install_command(PackageFamily::Dnf, {"a"}),
        (std::vector<std::string>{"pkexec", "dnf", "install", "-y", "a"}));
    EXPECT_EQ(core::build_install_command(PackageFamily::Zypper, {"a"}),
        (std::vector<std::string>{"pkexec", "zypper", "--non-interactive", "install", "a"}));
    EXPECT_FALSE(core::build_install_command(PackageFamily::Apt, {}));
}

// What is missing is worked out from the bench alone: every library in a folder of its own, PATH holding only
// stand-ins for the programs that are present, and a root folder that holds the keyring module or not. smbclient
// and gio are missing.
TEST(InstallDependencies, RunsThePackageToolThroughPkexecForWhatIsMissing)
{
    const std::vector<std::string> with_keyring{"apt-get",
        "install",
        "-y",
        "libglib2.0-bin",
        "libpam-gnome-keyring",
        "smbclient"};
    const std::vector<std::string> without_keyring{"apt-get", "install", "-y", "libglib2.0-bin", "smbclient"};
    const std::string still_missing = "Installed, but some parts are still missing.";

    struct Case {
        const char* name;
        bool keyring_module;
        int pkexec_exit;
        bool installs_the_programs;
        std::vector<std::string> arguments;
        std::optional<std::string> value;
        std::string error;
        int places_asked; // after a finished install they are looked at again
    };
    const Case cases[] = {
        {"password refused",
            false,
            126,
            false,
            with_keyring,
            std::nullopt,
            "The password was not accepted, or the window was closed. Nothing was changed.",
            1},
        {"password window closed",
            false,
            127,
            false,
            with_keyring,
            std::nullopt,
            "The password was not accepted, or the window was closed. Nothing was changed.",
            1},
        {"the installer failed",
            false,
            100,
            false,
            with_keyring,
            std::nullopt,
            "The installation did not finish. Nothing else was changed.",
            1},
        {"the installer ran but nothing came", false, 0, false, with_keyring, std::nullopt, still_missing, 2},
        {"the installer brought the programs but not the keyring module",
            false,
            0,
            true,
            with_keyring,
            std::nullopt,
            still_missing,
            2},
        {"the installer brought the programs; the keyring module was there",
            true,
            0,
            true,
            without_keyring,
            "Installed. You can start the program now.",
            "",
            2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree libraries;
        for (const auto& entry : core::dependency_libraries())
            for (const auto& file : entry.files)
                libraries.touch(file);
        TempTree root;
        if (c.keyring_module)
            root.touch("usr/lib/security/pam_gnome_keyring.so");
        test::Standins bench;
        ScopedPath path((bench.folder() / "bin").string());
        for (const auto& entry : core::dependency_programs())
            for (const auto& file : entry.files)
                if (!fs::path(file).is_absolute() && file != "smbclient" && file != "gio")
                    bench.add_program(file);
        test::StandinAnswer answer;
        answer.exit_code = c.pkexec_exit;
        answer.hold = true;
        bench.set_answer("pkexec", answer);

        core::Result<std::string> result;
        int places_asked = 0;
        std::thread install([&] {
            result = core::install_dependencies([&] {
                ++places_asked;
                return core::DependencyPlaces{PackageFamily::Apt, {libraries.root()}, {}, root.root()};
            });
        });
        const bool asked = bench.wait_for_call("pkexec", 1);
        if (asked && c.installs_the_programs) {
            bench.add_program("smbclient");
            bench.add_program("gio");
        }
        bench.release("pkexec", 1);
        install.join();
        ASSERT_TRUE(asked);
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(places_asked, c.places_asked);
        const auto calls = bench.calls("pkexec");
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].arguments, c.arguments);
    }
}

} // namespace
