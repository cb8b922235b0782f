#pragma once

#include <QLoggingCategory>

namespace lib
{

/// Diagnostics of the machinery every window shares: jobs on workers, the symbol font.
Q_DECLARE_LOGGING_CATEGORY(window_log)

} // namespace lib
