#include "core/sharing/share_properties.h"
#include "lib/rows/share_item_row.h"
#include "lib/shares_window/shares_window.h"
#include "lib/sharing/share_rows.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int item_count = 10000;

void ensure_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QApplication app(argc, argv);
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

QQuickItem* item_area(const lib::SharesWindow& window)
{
    return window.window()->findChild<QQuickItem*>(QStringLiteral("item_area"));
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

// The folder listed, set on the window and drawn to its first frame, in one view mode.
void show_folder_of_10000(benchmark::State& state)
{
    ensure_application();
    const int mode = static_cast<int>(state.range(0));
    (void)big_folder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
        if (!window)
            return;
        state.ResumeTiming();
        window->set_items(list_big_folder(state));
        QCoreApplication::processEvents();
        const QImage frame = window->window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(show_folder_of_10000)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One frame after scrolling a page further down that folder.
void scroll_folder_of_10000(benchmark::State& state)
{
    ensure_application();
    const int mode = static_cast<int>(state.range(0));
    std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
    if (!window)
        return;
    window->set_items(list_big_folder(state));
    QCoreApplication::processEvents();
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
        QCoreApplication::processEvents();
        const QImage frame = window->window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(scroll_folder_of_10000)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
