#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

// A shard's cases start inner test programs of their own; those must run their whole filter, so the shard settings
// leave the environment once this program has picked its cases (which happens before the program starts).
class ShardSettingsStayHere final : public testing::EmptyTestEventListener
{
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        unsetenv("GTEST_SHARD_STATUS_FILE");
    }
};

} // namespace

// Every test program gets an application object, so sockets, timers and QML can run; the offscreen platform keeps
// windows off any screen.
int main(int argc, char** argv)
{
    // A bench that shares the clipboard with other programs names a real platform (inside its own display).
    const QByteArray platform = qgetenv("ZORVIK_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qputenv("QT_QUICK_BACKEND", "software");
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShardSettingsStayHere);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
