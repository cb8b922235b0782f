import QtQuick
import Zorvik.Native

// Shapes drawn with smooth edges by either renderer. The software renderer smooths a Shape's edges itself; a graphics
// API (OpenGL, say) draws them stepped, whatever their antialiasing, unless each pixel is sampled more than once. So
// there the drawing's children are one layer of twice the screen's pixels each way (at the drawing's scale), shown
// smoothed, which averages each two by two of them into a pixel. Asking the window for samples would cost each of its
// frames more, and a layer of samples costs more than one of pixels where the graphics library draws in software.
// The layer holds only what lies inside the drawing's box, so the box takes in every stroke whole.
Item {
    id: drawing

    // False draws the shapes as they are, for a drawing that something larger smooths already.
    property bool smoothed: true

    layer.enabled: drawing.smoothed && Renderer.graphics_api
    // Qt 6.4's linter takes Qt.size for a size in reals only, which the layer takes in whole pixels all the same.
    // qmllint disable type
    layer.textureSize: Qt.size(2 * width * scale * Screen.devicePixelRatio,
                               2 * height * scale * Screen.devicePixelRatio)
    // qmllint enable type
    layer.smooth: true
}
