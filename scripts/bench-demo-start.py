#!/usr/bin/env python3
"""Time from process start to the first rendered frame of `--demo` and resident memory after 10 s, offscreen.

Usage: scripts/bench-demo-start.py [program] [runs]. Prints each run and the medians.
"""
import os
import selectors
import statistics
import subprocess
import sys
import time

program = sys.argv[1] if len(sys.argv) > 1 else "build/src/zorvik-network-manager"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
           QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


frames, memories = [], []
for run in range(runs):
    start = time.monotonic()
    child = subprocess.Popen([program, "--demo"], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    selector = selectors.DefaultSelector()
    selector.register(child.stderr, selectors.EVENT_READ)
    first = None
    buffer = b""
    while first is None and time.monotonic() - start < 10:
        if selector.select(timeout=0.05):
            chunk = os.read(child.stderr.fileno(), 65536)
            if not chunk:
                break
            buffer += chunk
            if b"Frame rendered" in buffer or b"frame rendered" in buffer:
                first = time.monotonic() - start
    # Keep draining so the child never blocks on a full pipe.
    while time.monotonic() - start < 10:
        if selector.select(timeout=0.2):
            if not os.read(child.stderr.fileno(), 65536):
                break
    memory = rss_kib(child.pid) / 1024
    child.terminate()
    child.wait()
    frames.append(first if first is not None else float("nan"))
    memories.append(memory)
    print(f"run {run + 1}: first frame {frames[-1] * 1000:.0f} ms, resident after 10 s {memory:.1f} MiB")
print(f"median first frame {statistics.median(frames) * 1000:.0f} ms, "
      f"median resident {statistics.median(memories):.1f} MiB")
