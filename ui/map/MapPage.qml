import QtQuick
import QtQuick.Shapes
import Zorvik
import Zorvik.Native

// The network map: background, star field, orbits, links, group labels, nodes, group lists and the "Show:" bar.
// It places nothing itself: every place is a fraction of the canvas that the application worked out, multiplied
// here by the canvas size. Every action goes out through one of its three signals.
// No "ComponentBehavior: Bound": Qt 6.4's Loader cannot make a bound component (see MainWindow.qml), so qmllint reads
// ids used inside delegates as unqualified: those lines say so.
Item {
    id: page

    // What only this page shows (MapPageState, which the window's handlers set), and the window's members it shares
    // with other pages.
    required property MapPageState map_page_state
    property RowListModel network_devices: null
    property bool stars_anim: false
    property string map_background: ""
    readonly property RowListModel map_labels: map_page_state.map_labels
    readonly property RowListModel map_nodes: map_page_state.map_nodes
    readonly property RowListModel star_field_rows: map_page_state.star_field_rows
    readonly property int map_show: map_page_state.map_show
    readonly property string map_expanded_group: map_page_state.map_expanded_group
    readonly property real map_centre_x: map_page_state.map_centre_x
    readonly property real map_centre_y: map_page_state.map_centre_y
    property real map_width: 0
    property real map_height: 0
    // What lies behind the page at its top and bottom corners, which the corner overlays repeat: the window's
    // gradient about a fifth of the way down, and at its foot.
    property color backdrop_bottom: Themed.background(138.6, 0.922, 0.302, 1)
    property color backdrop_top: Qt.tint(Themed.background(137.2, 0.913, 0.494, 1),
                                         Qt.rgba(backdrop_bottom.r, backdrop_bottom.g, backdrop_bottom.b, 0.2))

    readonly property bool star_look: map_background === "stars"
    // The software renderer draws a layer into a pixmap of the screen's opaque format, so what a layer leaves clear
    // comes out black and would hide the sky and the stars under it: there the page is drawn without layers.
    readonly property bool layers_keep_clear: Renderer.graphics_api
    // Past this many devices, and on any map while the stars fly without layers, the links and the nodes are each
    // drawn by one item, every node's picture as the shared image of its parts; otherwise a map makes an item for
    // every link and node and draws each picture itself. A tick of the stars then repaints two pictures where they
    // fly, not every stroke of every link and picture that crosses them.
    readonly property bool pictures_as_images: network_devices !== null
        && (network_devices.count > 64 || page.flying_without_layers)
    readonly property bool flying_without_layers: star_look && stars_anim && !layers_keep_clear
    // The background's radial gradient, from the middle out.
    readonly property color backdrop_inner: star_look ? Themed.background(148.7, 0.793, 0.227, 1)
                                                      : Themed.background(144.9, 0.799, 0.604, 1)
    readonly property real backdrop_middle_at: star_look ? 0.45 : 0.4
    readonly property color backdrop_middle: star_look ? Themed.background(153.3, 0.844, 0.125, 1)
                                                       : Themed.background(149.1, 0.861, 0.31, 1)
    readonly property color backdrop_outer: star_look ? Themed.background(153.3, 0.9, 0.039, 1)
                                                      : Themed.background(151.6, 0.826, 0.09, 1)
    // The nodes' themed colours, worked out once for all of them (the nodes, MapNodeLayer).
    readonly property string pedestal_colours: String(Themed.plain(140.9, 0.793, 0.227)) + "-"
        + String(Themed.plain(141, 0.755, 0.416)) + "-" + String(Themed.plain(138, 0.531, 0.761)) + "-"
        + String(Themed.plain(139.8, 0.746, 0.478))
    readonly property color node_pill_border: Themed.background(132.6, 0.362, 0.878, 1.0)
    // The name pills' gradient: one for every node.
    readonly property color node_pill_top: Themed.background(137.8, 0.651, 0.651, 1.0)
    readonly property color node_pill_bottom: Themed.background(138.5, 0.772, 0.396, 1.0)
    readonly property Gradient node_pill_gradient: Gradient {
        GradientStop {
            position: 0
            color: page.node_pill_top
        }
        GradientStop {
            position: 1
            color: page.node_pill_bottom
        }
    }
    // The border of the intruder mark, which a large map's nodes draw themselves (as IntruderBadge).
    readonly property color intruder_border: Themed.background(0, 0.184, 1.0, 1.0)
    readonly property color node_own_title_colour: Themed.text(136.4, 0.134, 0.969, 1.0)
    readonly property color node_address_colour: Themed.text(136, 0.264, 0.89, 1.0)
    readonly property real canvas_width: Math.max(0, map_width)
    readonly property real canvas_height: Math.max(0, map_height)
    readonly property var show_choices: ["Everything", "Cabled only", "Wi-Fi only"]
    readonly property color link_body_on: Themed.background(137.3, 0.703, 0.62, 1)
    readonly property color link_body_off: Themed.background(143.1, 0.133, 0.384, 1)
    readonly property color link_highlight_on: Themed.background(86.7, 0.558, 0.949, 1)
    readonly property color link_highlight_off: Themed.background(145.0, 0.08, 0.588, 1)

    signal map_device_clicked(int position)
    signal map_filter_clicked(int position)
    signal map_group_toggled(string group)

    // A click on the open group's label closes it; any other opens that group instead.
    function map_group_clicked(group: string) {
        page.map_group_toggled(group === page.map_expanded_group ? "" : group)
    }

    function rounded_box_path(w: real, h: real, r: real): string {
        return "M " + r + " 0 L " + (w - r) + " 0 A " + r + " " + r + " 0 0 1 " + w + " " + r + " L " + w + " "
            + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h + " L " + r + " " + h + " A " + r
            + " " + r + " 0 0 1 0 " + (h - r) + " L 0 " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z"
    }

    width: map_width
    height: map_height

    Shape {
        id: background

        objectName: "map_background"
        width: page.canvas_width
        height: page.canvas_height
        visible: !page.flying_without_layers
        antialiasing: true
        // The gradient is painted once, not on every tick of the star field.
        layer.enabled: page.star_look && page.stars_anim && page.layers_keep_clear

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: -1
            fillGradient: RadialGradient {
                id: backdrop_gradient

                centerX: page.canvas_width / 2
                centerY: page.canvas_height / 2
                centerRadius: Math.hypot(page.canvas_width, page.canvas_height) / 2
                focalX: backdrop_gradient.centerX
                focalY: backdrop_gradient.centerY

                GradientStop {
                    position: 0
                    color: page.backdrop_inner
                }
                GradientStop {
                    position: page.backdrop_middle_at
                    color: page.backdrop_middle
                }
                GradientStop {
                    position: 1
                    color: page.backdrop_outer
                }
            }

            PathSvg {
                path: page.canvas_width > 12 && page.canvas_height > 12
                      ? page.rounded_box_path(page.canvas_width, page.canvas_height, 6) : ""
            }
        }
    }

    // While the stars fly without layers, the background is drawn once as one picture, which the star field shows with
    // the stars drawn onto it, and the orbits and the folded groups' links are drawn into the links' picture: the
    // software renderer repaints every layer within the box round all the stars on each tick.
    Loader {
        id: backdrop_slot

        objectName: "map_backdrop_picture_slot"
        active: page.flying_without_layers
        visible: active

        sourceComponent: MapBackdropPicture {
            objectName: "map_backdrop_picture"
            in_star_field: true
            width: page.canvas_width // qmllint disable unqualified
            height: page.canvas_height // qmllint disable unqualified
            inner: page.backdrop_inner // qmllint disable unqualified
            middle_at: page.backdrop_middle_at // qmllint disable unqualified
            middle: page.backdrop_middle // qmllint disable unqualified
            outer: page.backdrop_outer // qmllint disable unqualified
        }
    }

    Item {
        id: canvas

        objectName: "map_canvas"
        width: page.canvas_width
        height: page.canvas_height
        clip: true

        Loader {
            objectName: "star_field_slot"
            active: page.star_look
            visible: active

            sourceComponent: MapStarField {
                objectName: "star_field"
                stars: page.star_field_rows // qmllint disable unqualified
                animated: page.stars_anim // qmllint disable unqualified
                map_width: page.canvas_width // qmllint disable unqualified
                map_height: page.canvas_height // qmllint disable unqualified
                backdrop: page.flying_without_layers ? backdrop_slot.item as MapBackdropPicture : null // qmllint disable unqualified
                nodes: page.flying_without_layers ? node_layer_slot.item as MapNodeLayer : null // qmllint disable unqualified
            }
        }

        // Everything between the stars and the group lists stands still while the stars fly: drawn once into a
        // layer, it is not painted again on every tick of the star field.
        Item {
            objectName: "map_still_layer"
            width: page.canvas_width
            height: page.canvas_height
            layer.enabled: page.star_look && page.stars_anim && page.layers_keep_clear

            // A small map's orbits and device links are shapes, drawn smooth as one drawing; a large map's orbits and
            // links, its groups' too, are painted, smooth already, by the one item after it, so that no layer of the
            // canvas's size is drawn again at each visit.
            SmoothDrawing {
                objectName: "map_link_drawing"
                width: page.canvas_width
                height: page.canvas_height
                smoothed: !page.pictures_as_images

                Repeater {
                    model: page.pictures_as_images ? 0 : 4

                    MapOrbit {
                        objectName: "map_orbit_" + index
                        map_width: page.canvas_width // qmllint disable unqualified
                        map_height: page.canvas_height // qmllint disable unqualified
                        centre_x: page.map_centre_x // qmllint disable unqualified
                        centre_y: page.map_centre_y // qmllint disable unqualified
                    }
                }
                // The three strokes of every device link, layer by layer: shadow, body, highlight. A small map draws
                // each stroke as a Shape of its own; a large map draws them all, in the same order, in one item. Each
                // repeater has an item of its own at the canvas's corner.
                Item {
                    objectName: "device_link_shadows_layer"

                    Repeater {
                        objectName: "device_link_shadows"
                        model: page.pictures_as_images ? null : page.network_devices

                        DeviceLink {
                            objectName: "device_link_shadow_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: 4
                            line_width: 7
                            on_colour: "#66000000"
                            off_colour: "#66000000"
                        }
                    }
                }
                Item {
                    objectName: "device_link_lines_layer"

                    Repeater {
                        objectName: "device_link_lines"
                        model: page.pictures_as_images ? null : page.network_devices

                        DeviceLink {
                            objectName: "device_link_line_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: 0
                            line_width: 6
                            on_colour: page.link_body_on // qmllint disable unqualified
                            off_colour: page.link_body_off // qmllint disable unqualified
                        }
                    }
                }
                Item {
                    objectName: "device_link_highlights_layer"

                    Repeater {
                        objectName: "device_link_highlights"
                        model: page.pictures_as_images ? null : page.network_devices

                        DeviceLink {
                            objectName: "device_link_highlight_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: -1
                            line_width: 2
                            on_colour: page.link_highlight_on // qmllint disable unqualified
                            off_colour: page.link_highlight_off // qmllint disable unqualified
                        }
                    }
                }
            }

            Loader {
                objectName: "device_links_slot"
                active: page.pictures_as_images
                visible: active

                sourceComponent: MapLinkLayer {
                    objectName: "device_links"
                    width: page.canvas_width // qmllint disable unqualified
                    height: page.canvas_height // qmllint disable unqualified
                    devices: page.network_devices // qmllint disable unqualified
                    centre_x: page.map_centre_x // qmllint disable unqualified
                    centre_y: page.map_centre_y // qmllint disable unqualified
                    body_on: page.link_body_on // qmllint disable unqualified
                    body_off: page.link_body_off // qmllint disable unqualified
                    highlight_on: page.link_highlight_on // qmllint disable unqualified
                    highlight_off: page.link_highlight_off // qmllint disable unqualified
                    orbits: true
                    groups: page.map_labels // qmllint disable unqualified
                }
            }

            SmoothDrawing {
                objectName: "group_link_drawing"
                width: page.canvas_width
                height: page.canvas_height
                smoothed: !page.pictures_as_images

                Item {
                    objectName: "group_link_shadows_layer"

                    Repeater {
                        objectName: "group_link_shadows"
                        model: page.pictures_as_images ? null : page.map_labels

                        GroupLink {
                            objectName: "group_link_shadow_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: 4
                            line_width: 7
                            line_colour: "#66000000"
                        }
                    }
                }
                Item {
                    objectName: "group_link_lines_layer"

                    Repeater {
                        objectName: "group_link_lines"
                        model: page.pictures_as_images ? null : page.map_labels

                        GroupLink {
                            objectName: "group_link_line_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: 0
                            line_width: 6
                            line_colour: page.link_body_on // qmllint disable unqualified
                        }
                    }
                }
                Item {
                    objectName: "group_link_highlights_layer"

                    Repeater {
                        objectName: "group_link_highlights"
                        model: page.pictures_as_images ? null : page.map_labels

                        GroupLink {
                            objectName: "group_link_highlight_" + index
                            map_width: page.canvas_width // qmllint disable unqualified
                            map_height: page.canvas_height // qmllint disable unqualified
                            centre_x: page.map_centre_x // qmllint disable unqualified
                            centre_y: page.map_centre_y // qmllint disable unqualified
                            offset: -1
                            line_width: 2
                            line_colour: page.link_highlight_on // qmllint disable unqualified
                        }
                    }
                }
            }

            Item {
                objectName: "group_labels_layer"

                Repeater {
                    objectName: "group_labels"
                    model: page.map_labels

                    MapGroupLabel {
                        required property var model

                        objectName: "group_label_" + index
                        heading: model.heading
                        member_count: model.member_count
                        place_x: model.x
                        place_y: model.y
                        folded: model.collapsed
                        expanded_group: page.map_expanded_group // qmllint disable unqualified
                        map_width: page.canvas_width // qmllint disable unqualified
                        map_height: page.canvas_height // qmllint disable unqualified
                        onClicked: group => page.map_group_clicked(group) // qmllint disable unqualified
                    }
                }
            }

            Rectangle {
                objectName: "wordmark_badge"
                x: page.canvas_width - 200
                y: page.canvas_height - 41
                width: 186
                height: 31
                radius: 7
                border.width: 1
                border.color: Themed.background(150, 0.084, 0.655, 1)
                color: Themed.background(137.2, 0.913, 0.494, 1)

                Item {
                    width: 186
                    height: 31
                    clip: true

                    Image {
                        objectName: "wordmark_glow"
                        width: 186
                        height: 31
                        source: "image://plain/wordmark-glow"
                        // The software renderer scales a picture again on every frame it draws: it is given one of the
                        // badge's size, as that renderer draws it. Others keep their mipmaps.
                        sourceSize: Renderer.graphics_api ? undefined : Qt.size(186, 31)
                        fillMode: Image.Stretch
                        smooth: true
                        mipmap: true
                        Accessible.role: Accessible.Graphic
                    }
                    Image {
                        objectName: "wordmark_outline"
                        width: 186
                        height: 31
                        source: "image://plain/wordmark-outline"
                        // The software renderer scales a picture again on every frame it draws: it is given one of the
                        // badge's size, as that renderer draws it. Others keep their mipmaps.
                        sourceSize: Renderer.graphics_api ? undefined : Qt.size(186, 31)
                        fillMode: Image.Stretch
                        smooth: true
                        mipmap: true
                        Accessible.role: Accessible.Graphic
                    }
                }
            }

            Item {
                objectName: "map_nodes_layer"

                Repeater {
                    objectName: "map_nodes"
                    model: page.pictures_as_images ? null : page.network_devices

                    MapNode {
                        required property var model

                        objectName: "map_node_" + index
                        name: model.shown_name
                        own_title: model.own_title
                        address: model.address_text
                        kind: model.kind_id
                        place_x: model.map_x
                        place_y: model.map_y
                        left_out: model.map_flag
                        intruder: model.is_intruder
                        warning: model.firewall_problem
                        linked: model.has_link
                        online: model.is_online
                        trusted: model.is_trusted
                        wifi: model.on_wifi
                        pill_border: page.node_pill_border // qmllint disable unqualified
                        pill_gradient: page.node_pill_gradient // qmllint disable unqualified
                        own_title_colour: page.node_own_title_colour // qmllint disable unqualified
                        address_colour: page.node_address_colour // qmllint disable unqualified
                        map_width: page.canvas_width // qmllint disable unqualified
                        map_height: page.canvas_height // qmllint disable unqualified
                        onClicked: position => page.map_device_clicked(position) // qmllint disable unqualified
                    }
                }

                // A large map's nodes: all of them drawn by one item, as a small map's nodes show them, which takes
                // their clicks.
                Loader {
                    id: node_layer_slot

                    objectName: "map_node_layer_slot"
                    active: page.pictures_as_images
                    visible: active

                    sourceComponent: MapNodeLayer {
                        // qmllint disable unqualified
                        objectName: "map_node_layer"
                        // Read out as its nodes, each with the texts a small map's node reads out.
                        Accessible.role: Accessible.Client
                        width: page.canvas_width
                        height: page.canvas_height
                        devices: page.network_devices
                        pedestal_colours: page.pedestal_colours
                        pill_border: page.node_pill_border
                        pill_top: page.node_pill_top
                        pill_bottom: page.node_pill_bottom
                        own_title_colour: page.node_own_title_colour
                        address_colour: page.node_address_colour
                        intruder_border: page.intruder_border
                        onClicked: row => page.map_device_clicked(row)
                        // qmllint enable unqualified
                    }
                }
            }
        }

        Repeater {
            objectName: "group_popups"
            model: page.map_labels

            MapGroupPopup {
                required property var model

                objectName: "group_popup_" + index
                heading: model.heading
                place_x: model.x
                place_y: model.y
                folded: model.collapsed
                expanded_group: page.map_expanded_group // qmllint disable unqualified
                members: page.map_nodes // qmllint disable unqualified
                map_width: page.canvas_width // qmllint disable unqualified
                map_height: page.canvas_height // qmllint disable unqualified
                onMember_clicked: position => page.map_device_clicked(position) // qmllint disable unqualified
            }
        }

        Rectangle {
            objectName: "show_bar"
            x: 12
            y: 10
            width: 372
            height: 30
            radius: 15
            border.width: 1
            border.color: Themed.background(133.8, 0.378, 0.902, 1)
            color: "#cc04170e"

            PlainLabel {
                objectName: "show_label"
                x: 12
                y: (30 - height) / 2
                width: 52
                text: "Show:"
                color: Themed.text(134.3, 0.188, 0.961, 1)
                font.pixelSize: 12
                verticalAlignment: Text.AlignVCenter
            }

            Repeater {
                model: page.show_choices

                MapFilterChip {
                    required property string modelData

                    objectName: "show_chip_" + index
                    label: modelData
                    map_filter: page.map_show // qmllint disable unqualified
                    onChosen: position => page.map_filter_clicked(position) // qmllint disable unqualified
                }
            }
        }

        // The canvas's rounded corners: what lies behind the page, drawn over the corner outside each arc.
        Repeater {
            model: 4

            SmoothDrawing {
                id: corner

                required property int index

                readonly property bool right_side: index === 1 || index === 2
                readonly property bool bottom_side: index >= 2

                x: corner.right_side ? page.canvas_width - 6 : 0 // qmllint disable unqualified
                y: corner.bottom_side ? page.canvas_height - 6 : 0 // qmllint disable unqualified
                width: 6
                height: 6
                visible: page.canvas_width > 12 && page.canvas_height > 12 // qmllint disable unqualified
                rotation: corner.index * 90

                Shape {
                    width: 6
                    height: 6
                    antialiasing: true

                    ShapePath {
                        strokeColor: "transparent"
                        strokeWidth: -1
                        fillColor: corner.bottom_side ? page.backdrop_bottom : page.backdrop_top // qmllint disable unqualified
                        startX: 0
                        startY: 0
                        PathLine { x: 6; y: 0 }
                        PathArc { x: 0; y: 6; radiusX: 6; radiusY: 6; direction: PathArc.Counterclockwise }
                        PathLine { x: 0; y: 0 }
                    }
                }
            }
        }
    }
}
