#!/usr/bin/env python3
"""Prints the include ties between the folders of src/lib and src/core.

For each tree: how many folder ties there are, the pairs of folders that include each other, any longer loop, and,
when there is no loop, the folders from the bottom up (each includes only folders on lines before its own).
Exits 1 when a tree has a pair or a loop.

Usage: scripts/folder-ties.py [--ties] [tree ...]   (trees default to src/lib, src/core and src/core/sharing)
"""

import collections
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def folder_ties(root, nested):
    """Maps (from folder, to folder) to the include lines that tie them."""
    # The include prefix of the tree: "core" for src/core, "core/sharing" for a folder inside it.
    prefix = os.path.relpath(root, "src").replace(os.sep, "/")
    ties = collections.defaultdict(list)
    for folder, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            source = os.path.relpath(folder, root).split(os.sep)[0]
            path = os.path.join(folder, name)
            with open(path, errors="ignore") as lines:
                for line in lines:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    if not included.startswith(prefix + "/"):
                        continue
                    parts = included[len(prefix) + 1 :].split("/")
                    # A file at the tree's top stands in the folder ".", which only a nested tree shows.
                    target = parts[0] if len(parts) > 1 else "."
                    if target != source and (source != "." or nested):
                        ties[(source, target)].append(f"{os.path.relpath(path, root)} -> {match.group(1)}")
    return ties


def loops(folders, ties):
    """The strongly connected sets of more than one folder (Tarjan)."""
    out = collections.defaultdict(set)
    for a, b in ties:
        out[a].add(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(out[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for folder in sorted(folders):
        if folder not in index:
            visit(folder)
    return found


def layers(folders, ties):
    """Each folder's height: 0 for one that includes no other folder, else one more than the highest it includes."""
    out = collections.defaultdict(set)
    for a, b in ties:
        out[a].add(b)
    height = {}

    def of(folder):
        if folder not in height:
            height[folder] = 0
            height[folder] = max((of(b) + 1 for b in out[folder]), default=0)
        return height[folder]

    for folder in folders:
        of(folder)
    return height


def report(root, show_ties):
    nested = os.path.relpath(root, "src").count(os.sep) > 0
    ties = folder_ties(root, nested)
    folders = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name))}
    if nested:
        folders.add(".")
    pairs = sorted((a, b) for (a, b) in ties if a < b and (b, a) in ties)
    found = loops(folders, ties)
    print(f"{root}: {len(ties)} folder ties, {len(pairs)} pairs that include each other")
    for a, b in pairs:
        print(f"  pair {a} <-> {b}")
        for line in ties[(a, b)] + ties[(b, a)]:
            print(f"      {line}")
    for group in found:
        if len(group) > 2 or tuple(group) not in pairs:
            print("  loop " + " -> ".join(group))
    if not found:
        height = layers(folders, ties)
        for level in range(max(height.values(), default=-1) + 1):
            print(f"  {level}: " + " ".join(sorted(f for f in folders if height[f] == level)))
    if show_ties:
        for (a, b), lines in sorted(ties.items()):
            print(f"  {a} -> {b} ({len(lines)})")
    return not found


def main(args):
    show_ties = "--ties" in args
    roots = [a for a in args if a != "--ties"] or ["src/lib", "src/core", "src/core/sharing"]
    clean = [report(root, show_ties) for root in roots]
    return 0 if all(clean) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
