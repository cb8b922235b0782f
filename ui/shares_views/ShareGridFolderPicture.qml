import QtQuick
import Zorvik

// The folder picture of a folder in a grid cell: the 128 px picture in the Large view, the 64 px one elsewhere.
Image {
    property int view_mode: 0
    property int theme_number: Looks.theme_number

    readonly property real side: view_mode === 4 ? 70 : view_mode === 2 || view_mode === 3 ? 56 : 22

    x: view_mode === 2 ? 26 : view_mode === 3 ? 6 : view_mode === 4 ? 33 : 5
    y: view_mode === 2 ? 6 : view_mode === 3 ? 5 : view_mode === 4 ? 8 : 2
    width: side
    height: side
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    source: view_mode === 4 ? FolderPictures.theme_folder_icon_large(theme_number)
                            : FolderPictures.theme_folder_icon_small(theme_number)
    Accessible.role: Accessible.Graphic
}
