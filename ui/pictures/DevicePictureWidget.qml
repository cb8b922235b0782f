import QtQuick
import Zorvik
import Zorvik.Native

// One device as a picture: its kind's drawing on a pedestal, with status marks over it. Always 110 x 84. While few
// pictures are shown, each widget draws its own with shapes (DevicePictureDrawing); while many are, each shows the
// shared image of the same picture (DevicePictureImage), so hundreds of pictures cost a few dozen drawings and one
// image each instead of a tree of shapes each.
Item {
    id: root

    property string kind: ""
    property bool warning: false
    property bool wifi: false
    property bool linked: false
    property bool trusted: false
    property bool online: true
    // Shows the shared image even while few pictures are shown, as a clipped scrolling area under the software
    // renderer needs: that renderer clips an image, but draws a shape that lies wholly outside its clip with no clip
    // at all, over whatever is around the area.
    property bool as_image: false
    // Keeps the picture on whole pixels of the window wherever its holder puts or scrolls it. The map leaves its
    // nodes where its layout puts them, as its layer of shared pictures draws them.
    property bool whole_pixels: true

    width: 110
    height: 84

    // The picture stands on whole pixels wherever its holder scrolls it: drawn into a texture of its own, or shown as
    // an image, it is shown smoothed, and at a fraction of a pixel each of its edges would spread over two.
    onWhole_pixelsChanged: root.whole_pixels ? WholePixels.keep(place) : WholePixels.release(place)
    Component.onCompleted: {
        DevicePictures.widget_made()
        if (root.whole_pixels)
            WholePixels.keep(place)
    }
    Component.onDestruction: {
        DevicePictures.widget_gone()
        WholePixels.release(place)
    }

    Loader {
        id: place

        objectName: "picture_place"
        width: 110
        height: 84
        sourceComponent: DevicePictures.many || root.as_image ? shared_image : own_drawing
    }

    Component {
        id: own_drawing

        DevicePictureDrawing {
            // qmllint disable unqualified
            kind: root.kind
            warning: root.warning
            wifi: root.wifi
            linked: root.linked
            trusted: root.trusted
            online: root.online
            // qmllint enable unqualified
        }
    }

    Component {
        id: shared_image

        DevicePictureImage {
            // qmllint disable unqualified
            kind: root.kind
            warning: root.warning
            wifi: root.wifi
            linked: root.linked
            trusted: root.trusted
            online: root.online
            // qmllint enable unqualified
        }
    }
}
