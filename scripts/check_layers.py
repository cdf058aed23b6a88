#!/usr/bin/env python3
"""Checks the includes of src/ against the layer table of src/README.md.

Every row names only rows below it, and every `#include "folder/..."` (or "context.h") of a
file is of its own folder or one its row names. Prints each fault and exits 1 on any.

    check_layers.py <src folder>
"""

import re
import sys
from pathlib import Path

ROW = re.compile(r"^\|(?P<folders>[^|]*)\|[^|]*\|(?P<includes>[^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"(?P<path>[^"]+)"', re.MULTILINE)


def names(cell):
    return [name.rstrip("/") for name in re.findall(r"`([^`]+)`", cell)]


def layer_of(path):
    """The table's name for an include path or a file under src/: its top folder, or context.h."""
    return path.split("/", 1)[0]


def main(src):
    readme = (src / "README.md").read_text(encoding="utf-8")
    rank, allowed, faults = {}, {}, []
    for line in readme.splitlines():
        row = ROW.match(line)
        if not row or not names(row["folders"]):
            continue
        for folder in names(row["folders"]):
            rank[folder] = len(rank)
            allowed[folder] = set(names(row["includes"]))

    for folder, includes in allowed.items():
        for below in includes:
            if below not in rank or rank[below] <= rank[folder]:
                faults.append(f"README: {folder} may include {below}, which is not a row below it")

    for file in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        name = file.relative_to(src).as_posix()
        own = layer_of(name)
        if own not in allowed:
            faults.append(f"{name}: its folder has no row in the table")
            continue
        for match in INCLUDE.finditer(file.read_text(encoding="utf-8")):
            header = match["path"]
            target = layer_of(header)
            if target != own and target in rank and target not in allowed[own]:
                faults.append(f"{name}: includes {header}, but {own} may not include {target}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1])))
