#!/usr/bin/env python3
"""Checks that the program's units stand on levels: no unit depends, through
its quoted #include lines, on a unit that depends back on it.

A unit is a header and its source file (ui/look.h and ui/look.cpp); what its
two files include in quotes is what it depends on. Prints each unit's level
(0 for one that depends on no other unit, else one above the highest unit it
depends on) and every cycle found; exits with 1 on a cycle.

Usage: include_levels.py SOURCE_DIR [FOLDER...]   (default folders: numeric calc ui tools)
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units_of(root, folders):
    deps = {}
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = str(path.relative_to(root).with_suffix(""))
            deps.setdefault(unit, set())
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = str(pathlib.Path(included).with_suffix(""))
                if included.endswith(".h") and target != unit and (root / included).exists():
                    deps[unit].add(target)
    return deps


def cycles(deps):
    """The strongly connected groups of more than one unit (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(deps.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for unit in sorted(deps):
        if unit not in index:
            visit(unit)
    return found


def levels(deps):
    level = {}

    def of(unit, seen=()):
        if unit in level:
            return level[unit]
        if unit in seen:
            return 0
        level[unit] = 1 + max((of(other, seen + (unit,)) for other in deps.get(unit, ())), default=-1)
        return level[unit]

    for unit in deps:
        of(unit)
    return level


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    folders = sys.argv[2:] or ["numeric", "calc", "ui", "tools"]
    deps = units_of(root, folders)
    found = cycles(deps)
    if found:
        for group in found:
            print("cycle: " + " ↔ ".join(group))
        print(f"{len(found)} cycle(s) among {len(deps)} units")
        return 1
    level = levels(deps)
    for depth in range(max(level.values(), default=-1) + 1):
        print(f"level {depth}: " + ", ".join(sorted(u for u, d in level.items() if d == depth)))
    print(f"no cycle among {len(deps)} units")
    return 0


if __name__ == "__main__":
    sys.exit(main())
