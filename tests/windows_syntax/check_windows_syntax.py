#!/usr/bin/env python3
"""Compiles every C++ source under a folder for Windows, syntax only, and names each file that fails.

The sources are found when the check runs, so a file added after the build was configured is checked too. Sources of
one folder are compiled together in small batches (one unit that includes each source in turn), so the headers they
share are parsed once a batch instead of once a file; a batch that fails is checked again in halves, down to single
sources, so a failure is always named by its own file and two sources that merely clash with each other (the same
helper name in each) still pass. The check is about what differs on Windows; the Linux build already checks that each file includes
what it uses.
"""
import argparse
import concurrent.futures
import itertools
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def read_flags(path):
    with open(path, encoding="utf-8") as flags_file:
        return [line.rstrip("\n") for line in flags_file if line.strip()]


def compile_syntax(compiler, flags, source):
    done = subprocess.run([compiler, *flags, "-fsyntax-only", str(source)], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def batches_of(sources, size):
    """Splits the sources into runs of at most size files, each within one folder."""
    for _, in_folder in itertools.groupby(sources, key=lambda source: source.parent):
        in_folder = list(in_folder)
        for start in range(0, len(in_folder), size):
            yield in_folder[start:start + size]


def write_batch(folder, number, batch):
    unit = pathlib.Path(folder) / f"batch_{number}.cpp"
    unit.write_text("".join(f'#include "{source.resolve()}"\n' for source in batch), encoding="utf-8")
    return unit


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags-file", required=True, help="one compiler argument a line")
    parser.add_argument("--sources", required=True, help="the folder whose .cpp files are checked")
    parser.add_argument("--jobs", type=int, default=0, help="compilers at once (0: one a processor, at most 4)")
    parser.add_argument("--batch", type=int, default=8, help="sources of one folder compiled together (1: one by one)")
    args = parser.parse_args()

    if not shutil.which(args.compiler):
        print(f"The MinGW-w64 cross compiler {args.compiler} is missing, so nothing was checked: install "
              "g++-mingw-w64-x86-64-posix and mingw-w64-x86-64-dev (scripts/install-deps.sh --with-tests)")
        return 1
    flags = read_flags(args.flags_file)
    sources = sorted(pathlib.Path(args.sources).rglob("*.cpp"))
    if not sources:
        print(f"No C++ sources under {args.sources}")
        return 1
    jobs = args.jobs or min(4, len(os.sched_getaffinity(0)))

    failed = []
    rechecked = 0
    with tempfile.TemporaryDirectory(prefix="windows-syntax-") as folder, \
            concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        units = itertools.count()

        def check_batch(batch):
            """Returns (source, code, output) for each source, or the checks of its halves still to come."""
            unit = batch[0] if len(batch) == 1 else write_batch(folder, next(units), batch)
            code, output = compile_syntax(args.compiler, flags, unit)
            if code == 0 or len(batch) == 1:
                return [(source, code, output) for source in batch]
            middle = len(batch) // 2
            return [pool.submit(check_batch, batch[:middle]), pool.submit(check_batch, batch[middle:])]

        waiting = [pool.submit(check_batch, batch) for batch in batches_of(sources, max(1, args.batch))]
        results = []
        while waiting:
            for result in waiting.pop(0).result():
                if isinstance(result, concurrent.futures.Future):
                    rechecked += 1
                    waiting.append(result)
                else:
                    results.append(result)
        for source, code, output in sorted(results):
            if code != 0:
                failed.append(source)
                print(f"FAILED {source}\n{output}", flush=True)

    children = os.times()
    cpu = children.children_user + children.children_system
    print(f"{len(sources) - len(failed)} of {len(sources)} sources compile for Windows "
          f"({cpu:.0f} s of processor time, {jobs} at once, {rechecked} parts of failed batches checked again)")
    for source in sorted(failed):
        print(f"  does not compile: {source.relative_to(args.sources)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
