#include "core/system/deps.h"
#include "lib/start/command_line.h"
#include "support/program_run.h"
#include "support/standins.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

namespace
{

using lib::usage_text;

// `shown` is the argument exactly as the error line names it.
std::string unknown(const std::string& shown)
{
    return "Unknown option: " + shown + "\n\n" + usage_text() + "\n";
}

std::string needs_value(const std::string& option)
{
    return option + " needs a value\n\n" + usage_text() + "\n";
}

// Only options that end the process before any window or network work are run as whole processes here.
struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int exit_code;
};

TEST(ProgramCommandLine, EndsWithExactStreamsAndExitCode)
{
    const std::string keyring_prefix = "secret-tool installed: ";
    const std::vector<CliCase> cases = {
        {"short help", {"-h"}, usage_text(), "", 0},
        {"long help", {"--help"}, usage_text(), "", 0},
        {"help after flags", {"--demo", "--no-link", "--help"}, usage_text(), "", 0},
        {"help stops the pass before a bad option", {"--help", "--bogus"}, usage_text(), "", 0},
        // Named bare, as typed; in quotes only where the bare text would hide it.
        {"upper-case H is unknown", {"-H"}, "", unknown("-H"), 2},
        {"unknown option", {"--bogus"}, "", unknown("--bogus"), 2},
        {"unknown before an acting option", {"--bogus", "--check-deps"}, "", unknown("--bogus"), 2},
        {"empty argument", {""}, "", unknown("\"\""), 2},
        {"spaces only", {"  "}, "", unknown("\"  \""), 2},
        {"an option with a space after it", {"--demo "}, "", unknown("\"--demo \""), 2},
        {"an option with a space before it", {" --demo"}, "", unknown("\" --demo\""), 2},
        {"a tab at its end", {"--demo\t"}, "", unknown("\"--demo\t\""), 2},
        {"a line break at its end", {"--demo\n"}, "", unknown("\"--demo\n\""), 2},
        {"a no-break space at its end", {"--demo\xC2\xA0"}, "", unknown("\"--demo\xC2\xA0\""), 2},
        {"a zero width space alone", {"\xE2\x80\x8B"}, "", unknown("\"\xE2\x80\x8B\""), 2},
        {"a word joiner at its end", {"--demo\xE2\x81\xA0"}, "", unknown("\"--demo\xE2\x81\xA0\""), 2},
        {"a byte order mark before it", {"\xEF\xBB\xBF--demo"}, "", unknown("\"\xEF\xBB\xBF--demo\""), 2},
        {"a language tag alone", {"\xF3\xA0\x80\x81"}, "", unknown("\"\xF3\xA0\x80\x81\""), 2},
        {"a musical format character at its end", {"x\xF0\x9D\x85\xB3"}, "", unknown("\"x\xF0\x9D\x85\xB3\""), 2},
        {"a format character of another plane before it",
            {"\xF3\xA0\x80\x81x"},
            "",
            unknown("\"\xF3\xA0\x80\x81x\""),
            2},
        {"a combining grapheme joiner alone", {"\xCD\x8F"}, "", unknown("\"\xCD\x8F\""), 2},
        {"a Hangul filler alone", {"\xE3\x85\xA4"}, "", unknown("\"\xE3\x85\xA4\""), 2},
        {"a blank Braille pattern alone", {"\xE2\xA0\x80"}, "", unknown("\"\xE2\xA0\x80\""), 2},
        {"a drawn character of another plane stays bare", {"x\xF0\x9F\x98\x80"}, "", unknown("x\xF0\x9F\x98\x80"), 2},
        {"a zero width space inside stays bare", {"--de\xE2\x80\x8Bmo"}, "", unknown("--de\xE2\x80\x8Bmo"), 2},
        {"a space inside is seen", {"--no link"}, "", unknown("--no link"), 2},
        {"quotes of its own stay bare", {"\"-x\""}, "", unknown("\"-x\""), 2},
        {"positional word", {"network.json"}, "", unknown("network.json"), 2},
        {"equals form is not an option", {"--config=x.json"}, "", unknown("--config=x.json"), 2},
        {"combined short options", {"-hh"}, "", unknown("-hh"), 2},
        {"config without value", {"--config"}, "", needs_value("--config"), 2},
        {"config with an empty value", {"--config", "", "--bogus"}, "", needs_value("--config"), 2},
        {"speed-url without value", {"--demo", "--speed-url"}, "", needs_value("--speed-url"), 2},
        {"config takes an option as its value", {"--config", "--help", "--bogus"}, "", unknown("--bogus"), 2},
        {"invalid UTF-8 is shown replaced", {"--\xff\xfe"}, "", unknown("--\xEF\xBF\xBD\xEF\xBF\xBD"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::run_program(test::program_path(), c.arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exit_code, c.exit_code);
    }
}

// The options that take a value, as the usage text names them: an option followed by a word in capitals.
std::vector<std::string> value_options_in_usage()
{
    std::vector<std::string> options;
    std::istringstream lines(usage_text());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string option, value;
        if (!(words >> option >> value) || !option.starts_with("--"))
            continue;
        if (std::all_of(value.begin(), value.end(), [](char c) {
                return c >= 'A' && c <= 'Z';
            }))
            options.push_back(option);
    }
    return options;
}

TEST(ProgramCommandLine, EveryOptionWithAValueRefusesAnEmptyOne)
{
    const auto options = value_options_in_usage();
    ASSERT_EQ(options, (std::vector<std::string>{"--config", "--speed-url"}));
    for (const std::string& option : options) {
        struct Place {
            const char* name;
            std::vector<std::string> arguments;
        };
        const Place places[] = {
            {"alone", {option, ""}},
            {"after a flag", {"--demo", option, ""}},
            {"before a flag", {option, "", "--demo"}},
            {"after a good value of its own", {option, "x", option, ""}},
        };
        for (const auto& place : places) {
            SCOPED_TRACE(option + " " + place.name);
            // The pass refuses it before anything starts, so a whole process is never run on the real network.
            const auto parsed = lib::parse_command_line(place.arguments);
            const auto* error = std::get_if<lib::CommandLineError>(&parsed);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->message, needs_value(option));
        }
        SCOPED_TRACE(option + " as a whole process");
        const auto result = test::run_program(test::program_path(), {"--demo", option, "", "--bogus"});
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, needs_value(option));
        EXPECT_EQ(result.exit_code, 2);
    }
}

