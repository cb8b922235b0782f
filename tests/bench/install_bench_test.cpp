#include "core/install/install_places.h"
#include "support/bench_skip.h"
#include "support/program_run.h"
#include "support/standins.h"

#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// "--install-for-me" for real inside a network namespace: the copy, the registration through the stand-ins and the
// installed copy's detached start.

namespace
{

namespace fs = std::filesystem;

std::string read_installed_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InstallBench, InstallForMeCopiesRegistersAndStartsTheInstalledCopy)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "needs root and unshare: the installed copy starts in the real-network mode";
    test::Standins standins;
    standins.set_answer("powershell.exe", {"4\n", "", 0});
    const fs::path root = standins.folder() / "root";
    fs::create_directories(root);
    const auto result = test::run_program(QStandardPaths::findExecutable(QStringLiteral("unshare")).toStdString(),
        {"-n", "sh", ZORVIK_BENCH_DIR "/install/install_for_me.sh", test::program_path(), root.string()},
        QProcessEnvironment::systemEnvironment(),
        300000);
    ASSERT_TRUE(result.finished) << result.out << result.err;
    const auto values = test::key_values(result.out);
    ASSERT_EQ(values.count("exit"), 1U) << result.out << result.err;
    EXPECT_EQ(values.at("exit"), "0") << read_installed_file(root / "err.txt");
    EXPECT_EQ(values.at("found"), "1") << "the installed copy was started";
    EXPECT_EQ(values.count("ended"), 1U);

    const fs::path folder = root / "local" / "Programs" / "Zorvik Network Manager";
    EXPECT_EQ(read_installed_file(root / "out.txt"),
        "Zorvik Network Manager is installed in " + folder.string()
            + ".\n\nIt is on your Desktop and in the Start menu, and it is starting now.\n\nLinking computers is not "
              "allowed through the Windows firewall yet: an install just for you does not change the firewall. You "
              "can allow it later from the Link page.\n");
    EXPECT_EQ(read_installed_file(folder / "zorvik-network-manager.exe"), read_installed_file(test::program_path()));
    std::vector<std::vector<std::string>> adds;
    for (const auto& call : standins.calls("reg.exe"))
        if (!call.arguments.empty() && call.arguments[0] == "add" && call.arguments[1] == core::uninstall_key(false))
            adds.push_back(call.arguments);
    ASSERT_EQ(adds.size(), 9U);
    EXPECT_EQ(adds[5][3], "UninstallString");
    EXPECT_EQ(adds[5][7], "\"" + (folder / "zorvik-network-manager.exe").string() + "\" --uninstall");
    EXPECT_EQ(adds[7][5], "REG_DWORD");
    EXPECT_EQ(adds[8][7], "1");
}

} // namespace
