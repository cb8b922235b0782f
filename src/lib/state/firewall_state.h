#pragma once

#include "core/checks/firewall.h"
#include "core/checks/firewall_answers.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace lib
{

struct CheckState;
struct StartFacts;

/// The firewall facts that the UI thread and the firewall jobs share, always under `lock`.
struct FirewallState {
    std::mutex lock;
    /// The remembered answer to the Link-port question.
    core::firewall_answers::Record record;
    /// firewall.json; none without a data folder (demo mode).
    std::optional<std::filesystem::path> path;
    /// The last check's outcome; none before the first.
    std::optional<core::FirewallCheck> last_check;
    /// Checks started and the newest one whose result was shown, so an older answer never replaces a newer one.
    std::uint64_t checks_started = 0;
    std::uint64_t check_shown = 0;
};

/// The application's firewall state, made on first use from its remembered answer and data folder. UI thread.
[[nodiscard]] std::shared_ptr<FirewallState> shared_firewall_state(CheckState& checks, const StartFacts& start);

} // namespace lib
