#pragma once

#include "core/network/network_snapshot.h"

#include <optional>

namespace lib
{

/// The network snapshot for the thread that asks: the cached one at once on the UI thread, which must not wait; on
/// a worker, the cached one or, while the program has none yet, the first one (waited for a few seconds at most), so
/// a job started early does not take "no snapshot yet" for "no network" or "no Wi-Fi card".
[[nodiscard]] std::optional<core::NetworkSnapshot> snapshot_for_this_thread();

} // namespace lib
