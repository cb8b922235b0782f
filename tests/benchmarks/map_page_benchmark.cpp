#include "core/looks/star_field.h"
#include "lib/app/app_state.h"
#include "lib/app/application.h"
#include "lib/app/start_timers.h"
#include "lib/main_window/main_window.h"
#include "lib/map/image_node.h"
#include "lib/rows/device_info.h"
#include "lib/rows/map_group_label.h"
#include "lib/view/star_rows.h"
#include "lib/window/page.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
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
    // Offscreen with the software renderer unless QT_QPA_PLATFORM says otherwise: under Xvfb, say,
    // QT_QPA_PLATFORM=xcb with a desktop's default renderer (or QT_QUICK_BACKEND=software beside it).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    // Left to the end of the process: destroyed among the exit handlers, it would reach for Qt's thread storage,
    // which is gone by then.
    new QGuiApplication(argc, argv);
}

// On a real platform the window is shown, and waited for until the platform exposes it, so that each frame is drawn
// as the window draws it on a screen, with its own renderer and surface, not as a hidden window is grabbed.
void show_on_a_real_platform(QQuickWindow* window)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// `count` devices of every kind spread over the canvas around the router, some of them bending at a group label,
// every one of them shown.
std::vector<lib::DeviceInfo> map_devices(int count)
{
    static const char* const kinds[] = {"router",
        "internet",
        "pc",
        "laptop",
        "phone",
        "tablet",
        "printer",
        "tv",
        "light",
        "plug",
        "vm",
        "aio",
        "switch",
        "nas",
        "nesthub",
        "echoshow",
        "scanner",
        "nest",
        "server",
        "aircon",
        "heater",
        "mediapc",
        "speaker",
        "radio",
        "camera",
        "repeater",
        "doorbell",
        "device"};
    constexpr int kind_count = static_cast<int>(std::size(kinds));
    std::vector<lib::DeviceInfo> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lib::DeviceInfo row;
        row.shown_name = QStringLiteral("Device %1").arg(i);
        row.address_text = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256);
        row.kind_id = QString::fromLatin1(kinds[i % kind_count]);
        row.entry_kind = i == 0 ? QStringLiteral("router") : QStringLiteral("device");
        const double angle = i * 0.7;
        const double ring = 0.1 + 0.03 * (i % 10);
        row.map_x = static_cast<float>(0.5 + ring * std::cos(angle));
        row.map_y = static_cast<float>(0.5 + ring * std::sin(angle));
        row.map_alt_x = i % 4 == 0 ? 0.4F : -1.0F;
        row.map_alt_y = i % 4 == 0 ? 0.3F : -1.0F;
        row.is_online = i % 5 != 0;
        row.on_wifi = i % 2 == 0;
        row.has_link = i % 11 == 0;
        row.firewall_problem = i % 13 == 0;
        row.is_trusted = i % 3 != 0;
        row.is_intruder = i % 50 == 7;
        row.own_title = i % 6 == 0 ? QStringLiteral("esp-%1").arg(i) : QString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::unique_ptr<lib::MainWindow> star_map_window(benchmark::State& state, int count)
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
    window->set_network_devices(map_devices(count));
    window->map_page_state().set_map_labels(
        {{QStringLiteral("Lights"), 8, 0.8F, 0.2F, true}, {QStringLiteral("Phones"), 3, 0.4F, 0.3F, false}});
    window->set_map_background(QStringLiteral("stars"));
    window->set_stars_anim(true);
    show_on_a_real_platform(window->window());
    return window;
}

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

double milliseconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void draw_frame(lib::MainWindow& window)
{
    const QImage frame = window.window()->grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
}

// What drew the window's frames, for the benchmark's label: "software", "opengl", "vulkan"...
std::string renderer_of(QQuickWindow& window)
{
    const QSGRendererInterface* renderer = window.rendererInterface();
    if (!renderer)
        return "unknown";
    switch (renderer->graphicsApi()) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "opengl";
    case QSGRendererInterface::Vulkan:
        return "vulkan";
    case QSGRendererInterface::OpenVG:
        return "openvg";
    default:
        return "other";
    }
}

