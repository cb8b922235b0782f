#!/usr/bin/env bash
# Runs `zorvik-network-manager --help` as a whole process many times and prints the median wall time.
#
#   tests/bench/help_benchmark.sh [PROGRAM] [RUNS]
#
# PROGRAM defaults to the build of scripts/build.sh; RUNS to 200. --help ends before any window or network work, so
# this runs anywhere.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-${ZORVIK_BUILD_DIR:-$top/build}/src/zorvik-network-manager}"
runs="${2:-200}"
[ -x "$program" ] || { echo "help_benchmark.sh: no program at $program (build it first: scripts/build.sh)" >&2; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || python=python3

exec "$python" - "$program" "$runs" <<'PY'
import os
import statistics
import subprocess
import sys
import time


def run_once(program):
    """Wall time and CPU time (user + system) of one whole run, in ms, and what it printed."""
    start = time.perf_counter()
    child = subprocess.Popen([program, "--help"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read()
    child.stdout.close()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    wall = (time.perf_counter() - start) * 1000.0
    if child.returncode != 0:
        sys.exit(f"help_benchmark.sh: --help exited with {child.returncode}")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000.0, out


program, runs = sys.argv[1], int(sys.argv[2])
expected = subprocess.run([program, "--help"], capture_output=True, check=True).stdout
for _ in range(10):  # warm the page cache and the dynamic loader's caches
    subprocess.run([program, "--help"], stdout=subprocess.DEVNULL, check=True)
times = []
cpu = []
for _ in range(runs):
    wall, used, out = run_once(program)
    if out != expected:
        sys.exit("help_benchmark.sh: --help printed something else on a later run")
    times.append(wall)
    cpu.append(used)
times.sort()
# CPU time says more than wall time on a busy machine, where waiting for a core dominates.
print(f"zorvik-network-manager --help, {runs} runs: median {statistics.median(times):.2f} ms wall "
      f"(min {times[0]:.2f}, p10 {times[len(times) // 10]:.2f}, p90 {times[len(times) * 9 // 10]:.2f}, "
      f"max {times[-1]:.2f}); median CPU {statistics.median(cpu):.2f} ms; load average {os.getloadavg()[0]:.1f}")
PY
