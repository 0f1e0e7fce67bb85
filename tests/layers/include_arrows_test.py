#!/usr/bin/env python3
"""Include arrows inside engine/ and game/ run one way: a folder includes its own headers and those of
folders below it, never one above. A new arrow upward fails here with the line that makes it."""
import pathlib
import re
import sys

# Bottom to top; folders on one rank stand side by side and may not include each other.
RANKS = {
    "engine": [["system"], ["scene", "audio"], ["graphics"], ["animation"], ["backends"]],
    "game": [["app"], ["kit"], ["loading", "creatures"], ["ocean", "puzzle", "puzzle2"], ["menus"],
             ["shell"]],
}
# The one arrow downward-looking code takes upward: the files layer reads through SDL's own file
# reading (on Android it reaches into the package), which is platform code like every backend.
ALLOWED = {("engine/system/files.cpp", "engine/backends/sdl_file_read.h")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"((engine|game)/([a-z0-9_]+)/[^"]+)"')


def main(root):
    faults = []
    for layer, ranks in RANKS.items():
        rank_of = {folder: i for i, row in enumerate(ranks) for folder in row}
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root).as_posix()
            parts = rel.split("/")
            if len(parts) < 3:
                faults.append(f"{rel}: lies outside every folder of {layer}/")
                continue
            here = parts[1]
            if here not in rank_of:
                faults.append(f"{rel}: folder {here} has no rank")
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or m.group(2) != layer:
                    continue
                there = m.group(3)
                if there == here or (rel, m.group(1)) in ALLOWED:
                    continue
                if there not in rank_of:
                    faults.append(f"{rel}:{number}: includes {m.group(1)}, in a folder with no rank")
                elif rank_of[there] >= rank_of[here]:
                    faults.append(f"{rel}:{number}: includes {m.group(1)}, which is not below {here}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
