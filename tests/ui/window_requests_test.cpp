#include "lib/app/window_requests.h"
#include "lib/start/handoff.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/wait_limits.h"

#include <QTcpSocket>
#include <QTemporaryDir>

#include <thread>

namespace
{

using ui_test::MainWindowTest;

using WindowRequests = MainWindowTest;

using test::wait_until;

TEST_F(WindowRequests, SecondStartsShowTheWindowOrTheShareAFolderPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    lib::HandoffListener listener;
    ASSERT_TRUE(listener.start(0, dir.filePath(QStringLiteral("handoff.sock"))));
    ASSERT_TRUE(listener.tcp_port());
    lib::wire_handoff_requests(listener, *window);

    struct Case {
        const char* name;
        QByteArray line;
        bool share_page;
    };
    const Case cases[] = {
        {"share with CR LF opens the page", "share\r\n", true},
        {"show shows the window", "show\n", false},
        {"upper case is a show", "SHARE\n", false},
        {"share and another word is a show", "share now\n", false},
        {"share after 16 blanks is still read", QByteArray(16, ' ') + "share\n", true},
        {"share after 8192 blanks is never read", QByteArray(8192, ' ') + "share\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->hide();
        window->set_task_open(false);
        window->set_task_title(QString());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, *listener.tcp_port());
        ASSERT_TRUE(client.waitForConnected(test::hang_limit_ms));
        client.write(c.line);
        ASSERT_TRUE(client.waitForBytesWritten(test::hang_limit_ms));
        ASSERT_TRUE(wait_until([&] {
            return window->is_visible();
        }));
        QCoreApplication::processEvents();
        EXPECT_EQ(window->task_title() == QStringLiteral("Share a Folder"), c.share_page);
    }
}

TEST_F(WindowRequests, LinkNoticesAndChangesReachTheWindow)
{
    int changes = 0;
    const core::LinkNotifierHandle notifier = lib::main_window_link_notifier(*window, [&] {
        ++changes;
    });
    std::thread([notifier] {
        notifier->notice("This computer's link key was damaged and has been replaced.");
        notifier->changed();
    }).join();
    ASSERT_TRUE(wait_until([&] {
        return changes == 1;
    }));
    EXPECT_EQ(window->notice_text(), QStringLiteral("This computer's link key was damaged and has been replaced."));
}

} // namespace
