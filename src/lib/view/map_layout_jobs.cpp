#include "lib/view/map_layout_jobs.h"

#include "lib/main_window/main_window.h"
#include "lib/window/job_post.h"
#include "lib/window/job_runner.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace lib
{

core::MapLayout lay_out_map(const MapLayoutInput& input)
{
    const std::vector<std::string_view> kinds(input.kinds.begin(), input.kinds.end());
    return core::map_layout_of_kinds(kinds, input.groups, input.server_flags, true);
}

core::MapLayout layout_kept_from(const LaidOutMap* before, const std::vector<std::string>& keys)
{
    core::MapLayout layout;
    const std::size_t n = keys.size();
    layout.positions.assign(n, core::MapPoint{});
    layout.group_anchors.assign(n, std::nullopt);
    layout.hidden.assign(n, true);
    if (!before)
        return layout;
    const core::MapLayout& old = before->layout;
    std::unordered_map<std::string_view, std::size_t> place_of;
    const std::vector<std::string>& old_keys = before->request.keys;
    for (std::size_t k = 0; k < old_keys.size() && k < old.positions.size(); ++k)
        place_of.emplace(old_keys[k], k);
    for (std::size_t i = 0; i < n; ++i) {
        const auto found = place_of.find(keys[i]);
        if (found == place_of.end())
            continue;
        const std::size_t k = found->second;
        layout.positions[i] = old.positions[k];
        if (k < old.group_anchors.size())
            layout.group_anchors[i] = old.group_anchors[k];
        layout.hidden[i] = k < old.hidden.size() && old.hidden[k];
    }
    layout.group_labels = old.group_labels;
    return layout;
}

void MapLayoutJobs::request(const std::shared_ptr<MapLayoutJobs>& jobs,
    MapLayoutRequest request,
    MainWindow& window,
    std::function<void(MainWindow&)> laid_out)
{
    jobs->m_laid_out = std::move(laid_out);
    if (jobs->m_running) {
        if (*jobs->m_running == request.input)
            jobs->m_waiting.reset();
        else
            jobs->m_waiting = std::move(request);
        return;
    }
    start(jobs, std::move(request), window);
}

void MapLayoutJobs::start(const std::shared_ptr<MapLayoutJobs>& jobs, MapLayoutRequest request, MainWindow& window)
{
    jobs->m_running = request.input;
    const std::weak_ptr<MapLayoutJobs> weak = jobs;
    const QPointer<MainWindow> target(&window);
    auto shared_request = std::make_shared<MapLayoutRequest>(std::move(request));
    const auto finish = [weak](MainWindow& shown, std::shared_ptr<const LaidOutMap> made) {
        const auto alive = weak.lock();
        if (!alive)
            return;
        alive->m_latest = std::move(made);
        alive->m_running.reset();
        if (alive->m_waiting) {
            MapLayoutRequest next = std::move(*alive->m_waiting);
            alive->m_waiting.reset();
            start(alive, std::move(next), shown);
        }
        if (alive->m_laid_out)
            alive->m_laid_out(shown);
    };
    const bool started = start_job([target, shared_request, finish] {
        core::MapLayout layout = lay_out_map(shared_request->input);
        std::shared_ptr<const LaidOutMap> made =
            std::make_shared<LaidOutMap>(LaidOutMap{std::move(*shared_request), std::move(layout)});
        post_to_ui_thread(target, [finish, made = std::move(made)](MainWindow& w) {
            finish(w, made);
        });
    });
    // Only a program that is ending starts no job: its map keeps what it shows.
    if (!started) {
        jobs->m_running.reset();
        jobs->m_waiting.reset();
    }
}

} // namespace lib
