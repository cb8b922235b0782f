pragma ComponentBehavior: Bound

import QtQuick
import Zorvik
import Zorvik.Native

// The Appearance page: six panels (colour theme, map pedestals, map background, the two kinds of buttons, folder
// colour), each a grid of choice tiles, in one scrolling column with its own thin scroll bar. It keeps only its
// scroll position: every choice is the window's, and every tile, switch and button only raises a request.
Item {
    id: page

    property real page_width: 0
    property real page_height: 0
    property RowListModel theme_choices: null
    property RowListModel folder_style_choices: null
    property string theme_name: ""
    property string pad_style: ""
    property string folder_style: ""
    property string map_background: ""
    property bool eye_protection: false
    property bool stars_anim: false

    // Every section below the theme grid moves down a line for each line of themes.
    readonly property int theme_count: page.theme_choices ? page.theme_choices.count : 0
    readonly property real theme_lines_height: Math.ceil(page.theme_count / 3) * 38
    readonly property real visible_height: page.page_height - 116
    readonly property real content_height: page.theme_lines_height + 1108
    readonly property real content_width: page.page_width - 110
    readonly property real description_width: Math.max(0, Math.min(page.page_width - 110, 660))
    // Worked out in double precision, then taken to single precision, as every tile of the page is.
    readonly property real tile_width: Math.min(Math.fround((page.page_width - 122) / 3), 260)
    readonly property bool star_field: page.map_background === "stars"
    readonly property color muted_text: Themed.text(143.5, 0.155, 0.58, 1)
    readonly property color strong_text: Themed.text(144, 0.82, 0.239, 1)
    readonly property color switch_on: Themed.background(135.9, 0.72, 0.659, 1)
    readonly property color switch_off: Themed.background(141.2, 0.099, 0.671, 1)
    readonly property var panels: [
        {
            name: "theme_panel",
            top: 10,
            height: 122,
            grows: true
        },
        {
            name: "pedestal_panel",
            top: 148,
            height: 198,
            grows: false
        },
        {
            name: "map_background_panel",
            top: 362,
            height: 148,
            grows: false
        },
        {
            name: "main_buttons_panel",
            top: 526,
            height: 150,
            grows: false
        },
        {
            name: "shares_buttons_panel",
            top: 692,
            height: 150,
            grows: false
        },
        {
            name: "folder_panel",
            top: 858,
            height: 198,
            grows: false
        }
    ]
    readonly property var same_as_look_row: [
        {
            key: "",
            label: "Same as the look"
        }
    ]
    readonly property var map_background_rows: [
        {
            key: "",
            label: "Default (follows the look)"
        },
        {
            key: "stars",
            label: "Star field"
        }
    ]
    readonly property var button_style_rows: [
        {
            number: 0,
            name: "Same as the look"
        },
        {
            number: 1,
            name: "Strong Colours"
        },
        {
            number: 2,
            name: "Pastel"
        },
        {
            number: 3,
            name: "Silver"
        }
    ]

    signal theme_chosen(string theme_id)
    signal pad_style_chosen(string colour_id)
    signal folder_style_chosen(string colour_id)
    signal map_background_chosen(string name)
    signal main_button_style_chosen(int style)
    signal button_style_chosen(int style)
    signal bright_eye_changed(bool on)
    signal stars_anim_changed(bool on)
    signal looks_reset

    // A grid cell's place: three tiles a line, 6 apart, lines 38 apart.
    function cell_x(cell: int): real {
        return (page.tile_width + 6) * (cell % 3)
    }

    function cell_y(top: real, cell: int): real {
        return top + 38 * Math.floor(cell / 3)
    }

    width: page.page_width
    height: page.page_height

    Item {
        objectName: "appearance_view"
        x: 24
        y: 100
        width: Math.max(0, page.page_width - 48)
        height: Math.max(0, page.visible_height)
        clip: true

        // The panels lie behind the scrolling content but move with it.
        Repeater {
            model: page.panels

            Rectangle {
                required property var modelData

                objectName: modelData.name
                x: 12
                y: -content_area.contentY + modelData.top + (modelData.grows ? 0 : page.theme_lines_height)
                width: Math.max(0, page.page_width - 86)
                height: modelData.height + (modelData.grows ? page.theme_lines_height : 0)
                radius: 8
                border.width: 1
                border.color: Themed.background(140, 0.166, 0.851, 1)
                color: Themed.background(140, 0.049, 0.965, 1)
            }
        }

        Flickable {
            id: content_area

            objectName: "appearance_scroll"
            x: 22
            width: Math.max(0, page.content_width)
            height: Math.max(0, page.visible_height)
            contentWidth: Math.max(0, page.content_width)
            contentHeight: page.content_height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            Item {
                objectName: "appearance_content"
                width: Math.max(0, page.content_width)
                height: page.content_height

                PushButton {
                    objectName: "set_to_default_button"
                    x: page.page_width - 270
                    y: 18
                    width: 150
                    height: 28
                    text: "Set to default"
                    primary: false
                    onClicked: page.looks_reset()
                }

                AppearanceHeading {
                    objectName: "theme_heading"
                    y: 22
                    text: "Colour theme"
                }

                AppearanceDescription {
                    objectName: "theme_description"
                    y: 44
                    width: page.description_width
                    text: "Pick the colours the program uses."
                }

                Repeater {
                    model: page.theme_choices

                    ColourChoiceTile {
                        required property int index
                        required property string colour_id
                        required property string colour_label
                        required property color colour

                        objectName: "theme_choice_" + index
                        x: page.cell_x(index)
                        y: page.cell_y(86, index)
                        width: page.tile_width
                        key: colour_id
                        label: colour_label
                        dot_colour: colour
                        offers_same_as_look: false
                        chosen: colour_id === page.theme_name
                        onPicked: page.theme_chosen(colour_id)
                    }
                }

                LookSwitch {
                    objectName: "bright_eye_switch"
                    y: page.theme_lines_height + 96
                    on: page.eye_protection
                    color: page.eye_protection ? page.switch_on : page.switch_off
                    onToggled: page.bright_eye_changed(!page.eye_protection)
                }

                PlainLabel {
                    objectName: "bright_eye_label"
                    x: 58
                    y: page.theme_lines_height + 96
                    width: Math.max(0, Math.min(page.page_width - 168, 620))
                    height: 24
                    text: page.eye_protection ? "Bright Eye Protection is on: white panels are grey"
                                              : "Bright Eye Protection: make the white panels grey"
                    font.pixelSize: 13
                    verticalAlignment: Text.AlignVCenter
                    color: Themed.text(140, 0.506, 0.302, 1)
                }

                AppearanceHeading {
                    objectName: "pedestal_heading"
                    y: page.theme_lines_height + 160
                    text: "Map pedestals"
                }

                AppearanceDescription {
                    objectName: "pedestal_description"
                    y: page.theme_lines_height + 182
                    width: page.description_width
                    text: "The round bases under the devices on the map can wear a different colour from the rest of the program. Mix and match."
                }

                Repeater {
                    model: page.same_as_look_row

                    ColourChoiceTile {
                        required property var modelData

                        objectName: "pedestal_choice_same"
                        x: 0
                        y: page.theme_lines_height + 220
                        width: page.tile_width
                        key: modelData.key
                        label: modelData.label
                        chosen: modelData.key === page.pad_style
                        onPicked: page.pad_style_chosen(modelData.key)
                    }
                }

                Repeater {
                    model: page.theme_choices

                    ColourChoiceTile {
                        required property int index
                        required property string colour_id
                        required property string colour_label
                        required property color colour

                        objectName: "pedestal_choice_" + index
                        x: page.cell_x(index + 1)
                        y: page.cell_y(page.theme_lines_height + 220, index + 1)
                        width: page.tile_width
                        key: colour_id
                        label: colour_label
                        dot_colour: colour
                        chosen: colour_id === page.pad_style
                        onPicked: page.pad_style_chosen(colour_id)
                    }
                }

                AppearanceHeading {
                    objectName: "map_background_heading"
                    y: page.theme_lines_height + 374
                    text: "Map background"
                }

                AppearanceDescription {
                    objectName: "map_background_description"
                    y: page.theme_lines_height + 396
                    width: page.description_width
                    text: "What lies behind the devices on the Map page."
                }

                Repeater {
                    model: page.map_background_rows

                    MapBackgroundChoice {
                        required property var modelData
                        required property int index

                        objectName: "map_background_choice_" + index
                        x: index * (page.tile_width + 6)
                        y: page.theme_lines_height + 426
                        width: page.tile_width
                        shown_top: content_area.contentY
                        shown_bottom: content_area.contentY + content_area.height
                        key: modelData.key
                        label: modelData.label
                        chosen: modelData.key === page.map_background
                        onPicked: page.map_background_chosen(modelData.key)
                    }
                }

                // The side in force stands out; without the star field both sides are muted and clicks do nothing.
                PlainLabel {
                    objectName: "static_label"
                    y: page.theme_lines_height + 474
                    height: 24
                    text: "Static"
                    font.pixelSize: 12
                    font.weight: page.stars_anim ? 400 : 700
                    verticalAlignment: Text.AlignVCenter
                    color: page.star_field && !page.stars_anim ? page.strong_text : page.muted_text
                }

                LookSwitch {
                    objectName: "animation_switch"
                    x: 52
                    y: page.theme_lines_height + 474
                    on: page.stars_anim
                    color: !page.star_field ? Themed.background(141.8, 0.053, 0.812, 1)
                                            : page.stars_anim ? page.switch_on : page.switch_off
                    onToggled: {
                        if (page.star_field)
                            page.stars_anim_changed(!page.stars_anim)
                    }
                }

                PlainLabel {
                    objectName: "animation_label"
                    x: 108
                    y: page.theme_lines_height + 474
                    width: Math.max(0, Math.min(page.page_width - 218, 560))
                    height: 24
                    text: !page.star_field ? "Animation (choose Star field first)"
                                           : page.stars_anim ? "Animation: flying through the stars" : "Animation"
                    font.pixelSize: 12
                    font.weight: page.stars_anim ? 700 : 400
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: page.star_field && page.stars_anim ? page.strong_text : page.muted_text
                }

                AppearanceHeading {
                    objectName: "main_buttons_heading"
                    y: page.theme_lines_height + 538
                    text: "Main window buttons"
                }

                AppearanceDescription {
                    objectName: "main_buttons_description"
                    y: page.theme_lines_height + 560
                    width: page.description_width
                    text: "How the tabs and buttons in this main window look. Pastel is the default."
                }

                Repeater {
                    model: page.button_style_rows

                    ButtonStyleChoice {
                        required property var modelData
                        required property int index

                        objectName: "main_button_style_choice_" + index
                        x: page.cell_x(index)
                        y: page.cell_y(page.theme_lines_height + 590, index)
                        width: page.tile_width
                        number: modelData.number
                        name: modelData.name
                        current_style: Looks.main_button_style
                        onPicked: page.main_button_style_chosen(style_number)
                    }
                }

                AppearanceHeading {
                    objectName: "shares_buttons_heading"
                    y: page.theme_lines_height + 704
                    text: "Zorvik Shares buttons"
                }

                AppearanceDescription {
                    objectName: "shares_buttons_description"
                    y: page.theme_lines_height + 726
                    width: page.description_width
                    text: "How the toolbar buttons in Zorvik Shares and the folder windows look. Pastel is the default."
                }

                Repeater {
                    model: page.button_style_rows

                    ButtonStyleChoice {
                        required property var modelData
                        required property int index

                        objectName: "shares_button_style_choice_" + index
                        x: page.cell_x(index)
                        y: page.cell_y(page.theme_lines_height + 756, index)
                        width: page.tile_width
                        number: modelData.number
                        name: modelData.name
                        current_style: Looks.button_style
                        onPicked: page.button_style_chosen(style_number)
                    }
                }

                AppearanceHeading {
                    objectName: "folder_heading"
                    y: page.theme_lines_height + 870
                    text: "Folder colour"
                }

                AppearanceDescription {
                    objectName: "folder_description"
                    y: page.theme_lines_height + 892
                    width: page.description_width
                    text: "The folder pictures in Zorvik Shares and the folder windows can wear their own colour."
                }

                Repeater {
                    model: page.same_as_look_row

                    ColourChoiceTile {
                        required property var modelData

                        objectName: "folder_choice_same"
                        x: 0
                        y: page.theme_lines_height + 930
                        width: page.tile_width
                        key: modelData.key
                        label: modelData.label
                        chosen: modelData.key === page.folder_style
                        onPicked: page.folder_style_chosen(modelData.key)
                    }
                }

                Repeater {
                    model: page.folder_style_choices

                    ColourChoiceTile {
                        required property int index
                        required property string colour_id
                        required property string colour_label
                        required property color colour

                        objectName: "folder_choice_" + index
                        x: page.cell_x(index + 1)
                        y: page.cell_y(page.theme_lines_height + 930, index + 1)
                        width: page.tile_width
                        key: colour_id
                        label: colour_label
                        dot_colour: colour
                        chosen: colour_id === page.folder_style
                        onPicked: page.folder_style_chosen(colour_id)
                    }
                }
            }
        }

        PageScrollBar {
            objectName: "appearance_scroll_bar"
            x: page.page_width - 60
            height: Math.max(0, page.visible_height)
            view: content_area
        }
    }
}
