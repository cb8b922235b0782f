#pragma once

#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>

namespace lib
{

class MainWindow;

/// How a Link operation on a worker reports its steps to the main window: each call posts one closure to the UI
/// thread, in the order the worker made them; once the window is gone they do nothing. Any thread.
class LinkProgressReporter
{
public:
    explicit LinkProgressReporter(QPointer<MainWindow> window);

    /// Shows the text as the window's notice.
    void show_progress(const QString& text);
    /// Tells the window that the Link operation changed the network configuration.
    void progress_done();

private:
    std::mutex m_lock;
    QPointer<MainWindow> m_window;
};

using LinkProgressHandle = std::shared_ptr<LinkProgressReporter>;

} // namespace lib
