#include "core/store/config_save.h"
#include "large_network.h"
#include "lib/app/app_state.h"
#include "lib/app/state_parts.h"
#include "lib/main_window/main_window.h"
#include "lib/window/page.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

// A view refresh of the main window, showing the Map, after one more device joined a network of 2,000: the time
// until the new device stands on the map ("placed"), and the longest the window's thread was kept from its next
// frame meanwhile ("longest_stall_ms": the longest gap between two ticks of a 2 ms timer, less the 2 ms).

namespace
{

using Clock = std::chrono::steady_clock;

void ensure_refresh_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Kept to the end of the process, as the other benchmarks keep theirs.
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

double milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

/// A device of a group of its own, so that the map shows it on its own once it is laid out.
core::DeviceEntry joining_device(int number, core::NetworkConfig& config)
{
    core::DeviceEntry entry;
    entry.address = "10.200." + std::to_string(number / 256 % 256) + "." + std::to_string(number % 256);
    entry.name = "Joined " + entry.address;
    entry.mac = bench::mac_of(0x800000 + number);
    entry.kind = "device";
    entry.online = true;
    config.devices[entry.mac].group = "Alone " + std::to_string(number);
    return entry;
}

/// The window shows every device, the newest on the map.
bool newest_placed(lib::MainWindow& window, std::size_t count)
{
    const auto& rows = window.network_devices()->rows();
    return rows.size() == count && !rows.back().map_flag;
}

/// Runs the window's events until the newest device is placed, at most 20 s; the longest gap between two ticks of a
/// 2 ms timer meanwhile, less the 2 ms, in ms. `work` runs first, from the event loop.
double longest_stall_until_placed(lib::MainWindow& window, std::size_t count, const std::function<void()>& work)
{
    QEventLoop loop;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(2);
    Clock::time_point last = Clock::now();
    double longest = 0;
    QObject::connect(&frames, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, milliseconds(now - last) - 2.0);
        last = now;
        if (newest_placed(window, count))
            loop.quit();
    });
    QTimer::singleShot(0, &loop, [&] {
        last = Clock::now();
        work();
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, milliseconds(now - last));
        last = now;
        frames.start();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return longest;
}

void map_refresh(benchmark::State& state)
{
    ensure_refresh_application();
    QString error;
    const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    if (!window) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    window->window()->resize(1224, 876);
    window->set_main_page(static_cast<int>(lib::Page::Map));

    lib::ViewInputs network = bench::network_of(static_cast<int>(state.range(0)));
    const auto app = std::make_shared<lib::AppState>();
    app->start.real_network = false;
    app->devices.network_label = network.network_title;
    app->devices.connected = true;
    app->devices.entries = network.entries;
    app->devices.live_entry_count = network.entries.size();
    const std::string key = core::network_key_of_entries(network.entries);
    app->devices.history_store.networks[key] = network.history;
    core::NetworkConfig& config = app->shared_config->config.networks[key];
    config = network.config;
    (void)longest_stall_until_placed(*window, app->devices.entries.size(), [&] {
        lib::refresh_network_view(*window, *app);
    });

    double longest = 0;
    int joined = 0;
    for (auto _ : state) {
        app->devices.entries.push_back(joining_device(joined++, config));
        app->devices.live_entry_count = app->devices.entries.size();
        const Clock::time_point start = Clock::now();
        const double stall = longest_stall_until_placed(*window, app->devices.entries.size(), [&] {
            lib::refresh_network_view(*window, *app);
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!newest_placed(*window, app->devices.entries.size())) {
            state.SkipWithError("the new device was not placed within 20 s");
            return;
        }
        longest = std::max(longest, stall);
    }
    state.counters["longest_stall_ms"] = longest;
}

} // namespace

BENCHMARK(map_refresh)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
