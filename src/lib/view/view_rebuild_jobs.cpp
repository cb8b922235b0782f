#include "lib/view/view_rebuild_jobs.h"

#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"

#include <utility>

namespace lib
{

void ViewRebuildJobs::request(const std::shared_ptr<ViewRebuildJobs>& jobs,
    MainWindow& window,
    TakeInputs take_inputs,
    Show show)
{
    jobs->m_take_inputs = std::move(take_inputs);
    jobs->m_show = std::move(show);
    if (jobs->m_running) {
        jobs->m_waiting = true;
        return;
    }
    start(jobs, window);
}

void ViewRebuildJobs::start(const std::shared_ptr<ViewRebuildJobs>& jobs, MainWindow& window)
{
    jobs->m_running = true;
    jobs->m_waiting = false;
    const auto in = std::make_shared<const ViewInputs>(jobs->m_take_inputs(window));
    const std::weak_ptr<ViewRebuildJobs> weak = jobs;
    const QPointer<MainWindow> target(&window);
    const auto finish = [weak, in](MainWindow& shown, const std::shared_ptr<NetworkView>& view) {
        const auto alive = weak.lock();
        if (!alive)
            return;
        alive->m_running = false;
        if (alive->m_show)
            alive->m_show(shown, *in, std::move(*view));
        // Whatever was asked for meanwhile, once: the inputs are taken as they are now.
        if (alive->m_waiting && !alive->m_running)
            start(alive, shown);
    };
    const bool started = start_job([target, in, finish] {
        auto view = std::make_shared<NetworkView>(rebuild_network_view(*in));
        post_to_ui_thread(target, [finish, view = std::move(view)](MainWindow& w) {
            finish(w, view);
        });
    });
    // Only a program that is ending starts no job: its window keeps what it shows.
    if (!started) {
        jobs->m_running = false;
        jobs->m_waiting = false;
    }
}

} // namespace lib
