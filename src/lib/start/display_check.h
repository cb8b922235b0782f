#pragma once

#include <optional>
#include <string>

namespace lib
{

/// Why no window can be opened here, found before the application object is made: the toolkit ends the process
/// when none of its platforms can start, instead of reporting it. Follows QT_QPA_PLATFORM as the toolkit reads it.
/// None when a platform can be had, as far as can be told without opening a window. Blocking (it may try to
/// connect to the display's socket); call it on the main thread before the application object exists.
[[nodiscard]] std::optional<std::string> display_unavailable_reason();

} // namespace lib
