#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace lib
{

class MainWindow;

/// How a Link operation on a worker reports its steps to the main window: each call posts one closure to the UI
/// thread, in the order the worker made them; once the window is gone they do nothing. A change runs
/// `config_changed` there. Any thread.
class LinkProgressReporter
{
public:
    LinkProgressReporter(QPointer<MainWindow> window, std::function<void()> config_changed);

    /// Shows the text as the window's notice.
    void show_progress(const QString& text);
    /// Runs `config_changed`: the Link operation changed the network configuration.
    void progress_done();

private:
    std::mutex m_lock;
    QPointer<MainWindow> m_window;
    std::function<void()> m_config_changed;
};

using LinkProgressHandle = std::shared_ptr<LinkProgressReporter>;

} // namespace lib
