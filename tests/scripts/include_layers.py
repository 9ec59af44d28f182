"""Fails when the game's sources break their floors.

A header and its source count as one unit (app/start_up.h and
app/start_up.cpp are `app/start_up`). The folders are floors, lowest first:

    rules     the play state and its rules: plain C++, no SDL
    platform  SDL brought up, timers, input, sound, the frame's pace
    view      the media, the scene that draws, the presenter
    app       start-up, the frame and the loops

A unit may use units on its own floor or below, never above; no units may
include one another in a circle; and the rules include no SDL header, neither
themselves nor through any project header they include.

    include_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.MULTILINE)
FLOORS = ["rules", "platform", "view", "app"]
# Headers of the SDL family and of the systems SDL sits on.
SDL_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|emscripten.*|windows\.h)$")


def units(src):
    """unit -> (project units it uses, outside headers it includes)."""
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        unit = path.relative_to(src).with_suffix("").as_posix()
        uses, outside = graph.setdefault(unit, (set(), set()))
        for name in INCLUDE.findall(path.read_text()):
            used = pathlib.PurePosixPath(name).with_suffix("").as_posix()
            if (src / name).exists():
                if used != unit:
                    uses.add(used)
            else:
                outside.add(name)
    return graph


def floor_of(unit):
    top = unit.split("/")[0]
    return FLOORS.index(top) if top in FLOORS else None


def upward_uses(graph):
    found = []
    for unit, (uses, _) in sorted(graph.items()):
        own = floor_of(unit)
        for used in sorted(uses):
            if own is not None and floor_of(used) is not None and floor_of(used) > own:
                found.append(f"{unit} (floor {FLOORS[own]}) uses {used}, a floor above it")
    return found


def sdl_in_rules(graph):
    """Every rules unit that reaches an SDL header, with the path it takes."""
    found = []
    for unit in sorted(graph):
        if floor_of(unit) != 0:
            continue
        seen, queue = {unit: [unit]}, [unit]
        while queue:
            here = queue.pop(0)
            uses, outside = graph.get(here, (set(), set()))
            sdl = sorted(h for h in outside if SDL_HEADER.match(h))
            if sdl:
                found.append(f"{unit} reaches {sdl[0]} through " + " -> ".join(seen[here]))
                break
            for used in sorted(uses):
                if used not in seen:
                    seen[used] = seen[here] + [used]
                    queue.append(used)
    return found


def circles(graph):
    """Tarjan's strongly connected components of more than one unit."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for used in graph.get(unit, (set(), set()))[0]:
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
    problems = [f"these units include one another in a circle: {', '.join(c)}" for c in circles(graph)]
    problems += upward_uses(graph)
    problems += sdl_in_rules(graph)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
