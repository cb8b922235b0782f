#include "core/sharing/transfers/transfer_process.h"

#include "core/sharing/transfers/local_entries.h"
#include "core/system/silence_limit.h"
#include "core/text/unicode_text.h"

#include <system_error>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds size_check_interval{400};
/// Keeps a child that floods its output from filling memory; far above any listing a copy program writes.
constexpr std::size_t transfer_output_cap = 64 * 1024 * 1024;

void signal_child(std::int64_t process_id, bool stop)
{
    // A failing "kill" is ignored: the child then goes on while the transfer shows as paused.
    (void)run_process(silent_request("kill", {stop ? "-STOP" : "-CONT", std::to_string(process_id)}));
}

} // namespace

std::optional<TransferRun> run_transfer_process(const TransferContext& transfer,
    const std::string& program,
    const std::vector<std::string>& arguments,
    const std::vector<EnvironmentEntry>& environment,
    const std::optional<std::filesystem::path>& working_folder,
    std::chrono::nanoseconds time_limit,
    bool track)
{
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.environment = environment;
    request.working_folder = working_folder;
    // The limit is kept here, on the time the child was let run (`SilenceLimit` with no counts): a pause is the
    // user's time, not the child's.
    request.limit = std::nullopt;
    request.output_cap = transfer_output_cap;

    bool sent_pause = false;
    auto last_size_check = std::chrono::steady_clock::now();
    SilenceLimit limit(std::chrono::duration_cast<SilenceLimit::Clock::duration>(time_limit), last_size_check);
    auto pause_began = last_size_check;
    const auto measure = [&] {
        if (track && working_folder && transfer.counts())
            transfer.set_piece_bytes(tree_size(*working_folder));
    };
    request.on_tick = [&](std::int64_t process_id) {
        const auto now = std::chrono::steady_clock::now();
        if ((!sent_pause && limit.reached(now)) || transfer.cancelled())
            return false;
        const bool paused = transfer.paused();
        if (paused != sent_pause) {
            signal_child(process_id, paused);
            sent_pause = paused;
            if (paused)
                pause_began = now;
            else
                limit.leave_out(pause_began, now);
        }
        if (now - last_size_check > size_check_interval) {
            last_size_check = now;
            measure();
        }
        return true;
    };

    const ProcessResult run = run_process(request);
    if (!run.started)
        return std::nullopt;
    if (track) {
        measure();
        transfer.commit_piece();
    }
    return TransferRun{utf8_lossy(run.out) + utf8_lossy(run.err), run.succeeded()};
}

std::optional<TransferRun> run_with_time_limit(const std::string& program,
    const std::vector<std::string>& arguments,
    std::chrono::nanoseconds time_limit)
{
    return run_transfer_process({}, program, arguments, {}, std::nullopt, time_limit, false);
}

std::uint64_t tree_size(const std::filesystem::path& path)
{
    // One look at the item, and inside a folder the listing's kinds with one look at each file for its size.
    const LocalEntry entry = look_at_local_entry(path);
    if (entry.type == std::filesystem::file_type::regular)
        return entry.size;
    if (entry.type == std::filesystem::file_type::directory)
        return folder_bytes(path);
    return 0;
}

} // namespace core
