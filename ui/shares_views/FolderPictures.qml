pragma Singleton

import QtQuick

// The themed folder pictures, drawn at build time in two sizes: the small set is 64 px square, the large 128 px.
// Theme 6 (pastel orange) and any number without a picture of its own share the default picture.
QtObject {
    readonly property var theme_names: ["silver", "green", "blue", "pastel-green", "pastel-blue", "pastel-purple",
                                        "default", "yellow"]

    function theme_name(theme_number: int): string {
        return theme_number >= 0 && theme_number < theme_names.length ? theme_names[theme_number] : "default"
    }

    function theme_folder_icon_small(theme_number: int): url {
        return "qrc:/zorvik/folders/folder-64-" + theme_name(theme_number) + ".png"
    }

    function theme_folder_icon_large(theme_number: int): url {
        return "qrc:/zorvik/folders/folder-128-" + theme_name(theme_number) + ".png"
    }
}
