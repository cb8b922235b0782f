#include "core/looks/star_field.h"
#include "lib/main_window/main_window.h"
#include "lib/rows/device_info.h"
#include "lib/rows/map_group_label.h"
#include "lib/view/star_rows.h"
#include "lib/window/page.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <cmath>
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
    static QGuiApplication app(argc, argv);
}

// 64 devices of mixed kinds on three rings around the router, some of them bending at a group label.
std::vector<lib::DeviceInfo> map_devices()
{
    const char* kinds[] = {"router", "internet", "pc", "laptop", "phone", "tablet", "printer", "tv", "light", "plug"};
    std::vector<lib::DeviceInfo> rows;
    for (int i = 0; i < 64; ++i) {
        lib::DeviceInfo row;
        row.shown_name = QStringLiteral("Device %1").arg(i);
        row.address_text = QStringLiteral("192.168.1.%1").arg(10 + i);
        row.kind_id = QString::fromLatin1(kinds[i % 10]);
        row.entry_kind = i == 0 ? QStringLiteral("router") : QStringLiteral("device");
        const double angle = i * 0.7;
        const double ring = 0.15 + 0.12 * (i % 3);
        row.map_x = static_cast<float>(0.5 + ring * std::cos(angle));
        row.map_y = static_cast<float>(0.5 + ring * std::sin(angle));
        row.map_alt_x = i % 4 == 0 ? 0.4F : -1.0F;
        row.map_alt_y = i % 4 == 0 ? 0.3F : -1.0F;
        row.is_online = i % 5 != 0;
        row.on_wifi = i % 2 == 0;
        row.is_trusted = i % 3 != 0;
        row.is_intruder = i == 7;
        row.own_title = i % 6 == 0 ? QStringLiteral("esp-%1").arg(i) : QString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::unique_ptr<lib::MainWindow> star_map_window(benchmark::State& state)
{
    ensure_application();
    QString error;
    auto window = lib::MainWindow::create(&error);
    if (!window) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    // A map canvas of 1200 x 700.
    window->window()->resize(1224, 876);
    window->set_network_devices(map_devices());
    window->set_map_labels(
        {{QStringLiteral("Lights"), 8, 0.8F, 0.2F, true}, {QStringLiteral("Phones"), 3, 0.4F, 0.3F, false}});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    window->set_main_page(lib::page_number(lib::Page::Map));
    QCoreApplication::processEvents();
    return window;
}

// One tick of the flying star field as the 33 ms timer runs it, and the frame the software renderer then draws
// of the whole Map page. The tick has to hold with room to spare.
void map_page_star_frame(benchmark::State& state, bool draw)
{
    auto window = star_map_window(state);
    if (!window)
        return;
    core::StarField field = core::make_star_field();
    lib::refill_rows_model(*window, field, true);
    benchmark::DoNotOptimize(window->window()->grabWindow().constBits());
    for (auto _ : state) {
        lib::star_field_step(*window, field);
        if (draw) {
            const QImage frame = window->window()->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
        } else {
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK_CAPTURE(map_page_star_frame, tick_and_draw, true)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(map_page_star_frame, tick_only, false)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
