#include "lib/rows/share_item_row.h"
#include "lib/shares_window/shares_window.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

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

std::vector<lib::ShareItemRow> folder_of(int count)
{
    std::vector<lib::ShareItemRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool folder = i % 5 == 0;
        rows.push_back(lib::ShareItemRow{folder ? QStringLiteral("Folder") : QStringLiteral("%1 KB").arg(i % 900 + 1),
            folder ? QString() : QStringLiteral("audio"),
            QStringLiteral("Recording %1.mp3").arg(i, 5, 10, QLatin1Char('0')),
            folder,
            false,
            false});
    }
    return rows;
}

QQuickItem* item_area(const lib::SharesWindow& window)
{
    return window.window()->findChild<QQuickItem*>(QStringLiteral("item_area"));
}

// A window at its usual size showing a folder in one view mode (5: the network list's computer tiles), no rows yet.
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

// A folder of 10,000 items set through the facade, through to its first drawn frame, in one view mode.
void show_folder_of_10000(benchmark::State& state)
{
    ensure_application();
    const int mode = static_cast<int>(state.range(0));
    const std::vector<lib::ShareItemRow> rows = folder_of(10000);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
        if (!window)
            return;
        state.ResumeTiming();
        window->set_items(rows);
        QCoreApplication::processEvents();
        const QImage frame = window->window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(show_folder_of_10000)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(2);

// One frame after scrolling a page further down that folder.
void scroll_folder_of_10000(benchmark::State& state)
{
    ensure_application();
    const int mode = static_cast<int>(state.range(0));
    std::unique_ptr<lib::SharesWindow> window = window_in_mode(mode, state);
    if (!window)
        return;
    window->set_items(folder_of(10000));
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
BENCHMARK(scroll_folder_of_10000)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
