#include "child_watch.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/other_computers/share_properties.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/rows/share_item_row.h"
#include "lib/shares_window/shares_place_show.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_setup.h"
#include "lib/sharing/share_rows.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The Zorvik Shares window with a big folder, in every view mode (0 Small, 1 Details, 2 Standard, 3 Tiles, 4 Large,
// 5 the network list's computer tiles) and with 2,000 and 10,000 items: the time from the listing's arrival to the
// first frame, to the frame after a view change, after the rows come back in another order and after an unchanged
// relisting, and the process's resident memory with the window shown ("rss_mib").

namespace
{

namespace fs = std::filesystem;

constexpr int item_count = 10000;

void ensure_shares_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Kept to the end of the process: destroyed among the exit handlers, after a run that listed a share, it reaches
    // Qt's thread storage when that is already gone.
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

/// A folder of this computer holding 10,000 items (every fifth a folder, the rest small files), made once per run and
/// removed at its end.
class BigFolder
{
public:
    BigFolder()
        : m_path(fs::temp_directory_path() / ("zorvik-bench-folder-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_path);
        for (int i = 0; i < item_count; ++i) {
            const std::string name = "Recording " + std::to_string(100000 + i).substr(1);
            if (i % 5 == 0)
                fs::create_directory(m_path / name);
            else
                std::ofstream(m_path / (name + ".mp3")) << std::string(static_cast<std::size_t>(i % 900 + 1), 'x');
        }
    }
    ~BigFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    BigFolder(const BigFolder&) = delete;
    BigFolder& operator=(const BigFolder&) = delete;

    [[nodiscard]] const fs::path& path() const
    {
        return m_path;
    }

private:
    fs::path m_path;
};

const fs::path& big_folder()
{
    static const BigFolder folder;
    return folder.path();
}

/// The rows the window shows for the folder, listed as a folder of this computer is listed.
std::vector<lib::ShareItemRow> list_big_folder(benchmark::State& state)
{
    auto listed = core::list_local_folder(big_folder(), {});
    if (!listed.value) {
        state.SkipWithError(listed.error.c_str());
        return {};
    }
    return lib::share_item_rows(*listed.value);
}

/// The first `count` rows of the folder's listing, listed once per run.
std::vector<lib::ShareItemRow> folder_rows(benchmark::State& state, int count)
{
    static std::vector<lib::ShareItemRow> all;
    if (all.empty())
        all = list_big_folder(state);
    const auto end = all.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(all.size()));
    return {all.begin(), end};
}

QQuickItem* item_area(const lib::SharesWindow& window)
{
    return window.window()->findChild<QQuickItem*>(QStringLiteral("item_area"));
}

/// The resident memory of this process, in MiB; 0 when it cannot be read.
double shares_resident_mib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void draw_shares_frame(const lib::SharesWindow& window)
{
    QCoreApplication::processEvents();
    const QImage frame = window.window()->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
}

// A window at its usual size in one view mode (5: the network list's computer tiles), no rows yet.
std::unique_ptr<lib::SharesWindow> window_in_mode(int mode, benchmark::State& state)
{
    QString error;
    std::unique_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    if (!window) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    window->window()->resize(1080, 700);
    window->set_at_network_list(mode == 5);
    window->set_view_mode(mode == 5 ? 1 : mode);
    QCoreApplication::processEvents();
    return window;
}

// The same, showing the first `count` rows of the folder, drawn once.
std::unique_ptr<lib::SharesWindow> window_showing(int mode, int count, benchmark::State& state)
{
    std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
    if (!window)
        return nullptr;
    window->set_items(folder_rows(state, count));
    draw_shares_frame(*window);
    return window;
}

// The view the toolbar's view button goes to from `mode`; at the network list the view changes under the tiles.
int next_view(int mode)
{
    switch (mode) {
    case 0:
        return 1;
    case 1:
    case 5:
        return 2;
    case 2:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

void every_view_and_size(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"mode", "items"});
    for (int items : {2000, 10000}) {
        for (int mode = 0; mode <= 5; ++mode)
            bench->Args({mode, items});
    }
}

// Listing the folder alone: reading it from disk and building the rows.
void list_folder_of_10000(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<lib::ShareItemRow> rows = list_big_folder(state);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["items"] = item_count;
}
BENCHMARK(list_folder_of_10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The listing arrives on a window in one view mode and is drawn to its first frame.
void show_folder(benchmark::State& state)
{
    ensure_shares_application();
    const int mode = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    (void)folder_rows(state, count);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
        if (!window)
            return;
        std::vector<lib::ShareItemRow> rows = folder_rows(state, count);
        state.ResumeTiming();
        window->set_items(std::move(rows));
        draw_shares_frame(*window);
        state.PauseTiming();
        state.counters["rss_mib"] = shares_resident_mib();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(show_folder)
    ->Apply(every_view_and_size)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// With the folder shown, the view button is pressed once and the next frame drawn.
void change_view(benchmark::State& state)
{
    ensure_shares_application();
    const int mode = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    std::unique_ptr<lib::SharesWindow> window = window_showing(mode, count, state);
    if (!window)
        return;
    const int from = mode == 5 ? 1 : mode;
    for (auto _ : state) {
        window->set_view_mode(next_view(mode));
        draw_shares_frame(*window);
        state.PauseTiming();
        window->set_view_mode(from);
        draw_shares_frame(*window);
        state.ResumeTiming();
    }
    state.counters["rss_mib"] = shares_resident_mib();
}
BENCHMARK(change_view)
    ->Apply(every_view_and_size)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// With the folder shown, the same rows come back in the opposite order (as a listing sorted the other way does), and
// the next frame is drawn.
void reorder_rows(benchmark::State& state)
{
    ensure_shares_application();
    const int mode = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    std::unique_ptr<lib::SharesWindow> window = window_showing(mode, count, state);
    if (!window)
        return;
    std::vector<lib::ShareItemRow> forward = folder_rows(state, count);
    std::vector<lib::ShareItemRow> backward(forward.rbegin(), forward.rend());
    bool reversed = false;
    for (auto _ : state) {
        state.PauseTiming();
        reversed = !reversed;
        std::vector<lib::ShareItemRow> rows = reversed ? backward : forward;
        state.ResumeTiming();
        lib::show_shares_items(*window, std::move(rows));
        draw_shares_frame(*window);
    }
}
BENCHMARK(reorder_rows)
    ->Apply(every_view_and_size)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// With the folder shown, the same listing arrives again (the auto-refresh of an unchanged folder).
void relist_unchanged(benchmark::State& state)
{
    ensure_shares_application();
    const int mode = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    std::unique_ptr<lib::SharesWindow> window = window_showing(mode, count, state);
    if (!window)
        return;
    const std::vector<lib::ShareItemRow> rows = folder_rows(state, count);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<lib::ShareItemRow> again = rows;
        state.ResumeTiming();
        lib::show_shares_items(*window, std::move(again));
        draw_shares_frame(*window);
    }
}
BENCHMARK(relist_unchanged)
    ->Apply(every_view_and_size)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One frame after scrolling a page further down the 10,000 items.
void scroll_folder_of_10000(benchmark::State& state)
{
    ensure_shares_application();
    const int mode = static_cast<int>(state.range(0));
    std::unique_ptr<lib::SharesWindow> window = window_showing(mode, item_count, state);
    if (!window)
        return;
    QQuickItem* area = item_area(*window);
    if (!area) {
        state.SkipWithError("no item area");
        return;
    }
    const double end = area->property("contentHeight").toDouble() - area->height();
    double offset = 0;
    for (auto _ : state) {
        offset = offset + 400 > end ? 0 : offset + 400;
        area->setProperty("contentY", offset);
        draw_shares_frame(*window);
    }
}
BENCHMARK(scroll_folder_of_10000)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The folder "big" of the Samba bench's Public share, listed as the window lists a folder of another computer and
// drawn to its first frame. ZORVIK_SAMBA_ADDRESS names the server (tests/benchmarks/shares_window_samba_benchmark.sh
// sets it up); without it nothing runs.
void samba_open_big_folder(benchmark::State& state)
{
    const char* address = std::getenv("ZORVIK_SAMBA_ADDRESS");
    if (!address) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    ensure_shares_application();
    const core::RemoteFolder folder{address, "Public", {"big"}, std::nullopt};
    std::size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<lib::SharesWindow> window = window_in_mode(static_cast<int>(state.range(0)), state);
        if (!window)
            return;
        state.ResumeTiming();
        const auto listed = core::list_folder_once(folder, core::JobControl{});
        if (!listed.value) {
            state.SkipWithError(listed.error.c_str());
            return;
        }
        items = listed.value->size();
        window->set_items(lib::share_item_rows(*listed.value));
        draw_shares_frame(*window);
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(samba_open_big_folder)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

namespace
{

/// Runs this thread's events until `done` holds, for at most 60 s.
bool wait_for(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

/// A new shares window of the bench server, opened at its share's top as the user opens it, and the row of the
/// folder "big" there.
struct ShareTop {
    std::shared_ptr<lib::AppState> app;
    std::unique_ptr<lib::SharesWindow> window;
    std::shared_ptr<lib::SharesWindowSession> session;
    int big;
};

/// Opens the share's top in a new window and waits until it is listed; none, with the reason given to `state`,
/// when the window or the listing fails.
std::optional<ShareTop> open_share_top(const char* address, benchmark::State& state)
{
    auto app = std::make_shared<lib::AppState>();
    app->shares.browser.computer_list = {{address, "Bench server", address, {{"Public", "", ""}}, false, "server", ""}};
    std::unique_ptr<lib::SharesWindow> window = window_in_mode(1, state);
    if (!window)
        return std::nullopt;
    auto session = lib::set_up_shares_window(*window, app, core::BrowsePlace{}, true);
    const auto settled = [&] {
        return !window->busy() && app->shares.computers_being_listed.empty()
            && app->shares.browser.requested_folder_listings.empty();
    };
    window->invoke_open_item(0);
    window->invoke_open_item(0);
    if (!wait_for(settled)) {
        state.SkipWithError("the share's top was not listed");
        return std::nullopt;
    }
    const auto& rows = window->items()->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name_text == QLatin1String("big"))
            return ShareTop{std::move(app), std::move(window), std::move(session), static_cast<int>(i)};
    }
    state.SkipWithError("the share's top lists no folder big");
    return std::nullopt;
}

/// The same folder "big" opened as the user opens it in the real window: the window shows the share's top, and
/// "big" is opened there (Enter or a double-click) until its rows are shown and drawn. The window's other listings
/// of the share and the computer have ended before, and each iteration starts a new window.
void samba_enter_big_folder(benchmark::State& state)
{
    const char* address = std::getenv("ZORVIK_SAMBA_ADDRESS");
    if (!address) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    ensure_shares_application();
    std::size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<ShareTop> top = open_share_top(address, state);
        if (!top)
            return;
        auto& [app, window, session, big] = *top;
        const auto settled = [&] {
            return !window->busy() && app->shares.computers_being_listed.empty()
                && app->shares.browser.requested_folder_listings.empty();
        };
        state.ResumeTiming();
        window->invoke_open_item(big);
        const bool shown = wait_for([&] {
            return !window->busy();
        });
        items = static_cast<std::size_t>(window->items()->rowCount());
        draw_shares_frame(*window);
        state.PauseTiming();
        if (!shown || items == 0) {
            state.SkipWithError("the folder's rows were not shown");
            return;
        }
        (void)wait_for(settled);
        window.reset();
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}

/// The same folder "big" opened as in `samba_enter_big_folder`, timed until the window is quiet: its rows are drawn,
/// nothing is being listed and no program this process started (smbclient, secret-tool) runs any more, and so it
/// stays for a second after (which is not counted). Counts the smbclient and secret-tool runs of each open.
void samba_enter_big_folder_quiet(benchmark::State& state)
{
    using namespace std::chrono_literals;
    const char* address = std::getenv("ZORVIK_SAMBA_ADDRESS");
    if (!address) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS is not set");
        return;
    }
    ensure_shares_application();
    std::size_t items = 0;
    std::size_t smbclient_runs = 0;
    std::size_t keyring_reads = 0;
    for (auto _ : state) {
        std::optional<ShareTop> top = open_share_top(address, state);
        if (!top)
            return;
        auto& [app, window, session, big] = *top;
        const auto settled = [&] {
            return !window->busy() && app->shares.computers_being_listed.empty()
                && app->shares.browser.requested_folder_listings.empty();
        };
        // The top's own listings have ended: wait until their programs are gone too.
        {
            bench::ChildWatch before;
            (void)wait_for([&] {
                return !before.running() && std::chrono::steady_clock::now() - before.last_seen() > 200ms;
            });
        }
        std::optional<bench::ChildWatch> watch;
        watch.emplace();
        const auto entered = std::chrono::steady_clock::now();
        window->invoke_open_item(big);
        const bool shown = wait_for([&] {
            return !window->busy();
        });
        items = static_cast<std::size_t>(window->items()->rowCount());
        draw_shares_frame(*window);
        const auto drawn = std::chrono::steady_clock::now();
        if (!shown || items == 0) {
            state.SkipWithError("the folder's rows were not shown");
            return;
        }
        auto quiet_since = drawn;
        (void)wait_for([&] {
            const auto now = std::chrono::steady_clock::now();
            if (!settled() || watch->running())
                quiet_since = now;
            return now - quiet_since > 1s;
        });
        const auto quiet = std::max({drawn, watch->last_seen(), quiet_since});
        state.SetIterationTime(std::chrono::duration<double>(quiet - entered).count());
        smbclient_runs = watch->runs_of({"smbclient", "stdbuf"});
        keyring_reads = watch->runs_of({"secret-tool"});
        watch.reset();
        window.reset();
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["smbclient_runs"] = static_cast<double>(smbclient_runs);
    state.counters["keyring_reads"] = static_cast<double>(keyring_reads);
}

} // namespace

BENCHMARK(samba_enter_big_folder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(samba_enter_big_folder_quiet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

namespace
{

/// Seconds as ZORVIK_IDLE_SECONDS gives them (from 1 to 600), else `fallback`.
int idle_seconds(int fallback)
{
    const char* text = std::getenv("ZORVIK_IDLE_SECONDS");
    if (!text)
        return fallback;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && seconds >= 1 && seconds <= 600 ? static_cast<int>(seconds) : fallback;
}

// A window set up on the folder of 10,000 items of this computer, shown with its timers running, and then left alone
// for ZORVIK_IDLE_SECONDS (20 unless set) while nothing changes in the folder: what a window on an unchanged folder
// costs, counted from outside by tests/benchmarks/idle_folder_calls.sh. Once the folder is shown the case writes a
// line to the file ZORVIK_IDLE_READY names, so the counting starts then; without it the case is skipped, as it only
// waits.
void idle_folder_window(benchmark::State& state)
{
    const char* ready = std::getenv("ZORVIK_IDLE_READY");
    if (!ready) {
        state.SkipWithError("ZORVIK_IDLE_READY is not set");
        return;
    }
    ensure_shares_application();
    const int seconds = idle_seconds(20);
    core::BrowsePlace place;
    place.level = 2;
    place.computer_key = "this";
    place.computer_label = "This computer";
    place.share = "Recordings";
    place.share_path = big_folder().string();
    place.on_this_computer = true;
    for (auto _ : state) {
        auto app = std::make_shared<lib::AppState>();
        std::unique_ptr<lib::SharesWindow> window = window_in_mode(1, state);
        if (!window)
            return;
        auto session = lib::set_up_shares_window(*window, app, place, true);
        window->show();
        if (!wait_for([&] {
                return !window->busy() && window->items()->rows().size() == static_cast<std::size_t>(item_count);
            })) {
            state.SkipWithError("the folder was not shown");
            return;
        }
        draw_shares_frame(*window);
        std::ofstream(ready, std::ios::app) << "shown" << std::endl;
        // The window's own event loop, as a user's window idles: blocked until a timer or a notice wakes it.
        QEventLoop idle;
        QTimer::singleShot(std::chrono::seconds(seconds), &idle, &QEventLoop::quit);
        idle.exec();
        state.counters["items"] = static_cast<double>(window->items()->rows().size());
        window.reset();
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

BENCHMARK(idle_folder_window)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
