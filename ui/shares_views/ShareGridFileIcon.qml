import QtQuick

// The page picture of a file in a grid cell, sized and placed for the window's view.
FilePageIcon {
    property int view_mode: 0

    page_width: view_mode === 4 ? 48 : view_mode === 2 || view_mode === 3 ? 38 : 16
    page_height: view_mode === 4 ? 60 : view_mode === 2 || view_mode === 3 ? 48 : 20
    x: view_mode === 2 ? 35 : view_mode === 3 ? 15 : view_mode === 4 ? 44 : 8
    y: view_mode === 2 ? 8 : view_mode === 3 ? 7 : view_mode === 4 ? 10 : 3
}
