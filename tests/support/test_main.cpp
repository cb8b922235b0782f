#include <QApplication>

#include <gtest/gtest.h>

// Every test program gets an application object, so sockets, timers and QML can run; the offscreen platform keeps
// windows off any screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
