#pragma once

#include <QLoggingCategory>

namespace lib
{

/// Diagnostics of the program's start and of the hand-off to a running copy. Only warnings show unless the logging
/// rules ask for more ("zorvik.start.info=true").
Q_DECLARE_LOGGING_CATEGORY(start_log)

} // namespace lib
