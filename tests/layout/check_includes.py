#!/usr/bin/env python3
"""Holds every #include of the tree to the house's arrows.

Each folder is a room, and a room may include only the rooms that its row
below names: the arrows run one way, from the programs down to the forms
runtime, so no two rooms ever include each other. Qt is included only where
the desktop is built or tested, emscripten only where the page is.

Prints one line per include against the rules, as FILE:LINE: what and why,
and exits 1; exits 0 when every include keeps to them.

usage: check_includes.py [ROOT]   (ROOT: the checkout, the one above tests/ by default)
"""

import os
import re
import sys

# The rooms of platform/ that the game is written against; the backends and
# everything above them may include them all.
CORE = {"platform/forms", "platform/input", "platform/painter", "platform/runs"}
ANYTHING = None

# room: the rooms its files may include (a room always includes itself).
ARROWS = {
    "platform/forms": set(),
    "platform/painter": {"platform/forms"},
    "platform/input": {"platform/forms"},
    "platform/runs": {"platform/forms", "platform/input"},
    "platform/qt": CORE,
    "platform/web": CORE,
    "game": CORE,
    "replay": CORE | {"game"},
    "app": CORE | {"game", "platform/qt"},
    "web": CORE | {"game", "replay", "platform/web"},
    "packaging": CORE | {"game", "platform/qt"},
    "tools": CORE | {"game", "replay", "platform/qt"},
    "tests": ANYTHING,
    "bench": ANYTHING,
}

# Which rooms may include a system library's headers.
LIBRARIES = {
    "Qt": (re.compile(r"^Q[A-Za-z]*(/|$)|^Qt"),
           {"platform/qt", "app", "tools", "bench", "tests", "packaging"}),
    "emscripten": (re.compile(r"^emscripten"), {"platform/web", "web"}),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".cpp", ".h")
SKIPPED = ("build", "node_modules", ".git")


def room_of(path):
    """The room of a path relative to the root, or None outside every room."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        room = "platform/" + parts[1]
    else:
        room = parts[0]
    return room if room in ARROWS else None


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(SKIPPED))
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, source, included):
    """The tree's file that a quoted include names: beside the source, or from the root."""
    for candidate in (os.path.join(os.path.dirname(source), included), included):
        candidate = os.path.normpath(candidate).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def faults(root):
    for source in sources(root):
        room = room_of(source)
        if room is None:
            continue
        allowed = ARROWS[room]
        with open(os.path.join(root, source), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, included = match.groups()
                where = f"{source}:{number}"
                if kind == "<":
                    for library, (pattern, rooms) in LIBRARIES.items():
                        if pattern.search(included) and room not in rooms:
                            yield f"{where}: {room}/ includes {library} (<{included}>); " \
                                  f"only {', '.join(sorted(rooms))} may"
                    continue
                target = resolve(root, source, included)
                target_room = room_of(target) if target else None
                if target_room is None or target_room == room or allowed is ANYTHING:
                    continue
                if target_room not in allowed:
                    yield f"{where}: {room}/ includes {target} of {target_room}/; " \
                          f"{room}/ may include only " \
                          f"{', '.join(sorted(allowed | {room}))}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = list(faults(os.path.abspath(root)))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} include(s) against the house's arrows", file=sys.stderr)
        return 1
    print("every include keeps to the house's arrows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
