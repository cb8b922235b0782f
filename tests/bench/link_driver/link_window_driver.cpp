// The program itself, started as its entry starts it, for the two-instance bench. Commands press what a user
// presses on the Link page (through the window's own callbacks) and read back what the page shows:
//
//   see ROUTER-MAC DEVICE-IP DEVICE-MAC      the device list shows the router and one more computer
//   make NAME                                "Create the Link"; answers the message and the dialog opened
//   password TEXT                            types the Link password twice in the open "link-set" dialog, "Save"
//   joinable                                 "Look again"; answers one "row" line per Link listed
//   join ROW PASSWORD                        types the join password, "Join Link" on that row
//   requests / members                       the request rows / the linked computers, one line each
//   approve ROW / remove ROW                 "Approve" / "Remove" on that row
//   rename DEVICE-IP NAME                    the device's friendly name
//   update                                   "Update now", waiting for its result
//   group / message / notice                 `link_group_name` / `link_message` / the window's `notice_text`
//   waiting                                  the join-waiting notice's text (`link_join_waiting_text`)
//   check                                    the join-status poll the 20-second timer runs, waiting for its result
//   wait-member SECONDS                      waits until this computer is in a Link; answers the milliseconds
//   shot FILE                                shows the Link page and saves a picture of the window as FILE (PNG)

#include "link_window_driver.h"

#include "core/devices/device_list.h"
#include "core/store/data_folder.h"
#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/app/link_wiring.h"
#include "lib/app/state_parts.h"
#include "lib/main_window/main_window.h"
#include "lib/view/view_refresh.h"
#include "lib/window/job_runner.h"
#include "lib/window/page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

std::vector<std::string> split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

bool wait_for(const std::function<bool()>& condition, int limit_ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

class WindowDriver
{
public:
    WindowDriver(lib::MainWindow& window, lib::AppState& app)
        : m_window(window)
        , m_app(app)
    {
    }

    void run(const std::vector<std::string>& w, std::ostream& out)
    {
        const std::string& c = w[0];
        lib::MainWindow& win = m_window;
        if (c == "see" && w.size() == 4) {
            core::DeviceEntry router;
            router.name = "Router";
            router.kind = "router";
            router.mac = w[1];
            router.online = true;
            core::DeviceEntry other;
            other.name = "Other";
            other.kind = "device";
            other.address = w[2];
            other.mac = w[3];
            other.online = true;
            m_app.devices.entries = {router, other};
            m_app.devices.live_entry_count = 2;
            lib::refresh_network_view(win, m_app);
            out << "ok\n";
        } else if (c == "make" && w.size() == 2) {
            win.invoke_make_link(q(w[1]));
            out << "message " << win.link_page_state().link_message().toStdString() << "\ndialog "
                << win.dialog_mode().toStdString() << '\n';
        } else if (c == "password" && w.size() == 2) {
            if (win.dialog_mode() != QStringLiteral("link-set"))
                win.invoke_admin_action(QStringLiteral("link-set"));
            win.set_dialog_entry1(q(w[1]));
            win.set_dialog_entry2(q(w[1]));
            win.invoke_dialog_first_pressed();
            wait_for(
                [&] {
                    return !win.dialog_busy();
                },
                10000);
            out << (win.link_password_set() ? "set" : "not set") << '\n';
        } else if (c == "joinable") {
            win.invoke_joinable_links_requested();
            wait_for(
                [&] {
                    return !win.link_page_state().link_search_busy();
                },
                20000);
            for (const auto& row : win.link_page_state().joinable_links()->rows())
                out << "row " << row.computer_name.toStdString() << ' ' << row.address_text.toStdString() << ' '
                    << row.link_name.toStdString() << '\n';
        } else if (c == "join" && w.size() == 3) {
            const auto rows = win.link_page_state().joinable_links()->rows();
            const std::size_t index = std::stoul(w[1]);
            if (index >= rows.size()) {
                out << "error no row\n";
                return;
            }
            win.link_page_state().set_link_join_password(q(w[2]));
            win.invoke_join_link_requested(rows[index].address_text, rows[index].computer_name);
            wait_for(
                [&] {
                    return !win.link_page_state().link_busy();
                },
                20000);
            out << "message " << win.link_page_state().link_message().toStdString() << "\npassword-left "
                << win.link_page_state().link_join_password().size() << '\n';
        } else if (c == "requests") {
            for (const auto& row : win.link_page_state().link_requests()->rows())
                out << "request " << row.name_text.toStdString() << ' ' << row.short_key.toStdString() << '\n';
        } else if (c == "members") {
            for (const auto& row : win.link_page_state().linked_computers()->rows())
                out << "member " << row.name_text.toStdString() << ' ' << (row.is_member ? "in" : "out") << '\n';
        } else if (c == "approve" && w.size() == 2) {
            win.invoke_join_request_approved(std::stoi(w[1]));
            out << "message " << win.link_page_state().link_message().toStdString() << '\n';
        } else if (c == "remove" && w.size() == 2) {
            win.invoke_remove_linked_computer(std::stoi(w[1]));
            out << "message " << win.link_page_state().link_message().toStdString() << '\n';
        } else if (c == "rename" && w.size() == 3) {
            const auto rows = win.network_devices()->rows();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].address_text == q(w[1]))
                    win.invoke_device_renamed(static_cast<int>(i), q(w[2]));
            out << "ok\n";
        } else if (c == "update") {
            win.invoke_link_search_requested();
            wait_for(
                [&] {
                    return !win.link_page_state().link_busy();
                },
                20000);
            out << "message " << win.link_page_state().link_message().toStdString() << '\n';
        } else if (c == "group") {
            out << "group " << win.link_page_state().link_group_name().toStdString() << '\n';
        } else if (c == "message") {
            out << "message " << win.link_page_state().link_message().toStdString() << '\n';
        } else if (c == "notice") {
            out << "notice " << win.notice_text().toStdString() << '\n';
        } else if (c == "waiting") {
            out << "waiting " << win.link_page_state().link_waiting_text().toStdString() << '\n';
        } else if (c == "check") {
            // The poll's result ends with the configuration-changed call it took when it started: only that copy
            // counts, not the calls the Link operations make while the poll runs.
            auto calls = std::make_shared<int>(0);
            const auto before = m_app.link.config_changed;
            m_app.link.config_changed = [calls, before] {
                ++*calls;
                if (before)
                    before();
            };
            lib::poll_join_status(win, m_app);
            m_app.link.config_changed = before;
            const bool answered = wait_for(
                [&] {
                    return *calls > 0;
                },
                30000);
            out << (answered ? "checked" : "no answer") << "\nmessage "
                << win.link_page_state().link_message().toStdString() << '\n';
        } else if (c == "shot" && w.size() == 2) {
            win.set_main_page(static_cast<int>(lib::pages::Page::Link));
            // A few frames so the page is laid out before the picture is taken.
            wait_for(
                [] {
                    return false;
                },
                500);
            QQuickWindow* shown = win.window();
            const QImage picture = shown ? shown->grabWindow() : QImage();
            out << (!picture.isNull() && picture.save(q(w[1])) ? "saved" : "not saved") << '\n';
        } else if (c == "wait-member" && w.size() == 2) {
            QElapsedTimer timer;
            timer.start();
            const bool joined = wait_for(
                [&] {
                    return !win.link_page_state().link_group_name().isEmpty();
                },
                std::stoi(w[1]) * 1000);
            out << (joined ? "member " + std::to_string(timer.elapsed()) : std::string("not yet")) << '\n';
        } else {
            out << "error unknown command\n";
        }
    }

