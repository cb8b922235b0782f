#include "lib/main_window/main_window.h"
#include "lib/rows/device_info.h"
#include "lib/rows/group_choice_row.h"
#include "lib/rows/position_row.h"
#include "lib/window/page.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

QApplication& devices_application()
{
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QApplication app(argc, argv);
    return app;
}

// Opening the Devices page on a network of 5,000 devices in one group, through to its first drawn frame: the page
// must be on screen in under a second.
void open_devices_page_with_5000_devices(benchmark::State& state, bool full_rows)
{
    devices_application();
    QString error;
    std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
    if (!window) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    window->window()->resize(1100, 760);
    constexpr int count = 5000;
    std::vector<lib::DeviceInfo> devices;
    std::vector<lib::PositionRow> order;
    for (int i = 0; i < count; ++i) {
        lib::DeviceInfo row;
        row.shown_name = QStringLiteral("Device %1").arg(i);
        row.entry_kind = QStringLiteral("device");
        row.kind_id = QStringLiteral("laptop");
        row.address_text = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        row.mac_text = QStringLiteral("02:00:00:00:%1:%2")
                           .arg(i / 256, 2, 16, QLatin1Char('0'))
                           .arg(i % 256, 2, 16, QLatin1Char('0'));
        row.maker_text = QStringLiteral("Unknown");
        row.group_index = 0;
        row.is_online = i % 4 != 0;
        devices.push_back(std::move(row));
        order.push_back(lib::PositionRow{i});
    }
    window->set_network_devices(std::move(devices));
    window->set_device_order(std::move(order));
    window->set_show_offline(true);
    window->set_device_group_rows(
        {lib::GroupChoiceRow{full_rows ? QStringLiteral("Laptops") : QStringLiteral("Lights"), count, 0, full_rows}});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window->set_main_page(lib::page_number(lib::Page::Devices));
        QCoreApplication::processEvents();
        const QImage frame = window->window()->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        window->set_main_page(lib::page_number(lib::Page::Shares));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(open_devices_page_with_5000_devices, full_rows, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(open_devices_page_with_5000_devices, compact_lines, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