TEST(ProgramCommandLine, UsageTextIsTwentyLines)
{
    const std::string& text = usage_text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
    EXPECT_TRUE(text.starts_with("Zorvik Network Manager\n\nUsage: zorvik-network-manager [options]\n\n"));
    EXPECT_TRUE(text.ends_with("  -h, --help        show this help\n"));
    EXPECT_EQ(text.find("--elevated"), std::string::npos);
    EXPECT_EQ(text.find("--uninstall-everyone"), std::string::npos);
    // The removal works on Linux too, so its line is not marked as Windows' alone.
    EXPECT_NE(text.find("\n  --uninstall       remove what the program made for you: on Windows its install, on Linux"),
        std::string::npos);
    // Everything it removes on Linux is named, the copies on the desktop too.
    EXPECT_NE(text.find("on Linux its menu entries, icons, desktop copies and start-at-login entry (settings and saved "
                        "sign-ins are kept)\n"),
        std::string::npos);
}

TEST(ProgramCommandLine, HostileArgumentsEndCleanly)
{
    const std::vector<std::vector<std::string>> vectors = {
        {std::string(120000, 'x')}, // near the kernel's limit for one argument
        {std::string("\x01\x02\x1b[31m", 7)},
        std::vector<std::string>(5000, "--demo-not"),
        {"--config", std::string(100000, '/'), "--bogus"},
    };
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        SCOPED_TRACE(i);
        const auto result = test::run_program(test::program_path(), vectors[i]);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_TRUE(result.err.starts_with("Unknown option: "));
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(ProgramCommandLine, CheckKeyringReportsWithoutSecrets)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/4242"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const auto result = test::run_program(test::program_path(), {"--check-keyring", "--bogus"}, environment);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    const std::string tail = "DBUS_SESSION_BUS_ADDRESS: (not set)\n"
                             "XDG_RUNTIME_DIR: /run/user/4242\n"
                             "address the program will use instead: (none needed)\n"
                             "saved sign-ins found: 0 (entries in the store: 0)\n";
    EXPECT_TRUE(result.out.starts_with("secret-tool installed: "));
    EXPECT_TRUE(result.out.ends_with(tail)) << result.out;
}

TEST(ProgramCommandLine, CheckDepsPrintsTheReportUnchanged)
{
    const std::string report = core::check_dependencies();
    for (const auto& arguments : {std::vector<std::string>{"--check-deps"}, {"--check-deps", "--bogus"}}) {
        SCOPED_TRACE(arguments.size());
        const auto result = test::run_program(test::program_path(), arguments);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, report);
        EXPECT_EQ(result.err, "");
    }
}

