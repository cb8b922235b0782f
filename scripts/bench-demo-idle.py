#!/usr/bin/env python3
"""Processor time of an idle `--demo` window on the Status page over 30 s, offscreen, beside two peers in the qml
viewer (a bare Window and a Controls window) in the same run.

Usage: scripts/bench-demo-idle.py [program] [seconds] [other program]. Each process is started, left 10 s to settle,
then its user and system time are read from /proc/PID/stat at the start and the end of the window, with its main
thread's wake-ups (context switches) and the frames it drew meanwhile. A second build of the program given third (an
older one, say) is measured beside them. Prints each figure and the load average.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
import demo_bench  # noqa: E402

program = sys.argv[1] if len(sys.argv) > 1 else "build/src/zorvik-network-manager"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
settle = 10.0
other = sys.argv[3] if len(sys.argv) > 3 else None
ticks = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        # The fields after the command's closing parenthesis; utime and stime are the 14th and 15th of the line.
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def wakeups(pid):
    """Voluntary and involuntary context switches of the main thread, which runs the event loop."""
    total = 0
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


class Subject:
    def __init__(self, name, command):
        self.name = name
        self.child = subprocess.Popen(command, env=demo_bench.ENV, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        self.frames = 0
        self.counting = False
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.child.stderr:
            if self.counting and demo_bench.is_frame_line(line):
                self.frames += 1

    def begin(self):
        self.counting = True
        self.cpu = cpu_seconds(self.child.pid)
        self.switches = wakeups(self.child.pid)

    def end(self):
        self.cpu = cpu_seconds(self.child.pid) - self.cpu
        self.switches = wakeups(self.child.pid) - self.switches
        self.counting = False

    def stop(self):
        self.child.terminate()
        self.child.wait()


def main():
    work = tempfile.mkdtemp(prefix="zorvik-idle-bench-")
    commands, _ = demo_bench.subjects(program, other, work)
    print(f"load average at the start: {demo_bench.load_average()}")
    subjects = []
    try:
        # Side by side: each idles, so they hardly disturb one another.
        subjects = [Subject(name, command) for name, command in commands]
        time.sleep(settle)
        for subject in subjects:
            subject.begin()
        time.sleep(seconds)
        for subject in subjects:
            subject.end()
    finally:
        for subject in subjects:
            subject.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"load average at the end: {demo_bench.load_average()}")
    for subject in subjects:
        print(f"{subject.name}: processor time over {seconds:.0f} s idle: {subject.cpu:.2f} s, "
              f"{subject.switches} main-thread wake-ups, {subject.frames} frames drawn")


main()