void show_page(lib::MainWindow& window, lib::Page page)
{
    window.set_main_page(lib::page_number(page));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ten visits to the Map page of a network of `count` devices with the flying stars: the switch to the page through
// to its first drawn frame, the star tick with the frame it draws, and the program's resident memory after the first
// and the tenth visit (on the page, and once the page is left again); labelled with what drew the frames (software,
// opengl...). Run one size at a time (--benchmark_filter=map_page_visits/5000) for memory figures of that size alone;
// map_page_visits_benchmark.sh sets builds side by side, with the software renderer and with a display's GL.
void map_page_visits(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto window = star_map_window(state, count);
    if (!window)
        return;
    core::StarField field = core::make_star_field();
    lib::refill_rows_model(*window, field, true);
    show_page(*window, lib::Page::Shares);
    draw_frame(*window);
    const double before = resident_mib();
    std::vector<double> switches;
    std::vector<double> frames;
    double on_page_first = 0;
    double on_page_tenth = 0;
    double left_first = 0;
    double left_tenth = 0;
    for (auto _ : state) {
        for (int visit = 1; visit <= 10; ++visit) {
            const auto start = std::chrono::steady_clock::now();
            window->set_main_page(lib::page_number(lib::Page::Map));
            QCoreApplication::processEvents();
            draw_frame(*window);
            switches.push_back(milliseconds_since(start));
            // ZORVIK_MAP_FRAME=path/name saves the first visit's frame as path/name-<devices>.png, to look at.
            if (visit == 1 && qEnvironmentVariableIsSet("ZORVIK_MAP_FRAME")) {
                const QString file = qEnvironmentVariable("ZORVIK_MAP_FRAME") + QStringLiteral("-%1.png").arg(count);
                window->window()->grabWindow().save(file);
            }
            // The stars fly: each tick moves them and a frame of the whole page is drawn.
            for (int tick = 0; tick < (visit == 1 || visit == 10 ? 30 : 3); ++tick) {
                const auto tick_start = std::chrono::steady_clock::now();
                lib::star_field_step(*window, field);
                draw_frame(*window);
                frames.push_back(milliseconds_since(tick_start));
            }
            if (visit == 1)
                on_page_first = resident_mib();
            if (visit == 10)
                on_page_tenth = resident_mib();
            show_page(*window, lib::Page::Shares);
            draw_frame(*window);
            if (visit == 1)
                left_first = resident_mib();
            if (visit == 10)
                left_tenth = resident_mib();
        }
    }
    state.counters["first_switch_ms"] = switches.front();
    state.counters["switch_ms"] = median(switches);
    state.counters["star_frame_ms"] = median(frames);
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_visit1_MiB"] = on_page_first;
    state.counters["rss_visit10_MiB"] = on_page_tenth;
    state.counters["rss_left1_MiB"] = left_first;
    state.counters["rss_left10_MiB"] = left_tenth;
    state.SetLabel(renderer_of(*window->window()));
}
BENCHMARK(map_page_visits)->Arg(15)->Arg(64)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first switch to the Map page of a network of `count` devices with the flying stars, as the first of
// map_page_visits measures it, through to its first drawn frame, and nothing after it: one size per process
// (--benchmark_filter=map_first_switch/5000), since the first visit is the one that meets the page's code anew.
void map_first_switch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto window = star_map_window(state, count);
    if (!window)
        return;
    core::StarField field = core::make_star_field();
    lib::refill_rows_model(*window, field, true);
    show_page(*window, lib::Page::Shares);
    draw_frame(*window);
    double first_switch = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->set_main_page(lib::page_number(lib::Page::Map));
        QCoreApplication::processEvents();
        draw_frame(*window);
        first_switch = milliseconds_since(start);
    }
    state.counters["first_switch_ms"] = first_switch;
}
BENCHMARK(map_first_switch)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One tick of the flying star field as the 33 ms timer runs it, and the frame the software renderer then draws
// of the whole Map page. The tick has to hold with room to spare.
void map_page_star_frame(benchmark::State& state, bool draw)
{
    auto window = star_map_window(state, 64);
    if (!window)
        return;
    window->set_main_page(lib::page_number(lib::Page::Map));
    QCoreApplication::processEvents();
    core::StarField field = core::make_star_field();
    lib::refill_rows_model(*window, field, true);
    draw_frame(*window);
    for (auto _ : state) {
        lib::star_field_step(*window, field);
        if (draw)
            draw_frame(*window);
        else
            QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(map_page_star_frame, tick_and_draw, true)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(map_page_star_frame, tick_only, false)->Unit(benchmark::kMillisecond)->Iterations(30);

double processor_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0.0;
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

// Runs the event loop for `milliseconds`.
void run_for(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The processor time of the whole process while the event loop runs for `milliseconds`, as a share of one core.
double core_share_over(int milliseconds)
{
    const double cpu_before = processor_seconds();
    QElapsedTimer wall;
    wall.start();
    run_for(milliseconds);
    return (processor_seconds() - cpu_before) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
}

// Notes when the timer it watches is about to run its tick.
class TickWatch : public QObject
{
public:
    std::chrono::steady_clock::time_point tick_start;
    bool ticked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            tick_start = std::chrono::steady_clock::now();
            ticked = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The Map page of a network of `count` devices shown, idle, with the flying stars on, for five seconds: the
// program's own 33 ms animation timer moves them and the window draws each frame it asks for. Gives the processor
// time of the whole process as a share of one core, the frames drawn, and each tick's time from the timer's event to
// the end of the frame it caused (median and 90th percentile).
void map_stars_idle(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto window = star_map_window(state, count);
    if (!window)
        return;
    auto app = std::make_shared<lib::AppState>();
    app->settings.stars_anim = true;
    window->set_main_page(lib::page_number(lib::Page::Map));
    lib::start_animation_timer(*window, app);
    QTimer* timer = nullptr;
    for (const auto& started : app->timers) {
        if (started->objectName() == QStringLiteral("animation_timer"))
            timer = started.get();
    }
    if (!timer) {
        state.SkipWithError("no animation timer");
        return;
    }
    TickWatch watch;
    timer->installEventFilter(&watch);
    std::vector<double> ticks;
    int frames = 0;
    QObject::connect(window->window(), &QQuickWindow::frameSwapped, &watch, [&] {
        ++frames;
        if (watch.ticked) {
            ticks.push_back(milliseconds_since(watch.tick_start));
            watch.ticked = false;
        }
    });
    window->window()->show();
    // Settles: the page is made and first drawn.
    run_for(2000);
    double core_share = 0;
    for (auto _ : state) {
        ticks.clear();
        frames = 0;
        core_share = core_share_over(5000);
    }
    state.counters["core_percent"] = 100.0 * core_share;
    state.counters["frames_per_s"] = frames / 5.0;
    state.counters["tick_frame_ms"] = median(ticks);
    state.counters["tick_frame_p90_ms"] = percentile(ticks, 0.9);
    // ZORVIK_MAP_FRAMES=folder saves the last frame the window showed, as it showed it (not drawn again), as
    // idle-<devices>.ppm and .png in that folder.
    const QString folder = qEnvironmentVariable("ZORVIK_MAP_FRAMES");
    if (!folder.isEmpty()) {
        QScreen* screen = window->window()->screen();
        const QImage shown =
            screen->grabWindow(window->window()->winId()).toImage().convertToFormat(QImage::Format_RGB888);
        const QString name = folder + QStringLiteral("/idle-%1").arg(count);
        shown.save(name + QStringLiteral(".ppm"));
        shown.save(name + QStringLiteral(".png"));
    }
    window->window()->hide();
}
BENCHMARK(map_stars_idle)->Arg(15)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// A picture of its own size shown as one image node, its texture made again whenever the item is updated.
class ShownPicture : public QQuickItem
{
public:
    ShownPicture(QQuickItem* parent, QImage picture)
        : QQuickItem(parent)
        , m_picture(std::move(picture))
    {
        setFlag(ItemHasContents);
        setSize(m_picture.size());
    }

    // One pixel of the picture changes, as a tick of the flying stars changes a few.
    void touch()
    {
        ++m_ticks;
        m_picture.setPixel(m_ticks % m_picture.width(), m_picture.height() / 2, 0xff000000U | (m_ticks * 77U));
        update();
    }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) override
    {
        auto* node = static_cast<QSGImageNode*>(old);
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Nearest);
        }
        // The texture reads the picture's own pixels, as the star field's does, so changing one copies nothing.
        const QImage pixels(m_picture.constBits(),
            m_picture.width(),
            m_picture.height(),
            m_picture.bytesPerLine(),
            m_picture.format());
        node->setTexture(window()->createTextureFromImage(pixels));
        node->setRect(QRectF(QPointF(0, 0), size()));
        node->setSourceRect(QRectF(m_picture.rect()));
        return node;
    }

private:
    QImage m_picture;
    unsigned m_ticks = 0;
};

// What the software renderer itself costs for the Map's flying stars, with nothing of the program's: a bare window
// of the Map window's size whose only content is an opaque picture of the canvas's size (1200 x 700), made again on
// each tick of a 33 ms timer as the star field's is, under `pictures` mostly clear pictures of the canvas's size (as
// the links' and the devices' are) that never change. No star is drawn. Gives the processor time of the whole process
// as a share of one core over five seconds, and the frames drawn; set beside `map_stars_idle`.
void map_stars_floor(benchmark::State& state)
{
    const int pictures = static_cast<int>(state.range(0));
    ensure_application();
    QQuickWindow window;
    window.resize(1224, 876);
    QImage sky(1200, 700, QImage::Format_RGB32);
    sky.fill(QColor(0x10, 0x18, 0x30));
    auto* field = new ShownPicture(window.contentItem(), sky);
    field->setPosition(QPointF(12, 100));
    for (int i = 0; i < pictures; ++i) {
        // Links from the middle to devices on rings as `map_devices` spreads them, and a disc on each; like the
        // program's layers, only the rows from the first to the last that hold something are shown.
        QImage over(1200, 700, QImage::Format_ARGB32_Premultiplied);
        over.fill(Qt::transparent);
        QPainter painter(&over);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 210, 255, 120), 2));
        for (int k = 0; k < 40; ++k) {
            const double ring = 0.1 + 0.03 * (k % 10);
            const QPointF device(1200 * (0.5 + ring * std::cos(k * 0.7)), 700 * (0.5 + ring * std::sin(k * 0.7)));
            painter.drawLine(QPointF(600, 350), device);
            painter.drawEllipse(device, 20, 20);
        }
        painter.end();
        const auto [first, end] = lib::PictureNode::rows_holding_something(over);
        (new ShownPicture(window.contentItem(), over.copy(0, first, over.width(), end - first)))
            ->setPosition(QPointF(12, 100 + first));
    }
    QTimer timer;
    timer.setInterval(33);
    QObject::connect(&timer, &QTimer::timeout, field, &ShownPicture::touch);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] {
        ++frames;
    });
    window.show();
    timer.start();
    run_for(2000);
    double core_share = 0;
    for (auto _ : state) {
        frames = 0;
        core_share = core_share_over(5000);
    }
    state.counters["core_percent"] = 100.0 * core_share;
    state.counters["frames_per_s"] = frames / 5.0;
}
BENCHMARK(map_stars_floor)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// ZORVIK_MAP_FRAMES=folder saves the frames a visit to the Map draws, to compare two builds pixel by pixel: the sample
// network's map, and maps of 64 and 500 devices, each with the plain look, with the still stars and with the stars
// as they first fly. Each is a binary PPM file in that folder, and a PNG file to look at. Gives the sample network's
// switch to the Map (first and median of ten) as well.
void map_sample_visits(benchmark::State& state)
{
    ensure_application();
    QString error;
    auto window = lib::MainWindow::create(&error);
    if (!window) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    window->window()->resize(1224, 876);
    QTemporaryDir data;
    lib::StartOptions options;
    options.real_network = false;
    options.link_enabled = false;
    options.data_folder = std::filesystem::path(data.path().toStdString());
    auto started = lib::start_application(*window, options);
    if (!started.value) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    window->invoke_dialog_closed();
    const QString folder = qEnvironmentVariable("ZORVIK_MAP_FRAMES");
    const auto save = [&](const QString& name) {
        if (folder.isEmpty())
            return;
        const QImage frame = window->window()->grabWindow().convertToFormat(QImage::Format_RGB888);
        frame.save(folder + QStringLiteral("/") + name + QStringLiteral(".ppm"));
        frame.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
    };
    show_page(*window, lib::Page::Shares);
    draw_frame(*window);
    std::vector<double> switches;
    for (auto _ : state) {
        for (int visit = 1; visit <= 10; ++visit) {
            const auto start = std::chrono::steady_clock::now();
            window->set_main_page(lib::page_number(lib::Page::Map));
            QCoreApplication::processEvents();
            draw_frame(*window);
            switches.push_back(milliseconds_since(start));
            show_page(*window, lib::Page::Shares);
            draw_frame(*window);
        }
    }
    state.counters["first_switch_ms"] = switches.front();
    state.counters["switch_ms"] = median(switches);
    if (folder.isEmpty())
        return;
    const auto looks = [&](const QString& name) {
        window->set_stars_anim(false);
        window->set_map_background(QString());
        show_page(*window, lib::Page::Map);
        draw_frame(*window);
        save(name + QStringLiteral("-plain"));
        window->set_map_background(QStringLiteral("stars"));
        core::StarField field = core::make_star_field();
        lib::refill_rows_model(*window, field, false);
        QCoreApplication::processEvents();
        save(name + QStringLiteral("-still-stars"));
        window->set_stars_anim(true);
        lib::refill_rows_model(*window, field, true);
        QCoreApplication::processEvents();
        save(name + QStringLiteral("-flying-stars"));
        show_page(*window, lib::Page::Shares);
    };
    looks(QStringLiteral("sample"));
    for (const int count : {64, 500}) {
        window->set_network_devices(map_devices(count));
        QCoreApplication::processEvents();
        looks(QString::number(count));
    }
}
BENCHMARK(map_sample_visits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
