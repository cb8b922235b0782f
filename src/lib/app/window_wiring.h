#pragma once

// What a window's handlers use together: the main window, the application state and the bindings.

#include "lib/app/app_state.h"
#include "lib/main_window/main_window.h"
#include "lib/window/window_binding.h"
