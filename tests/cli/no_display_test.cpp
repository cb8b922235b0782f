#include "core/system/deps.h"
#include "support/program_run.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// An environment as over SSH: no display of any kind, nothing chosen by the user.
QProcessEnvironment without_display(const QString& runtime_dir)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir);
    return environment;
}

TEST(ProgramWithoutDisplay, ReportsTheWindowFailureInsteadOfAborting)
{
    QTemporaryDir runtime; // holds no Wayland socket
    ASSERT_TRUE(runtime.isValid());
    const std::string missing_parts = core::check_dependencies();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::pair<QString, QString>> set;
        std::string named_in_description;
    };
    const std::vector<Case> cases = {
        {"sample network, nothing set", {"--demo"}, {}, "DISPLAY"},
        {"shares browser, nothing set", {"--shares", "--demo"}, {}, "DISPLAY"},
        {"X11 chosen by the user", {"--demo"}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}}, "DISPLAY"},
        {"a display that is not there", {"--demo"}, {{QStringLiteral("DISPLAY"), QStringLiteral(":9871")}}, ":9871"},
        {"a platform that is not installed",
            {"--demo"},
            {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform")}},
            "nosuchplatform"},
        {"a Wayland session without its compositor",
            {"--demo"},
            {{QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")}},
            "Wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto environment = without_display(runtime.path());
        for (const auto& [name, value] : c.set)
            environment.insert(name, value);
        const auto result = test::run_program(test::program_path(), c.arguments, environment);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.crashed) << result.err;
        EXPECT_EQ(result.exit_code, 1) << result.err;
        EXPECT_EQ(result.out, "");

        const std::string head = "The window could not be opened: ";
        ASSERT_TRUE(result.err.starts_with(head)) << result.err;
        const auto line_end = result.err.find('\n');
        const std::string description = result.err.substr(head.size(), line_end - head.size());
        EXPECT_FALSE(description.empty());
        EXPECT_NE(description.find(c.named_in_description), std::string::npos) << description;
        EXPECT_EQ(result.err, head + description + "\n\n" + missing_parts + "Error: " + description + "\n");
    }
}

// QT_QPA_PLATFORM as the user sets it still decides: a platform that needs no display opens the window.
TEST(ProgramWithoutDisplay, PlatformChosenByTheUserIsHonoured)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    for (const char* platform : {"offscreen", "nosuchplatform;offscreen", "OFFSCREEN"}) {
        SCOPED_TRACE(platform);
        auto environment = without_display(runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        // The shares browser on the sample network opens its window and runs until it is stopped.
        const auto result = test::run_program(test::program_path(), {"--shares", "--demo"}, environment, 3000);
        // Still running when stopped: it neither failed to open nor crashed.
        EXPECT_FALSE(result.finished) << result.err;
        EXPECT_EQ(result.err.find("could not be opened"), std::string::npos) << result.err;
    }
}

} // namespace