private:
    lib::MainWindow& m_window;
    lib::AppState& m_app;
};

} // namespace

int drive_program_window(int argc, char** argv, const std::string& name)
{
    // In a UTS namespace of its own each copy has its own computer name, as two real computers do.
    if (::sethostname(name.data(), name.size()) != 0)
        std::cerr << "the computer name stays as it is\n";
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvik Network Manager"));
    QString error;
    std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    if (!window) {
        std::cerr << "no window: " << error.toStdString() << '\n';
        return 2;
    }
    lib::StartOptions options;
    options.data_folder = core::data_folder();
    options.config_path = core::default_config_path();
    if (options.data_folder)
        (void)core::make_private_data_folder(*options.data_folder);
    auto started = lib::start_application(*window, std::move(options));
    if (!started.ok()) {
        std::cerr << "no start: " << started.error << '\n';
        return 2;
    }
    const std::shared_ptr<lib::AppState> app = std::move(*started.value);
    // The bench says which computers are on the network ("see"); a scan of the veth would find the same ones, only
    // later, and replace the list the bench gave.
    for (const auto& timer : app->timers)
        if (timer->objectName() == QStringLiteral("first_scan_timer")
            || timer->objectName() == QStringLiteral("scan_timer"))
            timer->stop();
    WindowDriver driver(*window, *app);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    bool busy = false;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[1024];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        if (busy)
            return;
        busy = true;
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const auto words = split(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (words.empty())
                continue;
            if (words[0] == "quit") {
                QCoreApplication::quit();
                break;
            }
            std::ostringstream out;
            driver.run(words, out);
            std::cout << out.str() << ".\n" << std::flush;
        }
        busy = false;
    });
    std::cout << "ready\n.\n" << std::flush;
    QApplication::exec();
    app->jobs->shut_down();
    return 0;
}
