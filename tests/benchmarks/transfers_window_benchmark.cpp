#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/transfer_list.h"
#include "core/sharing/transfers/transfer_texts.h"
#include "lib/shares_side_windows/side_windows.h"
#include "lib/shares_side_windows/transfers_window.h"
#include "lib/state/shares_cells.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

// The Transfers window left open for a while (the benchmark's argument, in seconds) with one copy paused part-way,
// with one running copy that waits for a server that does not answer (of a known total and of an unknown one), and
// the same window with nothing to show: the
// processor time the program takes meanwhile ("cpu_percent"), the frames the window draws, what its rows' model sends
// (resets and changed rows), and the wake-ups per second of the main thread, the scene graph's render thread (none
// under the software renderer) and the copy's worker. The copy is the program's own local copy of a 1 GiB file on the
// process-wide transfer list, paused by the list once it has gone past 168 MB; the window is the program's own, opened
// as the shares browser opens it, with its refresh timer. Offscreen with the software renderer unless QT_QPA_PLATFORM
// and QT_QUICK_BACKEND say otherwise (under Xvfb, say, QT_QPA_PLATFORM=xcb with the default renderer).

namespace
{

namespace fs = std::filesystem;

void ensure_transfers_bench_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    // Kept to the end of the process, as the other window benchmarks keep theirs.
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

/// Context switches so far of each thread of this process, by the thread's name (the main thread as "main").
std::map<std::string, long long> thread_wakeups()
{
    std::map<std::string, long long> found;
    const std::string own = std::to_string(::getpid());
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::ifstream comm(task.path() / "comm");
        std::getline(comm, name);
        if (task.path().filename() == own)
            name = "main";
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                found[name] += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return found;
}

double process_cpu_seconds()
{
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

/// Runs the event loop for `seconds`, as the program's own loop runs: asleep until something happens.
void run_events_for(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)), &loop, &QEventLoop::quit);
    loop.exec();
}

