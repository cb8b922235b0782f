#pragma once

#include "core/link/link_error.h"
#include "core/store/network_config.h"

#include <string>

namespace core
{

class LinkState;
struct LinkSession;

/// The kind word of this computer ("pc", "laptop", "server", "vm") once its background check has finished; else "".
[[nodiscard]] std::string this_computer_kind(LinkState& state);
/// A copy of the shared network records. Thread-safe.
[[nodiscard]] Config own_config_copy(LinkState& state);
/// Sends the records as network.json text in chunks; more than 1 MiB is refused before anything is sent.
[[nodiscard]] LinkStatus send_config(LinkSession& session, const Config& config);
/// Receives the other computer's records (at most 1 MiB). Blocking.
[[nodiscard]] LinkResult<Config> receive_config(LinkSession& session);
/// Merges received records into the shared ones under their lock; a copy of the result.
[[nodiscard]] Config merge_received_config(LinkState& state, const Config& received);

} // namespace core
