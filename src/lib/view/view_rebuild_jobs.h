#pragma once

#include "lib/view/network_view.h"

#include <functional>
#include <memory>

namespace lib
{

class MainWindow;

/// The view rebuilds of large networks, made on a job's thread so that the window never waits for one. One runs at a
/// time; refreshes asked for meanwhile make one more rebuild once it is shown, from the inputs as they are then, so
/// views are shown in the order asked and an older view never replaces a newer one. Used on the UI thread only.
class ViewRebuildJobs
{
public:
    /// Takes the rebuild's inputs on the UI thread when a rebuild starts.
    using TakeInputs = std::function<ViewInputs(MainWindow&)>;
    /// Shows a rebuilt view, with the inputs it was built from, on the UI thread.
    using Show = std::function<void(MainWindow&, const ViewInputs&, NetworkView)>;

    /// True while a rebuild runs: a refresh asked for now must wait for it, so that it is not shown over.
    [[nodiscard]] bool running() const
    {
        return m_running;
    }

    /// Rebuilds on a job's thread, from `take_inputs` taken now, and shows the view with `show` while both `jobs`
    /// and the window are there. While a rebuild runs, the request waits in place of any other waiting one. When
    /// no job can start (the program is ending) nothing is rebuilt and the window keeps what it shows.
    static void
    request(const std::shared_ptr<ViewRebuildJobs>& jobs, MainWindow& window, TakeInputs take_inputs, Show show);

private:
    static void start(const std::shared_ptr<ViewRebuildJobs>& jobs, MainWindow& window);

    bool m_running = false;
    bool m_waiting = false;
    TakeInputs m_take_inputs;
    Show m_show;
};

} // namespace lib
