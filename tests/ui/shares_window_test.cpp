#include "lib/shares_window/shares_window.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace
{

TEST(SharesWindowTest, OpensWithTheNetworkTitleAndItsSmallestSize)
{
    QString error;
    const auto window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    window->set_place_title(QStringLiteral("Shares on your network"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->window()->title(), QStringLiteral("Zorvik Shares - Shares on your network"));
    EXPECT_EQ(window->window()->minimumWidth(), 1040);
    EXPECT_EQ(window->window()->minimumHeight(), 490);
    EXPECT_EQ(window->view_mode(), 1);
    EXPECT_TRUE(window->sidebar_visible());
}

} // namespace
