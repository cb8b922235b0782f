#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Pastes through the transfer list as the shares window does, between the Public share of the Samba benchmark
// script (ZORVIK_SAMBA_ADDRESS) and the local folder ZORVIK_TRANSFER_LOCAL. The script prepares "small" and
// "large" on the share and in the local folder; without both variables nothing runs. Each case reports the
// process's peak memory so far (kB), which must not grow with the number of files.

const char* env(const char* name)
{
    return std::getenv(name);
}

double peak_kilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

void paste(benchmark::State& state, const core::PasteRequest& request)
{
    const auto ops = core::make_remote_file_ops();
    core::TransferList list;
    const auto id = list.add_transfer("benchmark");
    const auto [ended, message] = list.run_transfer(id, [&](const core::TransferContext& transfer) {
        return core::run_paste(transfer, *ops, request).outcome;
    });
    if (ended != core::TransferState::Finished)
        state.SkipWithError(message.c_str());
    state.counters["peak_kB"] = peak_kilobytes();
}

enum class Direction { Down, Up, MoveDown, PickedDown, PickedUp, PickedMoveDown, PickedMoveUp };

/// Every file of `folder`, each picked by itself, as select all in the folder and then Copy gives them.
std::vector<core::CopyItem> every_file_of(const fs::path& folder)
{
    std::vector<core::CopyItem> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back({entry.path().filename().string(), false});
    return files;
}

void samba_transfer(benchmark::State& state, const char* folder, Direction direction)
{
    if (!env("ZORVIK_SAMBA_ADDRESS") || !env("ZORVIK_TRANSFER_LOCAL")) {
        state.SkipWithError("ZORVIK_SAMBA_ADDRESS and ZORVIK_TRANSFER_LOCAL are not set");
        return;
    }
    const fs::path local = env("ZORVIK_TRANSFER_LOCAL");
    const core::RemoteFolder share{env("ZORVIK_SAMBA_ADDRESS"), "Public", {}, std::nullopt};
    const core::RemoteFolder up{env("ZORVIK_SAMBA_ADDRESS"), "Public", {"up"}, std::nullopt};
    const std::vector<core::CopyItem> items{{folder, true}};
    // The script keeps the same files in the local folder as on the share.
    const core::RemoteFolder share_folder{env("ZORVIK_SAMBA_ADDRESS"), "Public", {folder}, std::nullopt};
    const std::vector<core::CopyItem> picked = every_file_of(local / folder);
    for (auto _ : state) {
        // Clearing what the case before left there (10,000 files after a small one) is no part of the copy, as
        // the script's clearing of smbclient's folder is none of smbclient's time; the disk settles before the
        // copy starts, so the removal's own writing does not slow it down either.
        state.PauseTiming();
        const fs::path down = local / "down";
        fs::remove_all(down);
        fs::create_directories(down);
        ::sync();
        state.ResumeTiming();
        switch (direction) {
        case Direction::Down:
            paste(state, {share, items, {}, down, {}, false});
            break;
        case Direction::Up:
            paste(state, {local, items, {}, up, {}, false});
            break;
        case Direction::MoveDown:
            paste(state, {share, items, {}, down, {}, true});
            break;
        case Direction::PickedDown:
            paste(state, {share_folder, picked, {}, down, {}, false});
            break;
        case Direction::PickedUp:
            paste(state, {local / folder, picked, {}, up, {}, false});
            break;
        case Direction::PickedMoveDown:
            paste(state, {share_folder, picked, {}, down, {}, true});
            break;
        case Direction::PickedMoveUp:
            paste(state, {local / folder, picked, {}, up, {}, true});
            break;
        }
    }
}

BENCHMARK_CAPTURE(samba_transfer, small_down, "small", Direction::Down)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, small_up, "small", Direction::Up)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, small_move_down, "small", Direction::MoveDown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, small_picked_down, "small", Direction::PickedDown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, small_picked_up, "small", Direction::PickedUp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
// Not in the timed script: paste_walk.sh follows one file through each.
BENCHMARK_CAPTURE(samba_transfer, small_picked_move_down, "small", Direction::PickedMoveDown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, small_picked_move_up, "small", Direction::PickedMoveUp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, large_down, "large", Direction::Down)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, large_up, "large", Direction::Up)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(samba_transfer, large_move_down, "large", Direction::MoveDown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
