#pragma once

#include "core/store/network_config.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The process's one network configuration. The UI thread and the Link threads touch `config` only while holding
/// `lock`, and never hold it while a file is read or written.
struct SharedConfig {
    std::mutex lock;
    Config config;
};

/// The key of the network the entries show: the hardware address of the first "router" entry, "unknown-network"
/// when that is empty, "no-network" without a router. Reads `kind` and `mac` of each entry.
template <class Entries>
[[nodiscard]] std::string network_key_of_entries(const Entries& entries)
{
    for (const auto& entry : entries) {
        if (entry.kind == "router")
            return entry.mac.empty() ? std::string("unknown-network") : std::string(entry.mac);
    }
    return "no-network";
}

/// What one save did; the program's callers drop it.
struct ConfigSaveReport {
    bool written = false;
    /// Where an unusable file was moved.
    std::optional<std::filesystem::path> moved_aside;
    /// How many times the file was read and merged (more than one when it changed under the save).
    int rounds = 0;
    /// Why nothing was written, for the user; empty when the save went through.
    std::string error;
};

/// Saves the shared configuration without losing anyone's change: re-reads the file, merges it in, makes sure the
/// network `network_key` has an entry, stamps `computer_name` there with `now`, and writes the union. An unusable
/// file is moved aside as ".bad" (never over an older one); when it cannot be moved, nothing is written. Saves of the
/// same file by this and other processes take turns on a lock of its folder; a file that changes between the re-read
/// and the write is read and merged again before writing. Without a path only the in-memory steps run. `before_write`
/// is a seam for tests, called once per round just before the file is compared and written. Blocking; failures are
/// silent.
ConfigSaveReport save_config_merged(SharedConfig& shared,
    const std::optional<std::filesystem::path>& path,
    std::string_view network_key,
    std::string_view computer_name,
    std::uint64_t now,
    const std::function<void()>& before_write = {});

} // namespace core