/// A copy on the process-wide transfer list, on a worker of its own named "transfer worker", paused once it has gone
/// past 168 MB; cancelled and waited for when it goes.
class PausedCopy
{
public:
    PausedCopy()
        : m_folder(fs::temp_directory_path() / ("zorvik-transfers-window-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
        // Sparse: read back as fast as memory, so only the copy's writes cost time.
        const fs::path film = m_folder / "film.mkv";
        std::ofstream(film, std::ios::binary).close();
        fs::resize_file(film, 1024ULL * 1024 * 1024);
        core::TransferList& list = core::TransferList::shared();
        m_id = list.add_transfer("Copying film.mkv");
        m_worker = std::thread([this, &list] {
            ::pthread_setname_np(::pthread_self(), "transfer worker");
            (void)list.run_transfer(m_id, [this](const core::TransferContext& transfer) {
                transfer.add_total_bytes(fs::file_size(m_folder / "film.mkv"), true);
                const core::CopyStep copied =
                    core::copy_path_recursive(transfer, m_folder / "film.mkv", m_folder / "copy.mkv", "film.mkv");
                return core::TransferOutcome{copied.ok(), copied.error, copied.failure};
            });
        });
        for (;;) {
            const auto job = list.job(m_id);
            if (!job || job->bytes_now() >= 168ULL * 1000 * 1000 || !job->unfinished())
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        list.set_transfer_paused(m_id, true);
    }
    ~PausedCopy()
    {
        core::TransferList::shared().cancel_transfer(m_id);
        m_worker.join();
        core::TransferList::shared().clear_finished_transfers();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    PausedCopy(const PausedCopy&) = delete;
    PausedCopy& operator=(const PausedCopy&) = delete;

private:
    fs::path m_folder;
    std::uint64_t m_id = 0;
    std::thread m_worker;
};

/// A copy on the process-wide transfer list that runs, unpaused, and waits for a server that does not answer: 168 MB
/// came, of 1 GiB when `sized` (else of a total the copy does not know), and nothing more comes till it is cancelled,
/// on a worker named "transfer worker" as `PausedCopy`'s.
class StalledCopy
{
public:
    explicit StalledCopy(bool sized)
    {
        core::TransferList& list = core::TransferList::shared();
        m_id = list.add_transfer("Copying film.mkv");
        m_worker = std::thread([this, &list, sized] {
            ::pthread_setname_np(::pthread_self(), "transfer worker");
            (void)list.run_transfer(m_id, [sized](const core::TransferContext& transfer) {
                transfer.add_total_bytes(sized ? 1024ULL * 1024 * 1024 : 0, sized);
                transfer.add_done_bytes(168ULL * 1000 * 1000);
                while (!transfer.cancelled())
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return core::TransferOutcome{false, "Cancelled.", core::Failure::cancelled};
            });
        });
    }
    ~StalledCopy()
    {
        core::TransferList::shared().cancel_transfer(m_id);
        m_worker.join();
        core::TransferList::shared().clear_finished_transfers();
    }
    StalledCopy(const StalledCopy&) = delete;
    StalledCopy& operator=(const StalledCopy&) = delete;

private:
    std::uint64_t m_id = 0;
    std::thread m_worker;
};

enum class WindowCase { Paused, Stalled, StalledUnsized, Idle };

/// Opens the Transfers window as the shares browser does, lets it settle for 3 s (a stalled copy until its row says
/// it waits and its strip has come to rest: `core::stalled_after` and 2 s), then measures it for the benchmark's
/// argument in seconds.
void measure_transfers_window(benchmark::State& state, WindowCase shown)
{
    ensure_transfers_bench_application();
    std::optional<PausedCopy> copy;
    std::optional<StalledCopy> stalled;
    if (shown == WindowCase::Paused)
        copy.emplace();
    if (shown == WindowCase::Stalled || shown == WindowCase::StalledUnsized)
        stalled.emplace(shown == WindowCase::Stalled);
    const bool with_copy = shown != WindowCase::Idle;
    auto cells = std::make_shared<lib::SharesCells>();
    lib::open_transfers_window(lib::StateParts<lib::TransfersParts>(cells, {*cells}));
    lib::TransfersWindow* window = cells->transfers_window.get();
    if (!window || !window->window()) {
        state.SkipWithError("the transfers window could not be made");
        return;
    }
    int frames = 0;
    int resets = 0;
    int changed_rows = 0;
    QObject::connect(window->window(), &QQuickWindow::frameSwapped, window->window(), [&frames] {
        ++frames;
    });
    QObject::connect(window->transfers(), &QAbstractItemModel::modelReset, window->transfers(), [&resets] {
        ++resets;
    });
    QObject::connect(window->transfers(),
        &QAbstractItemModel::dataChanged,
        window->transfers(),
        [&changed_rows](const QModelIndex& from, const QModelIndex& to) {
            changed_rows += to.row() - from.row() + 1;
        });
    run_events_for(stalled ? std::chrono::duration<double>(core::stalled_after).count() + 2.0 : 3.0);
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        frames = 0;
        resets = 0;
        changed_rows = 0;
        const auto wakeups_before = thread_wakeups();
        const double cpu_before = process_cpu_seconds();
        run_events_for(seconds);
        const double cpu = process_cpu_seconds() - cpu_before;
        const auto wakeups_after = thread_wakeups();
        state.counters["cpu_percent"] = 100.0 * cpu / seconds;
        state.counters["frames_per_s"] = frames / seconds;
        state.counters["model_resets_per_s"] = resets / seconds;
        state.counters["changed_rows_per_s"] = changed_rows / seconds;
        for (const auto& [name, count] : wakeups_after) {
            const auto before = wakeups_before.find(name);
            const long long earlier = before == wakeups_before.end() ? 0 : before->second;
            if (name == "main" || name == "QSGRenderThread" || name == "transfer worker")
                state.counters["wakeups_per_s " + name] = static_cast<double>(count - earlier) / seconds;
        }
        if (with_copy && window->transfers()->rowCount() == 1)
            state.SetLabel(window->transfers()->rows().front().detail_text.toStdString());
    }
    window->hide();
    cells.reset();
}

void transfers_window_paused(benchmark::State& state)
{
    measure_transfers_window(state, WindowCase::Paused);
}

void transfers_window_stalled(benchmark::State& state)
{
    measure_transfers_window(state, WindowCase::Stalled);
}

void transfers_window_stalled_unsized(benchmark::State& state)
{
    measure_transfers_window(state, WindowCase::StalledUnsized);
}

void transfers_window_idle(benchmark::State& state)
{
    measure_transfers_window(state, WindowCase::Idle);
}

} // namespace

BENCHMARK(transfers_window_paused)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(transfers_window_stalled)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(transfers_window_stalled_unsized)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(transfers_window_idle)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
