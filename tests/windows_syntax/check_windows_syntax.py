#!/usr/bin/env python3
"""Compiles every C++ source under a folder for Windows, syntax only, and names each file that fails.

The sources are found when the check runs, so a file added after the build was configured is checked too. The
headers most sources of a folder use are precompiled once (--precompile) and given to each source of that folder
first, as the Linux build does: the check is about what differs on Windows, and the Linux build already checks that
each file includes what it uses.
"""
import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def read_flags(path):
    with open(path, encoding="utf-8") as flags_file:
        return [line.rstrip("\n") for line in flags_file if line.strip()]


def check_one(compiler, flags, source):
    done = subprocess.run([compiler, *flags, "-fsyntax-only", str(source)], capture_output=True, text=True)
    return source, done.returncode, done.stdout + done.stderr


def precompile(compiler, flags, header, folder):
    """Precompiles header into folder with the sources' own flags; returns the flags that use it, or None."""
    header = pathlib.Path(header)
    copy = pathlib.Path(folder) / header.name
    shutil.copyfile(header, copy)
    # The copy includes its neighbours from the original's folder.
    done = subprocess.run([compiler, *flags, f"-I{header.parent}", "-x", "c++-header", str(copy), "-o", f"{copy}.gch"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print(f"FAILED {header}\n{done.stdout}{done.stderr}", flush=True)
        return None
    # A header that cannot be used (different flags) is a warning, and warnings are errors: the check never runs
    # quietly without it.
    return ["-include", str(copy), "-Winvalid-pch"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--flags-file", required=True, help="one compiler argument a line")
    parser.add_argument("--sources", required=True, help="the folder whose .cpp files are checked")
    parser.add_argument("--jobs", type=int, default=0, help="compilers at once (0: one a processor, at most 4)")
    parser.add_argument("--precompile", action="append", default=[], metavar="FOLDER=HEADER",
                        help="precompile HEADER and give it first to the sources under FOLDER (relative to --sources)")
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
    with tempfile.TemporaryDirectory(prefix="windows-syntax-") as folder:
        folder_flags = {}
        for entry in args.precompile:
            sources_folder, header = entry.split("=", 1)
            used = precompile(args.compiler, flags, header, folder)
            if used is None:
                return 1
            folder_flags[pathlib.Path(args.sources) / sources_folder] = used

        def flags_for(source):
            extra = next((used for where, used in folder_flags.items() if where in source.parents), [])
            return [*flags, *extra]

        return check_all(args, flags_for, sources, jobs)


def check_all(args, flags_for, sources, jobs):
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [pool.submit(check_one, args.compiler, flags_for(source), source) for source in sources]
        for run in concurrent.futures.as_completed(runs):
            source, code, output = run.result()
            if code != 0:
                failed.append(source)
                print(f"FAILED {source}\n{output}", flush=True)

    children = os.times()
    cpu = children.children_user + children.children_system
    print(f"{len(sources) - len(failed)} of {len(sources)} sources compile for Windows "
          f"({cpu:.0f} s of processor time, {jobs} at once)")
    for source in sorted(failed):
        print(f"  does not compile: {source.relative_to(args.sources)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
