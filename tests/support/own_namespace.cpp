#include "support/own_namespace.h"

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace test
{

bool only_loopback_here()
{
    std::ifstream dev("/proc/self/net/dev");
    std::string line;
    int interfaces = 0;
    bool loopback = false;
    // The two heading lines carry no colon.
    while (std::getline(dev, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        ++interfaces;
        loopback = loopback || name == "lo";
    }
    return interfaces == 1 && loopback;
}

InnerRun run_self_in_own_namespace(const char* marker, const char* filter)
{
    QProcess inner;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QStringLiteral("unshare"),
        {QStringLiteral("-n"),
            QStringLiteral("--"),
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    InnerRun run;
    run.finished = inner.waitForFinished(180000);
    run.exit_code = inner.exitCode();
    run.output = inner.readAll().toStdString();
    return run;
}

std::vector<std::string> selected_tests(const char* filter)
{
    QProcess list;
    list.setProcessChannelMode(QProcess::SeparateChannels);
    list.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
        {QStringLiteral("--gtest_list_tests"), QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    std::vector<std::string> names;
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        return names;
    // Suites start in the first column and end with '.'; their tests follow, indented by two blanks.
    std::istringstream lines(list.readAllStandardOutput().toStdString());
    std::string line;
    std::string suite;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            suite = line.substr(0, line.find(' '));
            continue;
        }
        const auto start = line.find_first_not_of(' ');
        const std::string test = line.substr(start, line.find(' ', start) - start);
        // A switched-off case is listed but runs only when asked for by that name.
        if (test.starts_with("DISABLED_") && std::string_view(filter).find("DISABLED_") == std::string_view::npos)
            continue;
        names.push_back(suite + test);
    }
    return names;
}

testing::AssertionResult every_inner_test_passed(const InnerRun& run, const char* filter)
{
    const std::vector<std::string> selected = selected_tests(filter);
    if (selected.empty())
        return testing::AssertionFailure() << "the filter " << filter << " selects no test";
    if (!run.finished)
        return testing::AssertionFailure() << "the inner run did not end:\n" << run.output;
    if (run.exit_code != 0)
        return testing::AssertionFailure() << "the inner run ended with code " << run.exit_code << ":\n" << run.output;
    const std::string passed =
        "[  PASSED  ] " + std::to_string(selected.size()) + (selected.size() == 1 ? " test." : " tests.");
    if (run.output.find(passed) == std::string::npos)
        return testing::AssertionFailure() << "expected \"" << passed << "\" in:\n" << run.output;
    for (const char* mark : {"[  SKIPPED ]", "[  FAILED  ]"})
        if (run.output.find(mark) != std::string::npos)
            return testing::AssertionFailure() << "a line \"" << mark << "\" in:\n" << run.output;
    for (const std::string& name : selected)
        if (run.output.find("[       OK ] " + name + " (") == std::string::npos)
            return testing::AssertionFailure() << name << " did not pass:\n" << run.output;
    return testing::AssertionSuccess();
}

} // namespace test
