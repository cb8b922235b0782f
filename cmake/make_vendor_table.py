#!/usr/bin/env python3
"""Turns the IEEE registry lists (MA-L, MA-M, MA-S CSV files) into a C++ source with a compact lookup table.

Each assignment becomes one 64-bit word: the prefix in the high bits, then the place of the organisation name in
a pool of NUL-terminated names (chunk number in 8 bits, offset in 16 bits). The pool is cut into chunks of at most
32,000 bytes because some compilers refuse longer string literals. Each list is sorted for binary search.
"""
import argparse
import csv
import sys

LISTS = (("MA-L", 6, "vendor_ma_l"), ("MA-M", 7, "vendor_ma_m"), ("MA-S", 9, "vendor_ma_s"))
CHUNK_LIMIT = 32000


def read_lists(paths):
    assignments = {name: {} for name, _, _ in LISTS}
    digits = {name: width for name, width, _ in LISTS}
    for path in paths:
        with open(path, newline="", encoding="utf-8") as handle:
            reader = csv.reader(handle)
            header = next(reader, None)
            if not header or header[0] != "Registry":
                sys.exit(f"{path}: not an IEEE registry list")
            for row in reader:
                if len(row) < 3 or row[0] not in assignments:
                    continue
                prefix = row[1].strip().upper()
                if len(prefix) != digits[row[0]] or any(c not in "0123456789ABCDEF" for c in prefix):
                    continue
                # The first line of an assignment listed twice wins.
                assignments[row[0]].setdefault(int(prefix, 16), row[2])
    return assignments


def literal(text):
    out = []
    for byte in text.encode("utf-8") + b"\0":
        ch = chr(byte)
        if 0x20 <= byte < 0x7F and ch not in '"\\?':
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return "".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("lists", nargs="+")
    args = parser.parse_args()

    assignments = read_lists(args.lists)
    names = sorted({name for table in assignments.values() for name in table.values()})
    chunks = [[]]
    chunk_size = 0
    where = {}
    for name in names:
        size = len(name.encode("utf-8")) + 1
        if chunk_size + size > CHUNK_LIMIT:
            chunks.append([])
            chunk_size = 0
        where[name] = (len(chunks) - 1, chunk_size)
        chunks[-1].append(name)
        chunk_size += size
    if len(chunks) > 255:
        sys.exit("too many organisation names for the table layout")

    lines = [
        "// Generated at build time from the IEEE registry lists by cmake/make_vendor_table.py. Do not edit.",
        '#include "core/network/vendor_registry_data.h"',
        "",
        "namespace core::vendor_data {",
        "",
    ]
    for number, chunk in enumerate(chunks):
        lines.append(f"static const char pool_{number}[] =")
        for name in chunk:
            lines.append(f'    "{literal(name)}"')
        lines.append("    ;")
    lines.append("const char* const pools[] = {" + ", ".join(f"pool_{n}" for n in range(len(chunks))) + "};")
    lines.append("")
    for registry, _, symbol in LISTS:
        table = assignments[registry]
        lines.append(f"const std::uint64_t {symbol}[] = {{")
        words = []
        for prefix in sorted(table):
            chunk, offset = where[table[prefix]]
            words.append("0x%xu" % ((prefix << 24) | (chunk << 16) | offset))
        for start in range(0, len(words), 8):
            lines.append("    " + ", ".join(words[start:start + 8]) + ",")
        lines.append("};")
        lines.append(f"const std::size_t {symbol}_count = {len(table)};")
        lines.append("")
    lines.append("} // namespace core::vendor_data")
    with open(args.output, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
