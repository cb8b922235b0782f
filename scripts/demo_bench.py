"""What the `--demo` benchmarks (bench-demo-start.py, bench-demo-idle.py) share: how the program, a second build of it
and the two peers in the qml viewer (a bare Window and a Controls window of the same size) are started, offscreen
unless QT_QPA_PLATFORM says otherwise, with the scene graph's render loop logging each frame it draws.
"""
import os
import shutil

# Offscreen unless QT_QPA_PLATFORM names another platform (xcb under Xvfb, say, for a desktop's renderer).
ENV = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"),
           QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true")

BARE = """import QtQuick
Window { width: 900; height: 700; visible: true; color: "#1f6b3a" }
"""
CONTROLS = """import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 900; height: 700; visible: true
    Column { spacing: 8; Label { text: "Status" } Button { text: "Refresh" } }
}
"""


def qml_viewer():
    """The qml viewer (package qml-qt6), or None."""
    for candidate in ("qml6", "qml", "/usr/lib/qt6/bin/qml"):
        found = shutil.which(candidate)
        if found:
            return found
    return None


def is_frame_line(text):
    """Whether the render loop's log says a frame was drawn."""
    return b"Frame rendered" in text or b"frame rendered" in text


def subjects(program, other, work):
    """(name, command) of each process to measure, the program first, and the qml viewer found (None without it: the
    peers are left out). The peers' QML files are written into the folder `work`."""
    commands = [("ours", [program, "--demo"])]
    if other:
        commands.append(("ours, other build", [other, "--demo"]))
    viewer = qml_viewer()
    if viewer:
        for name, text in (("bare qml Window", BARE), ("qml Controls window", CONTROLS)):
            path = os.path.join(work, name.split()[1] + ".qml")
            with open(path, "w") as out:
                out.write(text)
            commands.append((name, [viewer, path]))
    return commands, viewer


def load_average():
    """The first three fields of /proc/loadavg."""
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])
