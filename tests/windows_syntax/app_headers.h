// The headers the application library's sources include most, as its own build precompiles them.
#include "common_headers.h"

#include <lib/main_window/main_window.h>
