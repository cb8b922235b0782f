#pragma once

namespace lib
{

/// Makes SIGTERM (a logout, `kill`, a service manager), SIGINT (Ctrl+C) and SIGHUP (the terminal closed) end the
/// program as its Quit does: the running event loop is ended on the UI thread, so what follows the loop
/// runs (the transfers are cancelled and their parts removed within the exit's bounded wait). The handler only
/// writes a byte to a socket that the event loop watches; after the first such signal a second one ends the
/// program at once, as if none were caught. A signal ignored when the program started (nohup) stays ignored. Once
/// per process: later calls do nothing. Nothing on Windows. UI thread, once the application object exists.
void quit_on_end_signals();

/// Whether one of those signals came since `quit_on_end_signals` caught them: the program is on its way out, so the
/// start sets nothing more going (the first-run steps). Any thread. False on Windows.
[[nodiscard]] bool end_signal_received();

} // namespace lib
