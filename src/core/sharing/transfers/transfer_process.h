#pragma once

#include "core/sharing/transfers/transfer_context.h"
#include "core/system/process_run.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core
{

/// How a child copy program ended: its standard output followed by its standard error (invalid UTF-8 replaced),
/// and whether it ended by itself with exit code 0.
struct TransferRun {
    std::string output;
    bool success = false;
};

/// Runs a program to its end under the control of a transfer: stops and continues
/// it ("kill -STOP" / "-CONT", once per change) as the transfer is paused and resumed, kills it on a cancel or at
/// the time limit, and with `track` counts what arrives in `working_folder` as the transfer's piece bytes. None
/// when the program could not be started. Blocking; thread-safe.
[[nodiscard]] std::optional<TransferRun> run_transfer_process(const TransferContext& transfer,
    const std::string& program,
    const std::vector<std::string>& arguments,
    const std::vector<EnvironmentEntry>& environment,
    const std::optional<std::filesystem::path>& working_folder,
    std::chrono::nanoseconds time_limit,
    bool track);

/// The plain form, for no transfer: no extra environment, no working folder, no tracking. Blocking; thread-safe.
[[nodiscard]] std::optional<TransferRun> run_with_time_limit(const std::string& program,
    const std::vector<std::string>& arguments,
    std::chrono::nanoseconds time_limit);

/// The bytes of a file, or of a folder with everything below it; links and anything unreadable count 0.
/// Blocking.
[[nodiscard]] std::uint64_t tree_size(const std::filesystem::path& path);

} // namespace core
