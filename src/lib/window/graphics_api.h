#pragma once

class QQuickWindow;

namespace lib
{

/// Whether Qt Quick draws `window` with a graphics API (OpenGL, say) rather than with the software renderer; known as
/// soon as the window is made.
[[nodiscard]] bool drawn_with_graphics_api(const QQuickWindow& window);

} // namespace lib
