#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/clipboard_paste.h"
#include "core/sharing/transfers/move_record.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/shares_window/shares_paste.h"
#include "lib/window/clipboard_layer.h"
#include "peak_memory.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Pastes through the transfer list as the shares window does, between the Public share of the Samba benchmark
// script (ZORVIK_SAMBA_ADDRESS) and the local folder ZORVIK_TRANSFER_LOCAL. The script prepares "small" and
// "large" on the share and in the local folder; without both variables nothing runs. Each case reports the
// process's peak memory so far (kB), which must not grow with the number of files. Picked files go the way the
// window's Copy or Cut and Paste take them: onto the system clipboard (fetched into the clipboard folder first when
// they are on the share), read back from it, and through the paste's check of what to paste.

const char* env(const char* name)
{
    return std::getenv(name);
}

/// The application the system clipboard needs, made once.
void ensure_clipboard_application()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zorvik_benchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

/// Runs `work` as one transfer of a list of its own; false, with the case marked failed, when it did not finish.
bool run_as_transfer(benchmark::State& state,
    const std::function<core::TransferOutcome(const core::TransferContext&)>& work)
{
    core::TransferList list;
    const auto id = list.add_transfer("benchmark");
    const auto [ended, message] = list.run_transfer(id, work);
    if (ended != core::TransferState::Finished) {
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

void paste(benchmark::State& state, const core::PasteRequest& request)
{
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    (void)run_as_transfer(state, [&](const core::TransferContext& transfer) {
        return core::run_paste(transfer, *ops, request).outcome;
    });
    state.counters["peak_kB"] = bench::peak_kilobytes();
}

/// Copy (or Cut) of `items` of `source` and Paste into `destination`, step by step as the shares window takes them.
void paste_through_window(benchmark::State& state,
    const core::CopyPlace& source,
    const std::vector<core::CopyItem>& items,
    const core::CopyPlace& destination,
    bool cut)
{
    ensure_clipboard_application();
    const auto ops = core::make_remote_file_ops(core::JobControl{});
    lib::SharesClipboard own{items, {}, source, cut};
    // Copy or Cut: the local paths that stand for the items go on the system clipboard; another computer's items
    // are fetched into the clipboard folder for that first (a cut's source recorded before).
    std::vector<fs::path> local_files;
    // Each step's own time, so a slow case tells which step it spends it in.
    auto step_began = std::chrono::steady_clock::now();
    const auto step_ms = [&step_began] {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - step_began).count();
        step_began = now;
        return ms;
    };
    if (const auto* folder = std::get_if<fs::path>(&source)) {
        for (const core::CopyItem& item : items)
            local_files.push_back(*folder / item.name);
    } else {
        const bool fetched = run_as_transfer(state, [&](const core::TransferContext& transfer) {
            if (cut) {
                auto recorded = core::record_move_sources(transfer, *ops, source, items);
                if (!recorded.ok())
                    return core::TransferOutcome{false, recorded.error, recorded.failure};
                own.recorded_at_cut = std::move(recorded.value->items);
            }
            // As the window's Cut: its copies start their way to the disk as they come.
            auto local =
                core::local_paths_for_clipboard(cut ? transfer.writing_early() : transfer, *ops, source, items);
            if (!local.ok())
                return core::TransferOutcome{false, local.error};
            local_files = std::move(*local.value);
            return core::TransferOutcome{true, {}};
        });
        if (!fetched)
            return;
    }
    if (auto failed = lib::clipboard_put_files(local_files, cut)) {
        state.SkipWithError(failed->c_str());
        return;
    }
    state.counters["copy_ms"] = step_ms();
    // Paste: what the clipboard offers, the check of what to paste and its clashes, then the transfer.
    std::optional<lib::CheckedPaste> checked = lib::choose_paste_source(lib::clipboard_get_files(), local_files, own);
    if (!checked) {
        state.SkipWithError("nothing to paste");
        return;
    }
    checked->destination = destination;
    // The window looks up every pasted name at the destination.
    std::vector<std::string> names;
    for (const core::CopyItem& item : items)
        names.push_back(item.name);
    checked->clashes = core::find_items_by_name(*ops, names, destination);
    state.counters["check_ms"] = step_ms();
    paste(state, lib::paste_request_for(*checked, {}));
    state.counters["paste_ms"] = step_ms();
    lib::clipboard_empty();
}

enum class Direction { Down, Up, MoveDown, CutDown, PickedDown, PickedUp, PickedMoveDown, PickedMoveUp, LocalPaste };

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
        case Direction::CutDown:
            paste_through_window(state, share, items, down, true);
            break;
        case Direction::PickedDown:
            paste_through_window(state, share_folder, picked, down, false);
            break;
        case Direction::PickedUp:
            paste_through_window(state, local / folder, picked, up, false);
            break;
        case Direction::PickedMoveDown:
            paste_through_window(state, share_folder, picked, down, true);
            break;
        case Direction::PickedMoveUp:
            paste_through_window(state, local / folder, picked, up, true);
            break;
        case Direction::LocalPaste:
            paste_through_window(state, local / folder, picked, down, false);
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
// The folder cut in the window, which fetches it into the clipboard folder, and pasted: the move takes those copies.
BENCHMARK_CAPTURE(samba_transfer, small_cut_down, "small", Direction::CutDown)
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
// Every file of the local folder picked, copied and pasted into another local folder: no share is reached.
BENCHMARK_CAPTURE(samba_transfer, small_local_paste, "small", Direction::LocalPaste)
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
BENCHMARK_CAPTURE(samba_transfer, large_cut_down, "large", Direction::CutDown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
