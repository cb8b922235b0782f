#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/transfer_list.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

constexpr std::size_t file_bytes = 64 * 1024 * 1024;

struct CopyBench {
    CopyBench()
    {
        folder = fs::temp_directory_path() / ("zorvik-progress-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "source.bin", std::ios::binary) << std::string(file_bytes, 'z');
    }
    ~CopyBench()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void copy_once(const core::TransferContext& transfer = {}) const
    {
        auto copied = core::copy_path_recursive(transfer, folder / "source.bin", folder / "copy.bin", "source.bin");
        benchmark::DoNotOptimize(copied);
    }
    fs::path folder;
};

/// A 64 MiB copy inside a transfer, with the transfers window reading the list every 0.3 s meanwhile: the
/// progress reports (one per 1 MiB chunk) and the readers share the list's lock.
void copy_in_a_transfer(benchmark::State& state)
{
    const CopyBench bench;
    core::TransferList list;
    const auto id = list.add_transfer("bench");
    std::atomic<bool> reading = true;
    std::thread window([&] {
        while (reading) {
            benchmark::DoNotOptimize(list.transfer_rows());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    const core::TransferContext transfer(list, id, list.control_of(id));
    for (auto _ : state)
        bench.copy_once(transfer);
    reading = false;
    window.join();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(copy_in_a_transfer)->Unit(benchmark::kMillisecond)->Iterations(8);

/// The same copy outside any transfer: every progress call returns at once.
void copy_without_a_transfer(benchmark::State& state)
{
    const CopyBench bench;
    for (auto _ : state)
        bench.copy_once();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes));
}
BENCHMARK(copy_without_a_transfer)->Unit(benchmark::kMillisecond)->Iterations(8);

/// What a 64 MiB copy spends on progress: per chunk the pause and cancel checks and one byte report. The
/// "share_percent" counter is that cost against the copy's own time, measured in the same run.
void progress_share_of_a_copy(benchmark::State& state)
{
    const CopyBench bench;
    core::TransferList list;
    const auto id = list.add_transfer("bench");
    const core::TransferContext transfer(list, id, list.control_of(id));
    constexpr std::size_t chunks = file_bytes / core::copy_chunk_bytes;
    double copy_seconds = 0.0;
    double progress_seconds = 0.0;
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        bench.copy_once(transfer);
        copy_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        began = std::chrono::steady_clock::now();
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            benchmark::DoNotOptimize(transfer.wait_while_paused());
            benchmark::DoNotOptimize(transfer.cancelled());
            transfer.add_done_bytes(core::copy_chunk_bytes);
        }
        progress_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    state.counters["share_percent"] = 100.0 * progress_seconds / copy_seconds;
}
BENCHMARK(progress_share_of_a_copy)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