TEST(ProgramCommandLine, InstallDepsRunsThePackageToolThroughPkexec)
{
    test::Standins bench;
    const auto places = core::dependency_places();
    const auto missing = core::missing_dependencies(places);
    // Whatever this machine has, the pkexec runs themselves are checked on a bench of their own:
    // InstallDependencies.RunsThePackageToolThroughPkexecForWhatIsMissing.
    if (missing.empty()) {
        const auto result = test::run_program(test::program_path(), {"--install-deps"});
        EXPECT_EQ(result.out, "Nothing to install.\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_TRUE(bench.calls("pkexec").empty());
        return;
    }
    const auto command =
        core::build_install_command(places.family, core::install_package_names(places.family, missing));
    if (!command) {
        const auto result = test::run_program(test::program_path(), {"--install-deps"});
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "This kind of Linux was not recognised. Please install the missing parts yourself.\n");
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_TRUE(bench.calls("pkexec").empty());
        return;
    }

    struct Case {
        const char* name;
        int pkexec_exit;
        std::string out;
        std::string err;
        int exit_code;
    };
    const Case cases[] = {
        {"password refused",
            126,
            "",
            "The password was not accepted, or the window was closed. Nothing was changed.\n",
            1},
        {"the installer failed", 100, "", "The installation did not finish. Nothing else was changed.\n", 1},
        {"installer ran but the parts are still missing", 0, "", "Installed, but some parts are still missing.\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::StandinAnswer answer;
        answer.exit_code = c.pkexec_exit;
        bench.set_answer("pkexec", answer);
        const auto before = bench.calls("pkexec").size();
        const auto result = test::run_program(test::program_path(), {"--install-deps"});
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exit_code, c.exit_code);
        const auto calls = bench.calls("pkexec");
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().arguments, std::vector<std::string>(command->begin() + 1, command->end()));
    }

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent-zorvik"));
    const auto result = test::run_program(test::program_path(), {"--install-deps"}, environment);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("Could not start the installer (")) << result.err;
    EXPECT_TRUE(result.err.ends_with("). Is pkexec available?\n")) << result.err;
}

// The pass itself, for what a whole process would only show through a window or the network.
TEST(CommandLinePass, RecordsFlagsAndKeepsTheLastValue)
{
    const auto parsed = lib::parse_command_line(
        {"--config", "a.json", "--speed-url", "u1", "--config", "b.json", "--speed-url", "u2", "--no-link"});
    const auto* values = std::get_if<lib::CommandLineValues>(&parsed);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->network_file, std::filesystem::path("b.json"));
    EXPECT_EQ(values->speed_url, "u2");
    EXPECT_FALSE(values->link_on);
    EXPECT_TRUE(values->real_network);
}

TEST(CommandLinePass, DefaultsBeforeAnyArgument)
{
    const auto parsed = lib::parse_command_line({});
    const auto* values = std::get_if<lib::CommandLineValues>(&parsed);
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->real_network);
    EXPECT_TRUE(values->link_on);
    EXPECT_FALSE(values->background || values->share_folder || values->shares_only || values->elevated);
    EXPECT_FALSE(values->network_file);
    EXPECT_EQ(values->speed_url, lib::default_speed_url());
    EXPECT_TRUE(values->speed_url.starts_with("https://"));
    EXPECT_TRUE(values->speed_url.ends_with("/speedtest/speedtest-100mb.bin"));
}

TEST(CommandLinePass, ConfigValueIsTakenWhateverItLooksLike)
{
    const auto parsed = lib::parse_command_line({"--config", "--demo"});
    const auto* values = std::get_if<lib::CommandLineValues>(&parsed);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->network_file, std::filesystem::path("--demo"));
    EXPECT_TRUE(values->real_network);
}

TEST(CommandLinePass, ElevatedCountsOnlyBeforeTheEveryoneOptions)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        lib::ActingOption expected;
    };
    const Case cases[] = {
        {"elevated first", {"--elevated", "--install-for-everyone"}, lib::ActingOption::InstallForEveryoneElevated},
        {"elevated too late", {"--install-for-everyone", "--elevated"}, lib::ActingOption::InstallForEveryone},
        {"uninstall everyone alone", {"--uninstall-everyone"}, lib::ActingOption::Uninstall},
        {"uninstall everyone elevated",
            {"--elevated", "--uninstall-everyone"},
            lib::ActingOption::UninstallEveryoneElevated},
        {"plain uninstall stays plain", {"--elevated", "--uninstall"}, lib::ActingOption::Uninstall},
        {"install for me ignores elevation", {"--elevated", "--install-for-me"}, lib::ActingOption::InstallForMe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = lib::parse_command_line(c.arguments);
        const auto* acting = std::get_if<lib::ActingRequest>(&parsed);
        ASSERT_NE(acting, nullptr);
        EXPECT_EQ(acting->option, c.expected);
    }
}

} // namespace
