#include "lib/install/install_flow.h"

#include "core/common/program_version.h"
#include "core/install/install_places.h"
#include "lib/install/install_window.h"
#include "lib/window/job_post.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QThread>

namespace lib
{

namespace
{

const QString just_for_you_note = QStringLiteral(
    "Zorvik Network Manager is already installed just for you. Installing again updates it. To change who it is "
    "for, remove it first (Settings > Apps, or the Remove command).");
const QString for_everyone_note = QStringLiteral(
    "Zorvik Network Manager is already installed for everyone. Installing again updates it. To change who it is "
    "for, remove it first (Settings > Apps, or the Remove command).");
const QString both_note = QStringLiteral("Zorvik Network Manager is installed both just for you and for everyone. "
                                         "Remove one of them first (Settings > Apps), so there is only one copy.");

} // namespace

InstallWindowFacts install_window_facts(const std::vector<bool>& installed,
    const std::optional<std::filesystem::path>& everyone_folder)
{
    InstallWindowFacts facts;
    facts.version =
        QString::fromUtf8(core::program_version.data(), static_cast<qsizetype>(core::program_version.size()));
    facts.everyone_folder = everyone_folder
        ? QString::fromStdString(core::install_path_text(std::filesystem::path(*everyone_folder).make_preferred()))
        : QStringLiteral("C:\\Program Files");
    if (installed.size() == 2) {
        facts.installed_note = both_note;
    } else if (installed.size() == 1) {
        const int kind = installed[0] ? 1 : 0;
        facts.installed_kind = kind;
        facts.selected_kind = kind;
        facts.installed_note = kind == 1 ? for_everyone_note : just_for_you_note;
    }
    return facts;
}

void show_install_window_facts(InstallWindow& window, const InstallWindowFacts& facts)
{
    window.set_version(facts.version);
    window.set_everyone_folder(facts.everyone_folder);
    window.set_installed_note(facts.installed_note);
    window.set_installed_kind(facts.installed_kind);
    if (facts.selected_kind)
        window.set_selected_kind(*facts.selected_kind);
}

InstallJob::InstallJob(InstallAction action)
    : m_action(std::move(action))
{
}

InstallJob::~InstallJob()
{
    wait();
}

void InstallJob::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void InstallJob::wire(InstallWindow& window)
{
    window.on_install(
        [this, target = QPointer<InstallWindow>(&window), ui_thread = QThread::currentThread()](int kind) {
            if (QThread::currentThread() != ui_thread || !target)
                return;
            // No install starts while two copies are installed; the note says why.
            if (target->installed_note().contains(QStringLiteral("both just for you")))
                return;
            if (m_thread.joinable())
                return;
            target->set_selected_kind(kind);
            target->set_step(1);
            m_thread = std::jthread([action = m_action, target, everyone = kind == 1] {
                core::InstallOutcome outcome;
                try {
                    outcome = action(everyone);
                } catch (const std::exception& error) {
                    outcome = {true, error.what()};
                }
                post_to_ui_thread(target, [outcome = std::move(outcome)](InstallWindow& w) {
                    w.set_failed(outcome.failed);
                    w.set_result_text(QString::fromStdString(outcome.message));
                    w.set_step(2);
                });
            });
        });
    window.on_close_requested([] {
        if (QCoreApplication::instance())
            QCoreApplication::quit();
    });
}

int install_window_run(QString* error)
{
    std::unique_ptr<InstallWindow> window = InstallWindow::create(error);
    if (!window)
        return 1;
    show_install_window_facts(*window, install_window_facts(core::installed_kinds(), core::program_files_folder(true)));
    InstallJob job([](bool everyone) {
        return core::install_for(everyone);
    });
    job.wire(*window);
    // The title-bar button ends the mode like Close does, whatever the application's last-window rule says.
    const QMetaObject::Connection closed =
        QObject::connect(window->window(), &QWindow::visibleChanged, QCoreApplication::instance(), [](bool visible) {
            if (!visible)
                QCoreApplication::quit();
        });
    window->show();
    if (!window->window() || !window->window()->isVisible()) {
        if (error)
            *error = QStringLiteral("the install window could not be shown");
        return 1;
    }
    QCoreApplication::exec();
    QObject::disconnect(closed);
    // An install that still runs finishes before the process ends; the window is gone from the screen meanwhile.
    window->hide();
    job.wait();
    return 0;
}

} // namespace lib
