#pragma once

class QQuickWindow;

namespace lib
{

/// The samples of each pixel a window asks for where Qt Quick draws it with a graphics API.
inline constexpr int smooth_edge_samples = 4;

/// Asks a window that is still to be shown for `smooth_edge_samples` samples of each pixel, where Qt Quick draws it
/// with a graphics API (OpenGL, say): there, without them, it draws the edges of every Shape stepped, whatever the
/// Shape's `antialiasing`. The software renderer smooths them itself, and its windows are left as they are.
void ask_for_smooth_edges(QQuickWindow* window);

/// Whether Qt Quick draws `window` with a graphics API rather than with the software renderer; known as soon as the
/// window is made.
[[nodiscard]] bool drawn_with_graphics_api(const QQuickWindow& window);

} // namespace lib
