#!/usr/bin/env python3
"""Time from process start to the first rendered frame of `--demo` and resident memory after 10 s, offscreen (or on
the platform QT_QPA_PLATFORM names), side by side in one run with two peers in the qml viewer: a bare Window and a
Controls window of the same size.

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

sys.dont_write_bytecode = True
import demo_bench  # noqa: E402

program = sys.argv[1] if len(sys.argv) > 1 else "build/src/zorvik-network-manager"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
settle = 10.0
other = sys.argv[3] if len(sys.argv) > 3 else None


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def measure(command):
    """(seconds to the first frame, resident MiB after `settle` seconds)."""
    start = time.monotonic()
    child = subprocess.Popen(command, env=demo_bench.ENV, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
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
            if demo_bench.is_frame_line(buffer):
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
    work = tempfile.mkdtemp(prefix="zorvik-start-bench-")
    subjects, viewer = demo_bench.subjects(program, other, work)
    if not viewer:
        print("no qml viewer (package qml-qt6): the peers are left out")
    frames = {name: [] for name, _ in subjects}
    memories = {name: [] for name, _ in subjects}
    print(f"load average at the start: {demo_bench.load_average()}")
    try:
        for run in range(runs):
            for name, command in subjects:
                frame, memory = measure(command)
                frames[name].append(frame)
                memories[name].append(memory)
                print(f"run {run + 1} {name}: first frame {frame * 1000:.0f} ms, resident after 10 s {memory:.1f} MiB")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"load average at the end: {demo_bench.load_average()}")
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
