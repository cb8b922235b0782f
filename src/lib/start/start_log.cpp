#include "lib/start/start_log.h"

namespace lib
{

Q_LOGGING_CATEGORY(start_log, "zorvik.start", QtWarningMsg)

} // namespace lib
