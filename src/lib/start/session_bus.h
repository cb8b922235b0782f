#pragma once

namespace lib
{

/// Without a session bus address, the bus library that the toolkit uses (for the tray and accessibility) starts a
/// bus daemon of its own through dbus-launch, and that daemon outlives the program. This names no bus instead,
/// unless the user's standard bus socket in XDG_RUNTIME_DIR exists, which the library finds by itself. Call it
/// before the application object is made; programs started later inherit it.
void keep_session_bus_from_autolaunching();

} // namespace lib
