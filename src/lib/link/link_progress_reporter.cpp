#include "lib/link/link_progress_reporter.h"

#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"

namespace lib
{

LinkProgressReporter::LinkProgressReporter(QPointer<MainWindow> window, std::function<void()> config_changed)
    : m_window(std::move(window))
    , m_config_changed(std::move(config_changed))
{
}

void LinkProgressReporter::show_progress(const QString& text)
{
    // The lock keeps the posts in the worker's order when several threads share one reporter.
    const std::lock_guard guard(m_lock);
    post_to_ui_thread(m_window, [text](MainWindow& window) {
        window.set_notice_text(text);
    });
}

void LinkProgressReporter::progress_done()
{
    const std::lock_guard guard(m_lock);
    post_to_ui_thread(m_window, [changed = m_config_changed](MainWindow& /*window*/) {
        if (changed)
            changed();
    });
}

} // namespace lib
