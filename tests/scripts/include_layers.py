"""Fails when the game's sources include one another in a circle.

A header and its source count as one unit (shell/start_up.h and
shell/start_up.cpp are `shell/start_up`). Every unit may use the units below
it, never one that, directly or through others, uses it back: the record
(shell/game_state) is below the world, and start-up above it.

    include_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(src):
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        unit = path.relative_to(src).with_suffix("").as_posix()
        uses = graph.setdefault(unit, set())
        for name in INCLUDE.findall(path.read_text()):
            used = pathlib.PurePosixPath(name).with_suffix("").as_posix()
            if used != unit and (src / name).exists():
                uses.add(used)
    return graph


def circles(graph):
    """Tarjan's strongly connected components of more than one unit."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for used in graph.get(unit, ()):
            if used not in index:
                visit(used)
                low[unit] = min(low[unit], low[used])
            elif used in on_stack:
                low[unit] = min(low[unit], index[used])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def main():
    src = pathlib.Path(sys.argv[1])
    graph = units(src)
    if not graph:
        print(f"no sources under {src}")
        return 1
    found = circles(graph)
    for component in found:
        print("these units include one another in a circle: " + ", ".join(component))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
