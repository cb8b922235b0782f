#pragma once

#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"

#include <QPointer>

namespace lib
{

/// Runs `work()` on a worker and `deliver(window, result)` on the UI thread while the window still exists. The
/// password derivations are slow enough to freeze the window, so they never run on the UI thread; only when the
/// system refuses a thread do both steps run here and now, so the dialog still answers. Work and result are copied.
template <class Work, class Deliver>
void run_admin_job(MainWindow& window, const Work& work, const Deliver& deliver)
{
    const QPointer<MainWindow> target(&window);
    const bool started = start_job([target, work, deliver] {
        auto result = work();
        post_to_ui_thread(target, [deliver, result](MainWindow& w) {
            deliver(w, result);
        });
    });
    if (!started)
        deliver(window, work());
}

} // namespace lib
