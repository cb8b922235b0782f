#pragma once

#include "lib/state/start_options.h"

#include <string>

namespace lib
{

/// The "--shares" start: the Zorvik Shares window alone, at the list of shared folders on the network, until it
/// is closed. The program's exit code; when the window cannot be made, `error` says why.
[[nodiscard]] int shares_window_standalone(const StartOptions& options, std::string* error = nullptr);

} // namespace lib
