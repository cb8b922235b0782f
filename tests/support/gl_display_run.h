#pragma once

#include "support/own_namespace.h"

#include <QProcessEnvironment>

namespace test
{

/// What the inner run prints where no GL context can be made on its display.
inline constexpr const char* no_gl_context = "no GL context can be made here";

/// Runs this test program again, for the tests `filter` names, on a private X server (Xvfb) that goes with the run,
/// with `marker` set in its environment beside `extra` and the xcb platform: there the program's windows are drawn by
/// the display's default renderer, OpenGL where it has GL (Mesa's llvmpipe). Blocking.
[[nodiscard]] InnerRun
run_self_on_private_display(const char* marker, const char* filter, const QProcessEnvironment& extra = {});

/// Whether Xvfb is installed, for a case to skip (or fail in CI) without it.
[[nodiscard]] bool private_display_possible();

/// In the run `run_self_on_private_display` started (`marker` set): asks for OpenGL before the first Qt Quick window
/// is made (the test program asks every window for the software renderer, and the renderer is chosen once, for the
/// first), and tells whether a GL context can be made there. False outside that run.
[[nodiscard]] bool drawing_with_gl_inside(const char* marker);

} // namespace test
