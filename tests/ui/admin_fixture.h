#pragma once

#include "core/admin/admin_store.h"
#include "core/link/link_state.h"
#include "lib/admin/admin_dialog.h"
#include "lib/admin/admin_handlers.h"
#include "lib/app/admin_wiring.h"
#include "lib/app/app_state.h"
#include "lib/app/window_wiring.h"
#include "lib/state/admin_gate.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_test
{

inline bool wait_until(const std::function<bool()>& condition, int limit_ms = test::hang_limit_ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

/// Lets every timer due within `ms` from now, and what it posts, have its turn, however busy the machine.
inline void settle(int ms)
{
    EXPECT_TRUE(test::run_timers_due_within(std::chrono::milliseconds(ms)) && test::drain_posted_events())
        << "the events did not settle";
}

/// The main window with the admin handlers installed over a state of its own in a fresh data folder. Derivations
/// use few iterations so that a test runs quickly; the flow is the same.
class AdminTest : public MainWindowTest
{
protected:
    static constexpr const char* password = "tulip-harbour-42";

    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        folder = std::filesystem::path(m_dir.path().toStdString());
        app = std::make_shared<lib::AppState>();
        app->start.data_folder = folder;
        app->start.real_network = false;
        app->admin.store = core::admin_file_load(core::admin_file_path(folder));
        app->admin.store.new_iterations = 1000;
        app->link.link_state = core::new_link_state(core::Identity{}, "Den PC", core::PeerBook{}, std::nullopt);
        app->link.link_password_path = folder / "link-password.json";
        lib::wire_admin_handlers(*window, app);
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
    }

    /// Sets the admin password directly in the store and file; nobody is signed in. Gives the recovery code.
    std::string set_password(const std::string& text = password)
    {
        auto code = core::admin_password_set(app->admin.store, text);
        EXPECT_TRUE(code.value) << code.error;
        app->admin.deadline.reset();
        return code.value.value_or(std::string());
    }

    /// Presses the dialog's first button with the given entries and waits for any job it started.
    void submit(const QString& one = {}, const QString& two = {}, const QString& three = {})
    {
        window->set_dialog_entry1(one);
        window->set_dialog_entry2(two);
        window->set_dialog_entry3(three);
        window->invoke_dialog_first_pressed();
        EXPECT_TRUE(wait_until([&] {
            return !window->dialog_busy();
        }));
    }

    /// A protected handler on the printer removal callback that records every removal it carries out.
    void install_protected_handler()
    {
        window->on_printer_removed(lib::bound_handler<const QString&>(*window,
            app,
            [this](lib::MainWindow& w, lib::AppState& a, const QString& printer) {
                lib::HeldAction held(w, [printer](lib::MainWindow& again) {
                    again.invoke_printer_removed(printer);
                });
                if (!lib::require_admin_then(a.admin, QStringLiteral("Removing a printer needs an admin."), held))
                    return;
                removed.push_back(printer);
            }));
    }

    [[nodiscard]] bool signed_in() const
    {
        return app->admin.deadline && std::chrono::steady_clock::now() < *app->admin.deadline;
    }

    std::filesystem::path folder;
    std::shared_ptr<lib::AppState> app;
    std::vector<QString> removed;

private:
    QTemporaryDir m_dir;
};

} // namespace ui_test
