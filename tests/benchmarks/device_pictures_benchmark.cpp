#include "peak_memory.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_NativePlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_LooksPlugin)

namespace
{

QGuiApplication& application()
{
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QGuiApplication app(argc, argv);
    return app;
}

// The Devices page of a large network: `count` picture widgets of every kind, half on Wi-Fi, some linked, ten to a
// line; past 50 lines they start again at the top.
constexpr const char* page_qml = R"(
    import QtQuick
    import Zorvik
    Item {
        property int count: 500
        readonly property var kinds: ["internet", "router", "pc", "vm", "phone", "tablet", "printer", "aio",
            "switch", "laptop", "light", "nas", "nesthub", "echoshow", "scanner", "nest", "server", "aircon",
            "heater", "plug", "tv", "mediapc", "speaker", "radio", "camera", "repeater", "doorbell", "device"]
        width: 1200
        height: 4750
        Repeater {
            model: parent.count
            DevicePictureWidget {
                required property int index
                x: (index % 10) * 120
                y: Math.floor(index / 10) % 50 * 95
                kind: parent.kinds[index % parent.kinds.length]
                wifi: index % 2 === 0
                linked: index % 7 === 0
                trusted: index % 3 !== 0
                online: index % 5 !== 0
            }
        }
    })";

double resident_mib()
{
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Makes `count` pictures (the argument) and, with `draw`, draws one frame of them; then drops them again. Resident
// memory is read after the first and after the last round, with the pictures gone; the first round's time is given
// on its own too.
void create_pictures(benchmark::State& state, bool draw)
{
    application();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(page_qml, QUrl(QStringLiteral("qrc:/qt/qml/Zorvik/DevicePicturesBenchmark.qml")));
    if (component.isError()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    QQuickWindow window;
    window.resize(1200, 4750);
    const int count = static_cast<int>(state.range(0));
    double after_first = 0;
    // The first round alone, which draws the parts the shared picture images are made of as well.
    double first_round_ms = 0;
    for (auto _ : state) {
        const auto round_start = std::chrono::steady_clock::now();
        std::unique_ptr<QObject> page(component.beginCreate(engine.rootContext()));
        if (page)
            page->setProperty("count", count);
        component.completeCreate();
        auto* item = qobject_cast<QQuickItem*>(page.get());
        if (!item) {
            state.SkipWithError("the page could not be created");
            return;
        }
        item->setParentItem(window.contentItem());
        if (draw) {
            const QImage frame = window.grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
        }
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (after_first == 0) {
            first_round_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - round_start).count();
            after_first = resident_mib();
        }
    }
    state.counters["first_round_ms"] = first_round_ms;
    state.counters["peak_rss_MiB"] = bench::peak_kilobytes() / 1024.0;
    state.counters["rss_first_MiB"] = after_first;
    state.counters["rss_last_MiB"] = resident_mib();
}
BENCHMARK_CAPTURE(create_pictures, and_draw_one_frame, true)
    ->Arg(64)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(create_pictures, without_drawing, false)
    ->Arg(64)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
