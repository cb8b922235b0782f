pragma Singleton

import QtQuick
import Zorvik

// The pages' colour roles. Themed roles follow the window's Looks (each binding reads them through Themed); the
// fixed ones are the same in every look.
QtObject {
    // Page surfaces and text
    readonly property color page_background: Themed.background(137.1, 0.028, 0.984, 1)
    readonly property color heading_text: Themed.text(140.4, 0.635, 0.29, 1)
    readonly property color heading_rule: Themed.background(142.7, 0.189, 0.769, 1)
    readonly property color body_text: Themed.text(144.4, 0.356, 0.353, 1)
    readonly property color busy_text: Themed.text(146.2, 0.302, 0.416, 1)
    readonly property color done_text: "#1d8a3e"

    // Summary banner
    readonly property color banner_border: Themed.background(136.8, 0.545, 0.82, 1)
    readonly property color banner_start: Themed.background(140.7, 0.862, 0.541, 1)
    readonly property color banner_end: Themed.background(140, 0.88, 0.361, 1)
    readonly property color banner_title: "#ffffff"
    readonly property color banner_sentence: Themed.text(136.4, 0.134, 0.969, 1)
    readonly property color status_mark_fill: Themed.background(133.3, 0.036, 0.98, 1)
    readonly property color status_mark_ring: "#aaffffff"
    readonly property color status_mark_connected: "#1d8a3e"
    readonly property color status_mark_disconnected: "#ea4335"

    // Count chips of the banner
    readonly property color chip_fill: "#40000000"
    readonly property color chip_number: "#ffffff"
    readonly property color chip_label: Themed.text(147.1, 0.13, 0.933, 1)
    readonly property color chip_good: "#7ed321"
    readonly property color chip_warn: "#ffb347"
    readonly property color chip_bad: "#ff6b6b"

    // Result strips, by level: ok, bad, warn, info
    readonly property color badge_ok_fill: Themed.background(132, 0.082, 0.953, 1)
    readonly property color badge_bad_fill: Themed.background(0, 0.124, 0.984, 1)
    readonly property color badge_warn_fill: Themed.background(43.3, 0.212, 1.0, 1)
    readonly property color badge_info_fill: Themed.background(207.3, 0.089, 0.969, 1)
    readonly property color badge_ok_glyph: "#1d8a3e"
    readonly property color badge_bad_glyph: "#c62828"
    readonly property color badge_warn_glyph: "#b57800"
    readonly property color badge_info_glyph: "#2f6fb0"
    readonly property color badge_text: Themed.text(142, 0.492, 0.239, 1)
    readonly property color badge_bad_text: "#7a1212"

    // Text links
    readonly property color link_ink: "#1a56c4"
    readonly property color link_ink_hover: "#0b3f9e"

    // Scroll bars
    readonly property color scroll_track: "#20000000"
    readonly property color scroll_handle: "#7fae92"
    readonly property color scroll_handle_active: "#4f8a68"
    readonly property color scroll_handle_border: "#a0ffffff"
}
