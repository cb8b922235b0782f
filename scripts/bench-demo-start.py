#!/usr/bin/env python3
"""Time from process start to the first rendered frame of `--demo` and resident memory after 10 s, offscreen, side by
side in one run with two peers in the qml viewer: a bare Window and a Controls window of the same size.

Usage: scripts/bench-demo-start.py [program] [runs] [other program]. Each run starts them one after another; a second
build given third (an older one, say) is measured beside them. Prints each run, the medians, the ratios to the peers
and the load average. Without the qml viewer (package qml-qt6) only the program
is measured.
"""
import os
import selectors
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

program = sys.argv[1] if len(sys.argv) > 1 else "build/src/zorvik-network-manager"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
settle = 10.0
other = sys.argv[3] if len(sys.argv) > 3 else None
env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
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
    for candidate in ("qml6", "qml", "/usr/lib/qt6/bin/qml"):
        found = shutil.which(candidate)
        if found:
            return found
    return None


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def measure(command):
    """(seconds to the first frame, resident MiB after `settle` seconds)."""
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    selector = selectors.DefaultSelector()
    selector.register(child.stderr, selectors.EVENT_READ)
    first = None
    buffer = b""
    while first is None and time.monotonic() - start < settle:
        if selector.select(timeout=0.05):
            chunk = os.read(child.stderr.fileno(), 65536)
            if not chunk:
                break
            buffer += chunk
            if b"Frame rendered" in buffer or b"frame rendered" in buffer:
                first = time.monotonic() - start
    # Keep draining so the child never blocks on a full pipe.
    while time.monotonic() - start < settle:
        if selector.select(timeout=0.2):
            if not os.read(child.stderr.fileno(), 65536):
                break
    memory = rss_kib(child.pid) / 1024
    child.terminate()
    child.wait()
    return (first if first is not None else float("nan")), memory


def main():
    viewer = qml_viewer()
    work = tempfile.mkdtemp(prefix="zorvik-start-bench-")
    subjects = [("ours", [program, "--demo"])]
    if other:
        subjects.append(("ours, other build", [other, "--demo"]))
    if viewer:
        for name, text in (("bare qml Window", BARE), ("qml Controls window", CONTROLS)):
            path = os.path.join(work, name.split()[1] + ".qml")
            with open(path, "w") as out:
                out.write(text)
            subjects.append((name, [viewer, path]))
    else:
        print("no qml viewer (package qml-qt6): the peers are left out")
    frames = {name: [] for name, _ in subjects}
    memories = {name: [] for name, _ in subjects}
    print(f"load average at the start: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    try:
        for run in range(runs):
            for name, command in subjects:
                frame, memory = measure(command)
                frames[name].append(frame)
                memories[name].append(memory)
                print(f"run {run + 1} {name}: first frame {frame * 1000:.0f} ms, resident after 10 s {memory:.1f} MiB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"load average at the end: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    medians = {name: (statistics.median(frames[name]) * 1000, statistics.median(memories[name]))
               for name, _ in subjects}
    for name, _ in subjects:
        frame, memory = medians[name]
        print(f"median {name}: first frame {frame:.0f} ms, resident {memory:.1f} MiB")
    ours_frame, ours_memory = medians["ours"]
    for name, _ in subjects[1:]:
        frame, memory = medians[name]
        if name.startswith("ours"):
            print(f"ours / {name}: first frame {ours_frame / frame:.2f}x, resident {ours_memory / memory:.2f}x")
            continue
        print(f"ours / {name}: first frame {ours_frame / frame:.2f}x, resident {ours_memory / memory:.2f}x")


main()
