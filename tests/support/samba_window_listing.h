#pragma once

#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "support/event_wait.h"
#include "support/samba_bench.h"

#include <QString>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace test
{

/// Opens the bench server's Public folder `name` in a Zorvik Shares window, as the user does, until its rows are
/// shown; the window closes again on return.
inline void open_in_shares_window(const std::string& name)
{
    auto app = std::make_shared<lib::AppState>();
    app->shares.browser.computer_list = {
        {SambaBench::address, "Bench server", SambaBench::address, {{"Public", "", ""}}, false, "server", ""}};
    QString error;
    const std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    const auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    window->invoke_go_to_address(QStringLiteral("smb://%1/Public/%2")
                                     .arg(QString::fromLatin1(SambaBench::address), QString::fromStdString(name)));
    EXPECT_TRUE(test::wait_until([&] {
        return !window->busy();
    }));
    EXPECT_TRUE(window->list_message().isEmpty()) << window->list_message().toStdString();
}

} // namespace test
