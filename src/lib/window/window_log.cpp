#include "lib/window/window_log.h"

namespace lib
{

Q_LOGGING_CATEGORY(window_log, "zorvik.window")

} // namespace lib
