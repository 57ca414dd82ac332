#!/usr/bin/env python3
"""Fails on an include that crosses the engine's layers the wrong way.

Usage: include_layers.py REPO_ROOT

The engine's folders stack base -> platform -> render -> scene -> action -> core -> ui -> backend: a
file may include headers of its own folder and of those below it, never above (one exception, listed
in ALLOWED_UPWARD). A backend does not include another backend. The engine includes only engine
headers. The game library (game/ but its program/) reaches neither the desktop backend nor any
internal/ folder.
"""
import pathlib
import re
import sys

LAYERS = ["base", "platform", "render", "scene", "action", "core", "ui", "backend"]

# Nodes register with the scheduler and the action manager: the one way down-to-up the engine allows.
ALLOWED_UPWARD = {
    ("engine/scene/node.cpp", "engine/action/action.h"),
    ("engine/scene/node.cpp", "engine/action/action_manager.h"),
    ("engine/scene/node.cpp", "engine/core/scheduler.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = ("*.h", "*.cpp")


def includes(path):
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def files(root, folder):
    for pattern in SOURCES:
        yield from sorted((root / folder).rglob(pattern))


def engine_problems(root):
    for path in files(root, "engine"):
        name = path.relative_to(root).as_posix()
        parts = name.split("/")
        layer = parts[1] if len(parts) > 2 else None
        if layer not in LAYERS:
            yield name, 0, "", f"'{parts[1]}' is not a layer folder of the engine"
            continue
        for number, header in includes(path):
            if not header.startswith("engine/"):
                yield name, number, header, "the engine includes only engine headers"
                continue
            target = header.split("/")
            target_layer = target[1] if len(target) > 2 else None
            if target_layer not in LAYERS:
                yield name, number, header, "not in a layer folder"
            elif LAYERS.index(target_layer) > LAYERS.index(layer):
                if (name, header) not in ALLOWED_UPWARD:
                    yield name, number, header, f"{layer} may not include {target_layer} (a layer above it)"
            elif layer == "backend" and len(parts) > 3 and len(target) > 3 and target[2] != parts[2]:
                yield name, number, header, "a backend does not include another backend"


def game_problems(root):
    for path in files(root, "game"):
        name = path.relative_to(root).as_posix()
        if name.startswith("game/program/") or name == "game/main.cpp":
            continue
        for number, header in includes(path):
            if header.startswith("engine/backend/sdl/"):
                yield name, number, header, "the game library does not reach the desktop backend"
            elif "/internal/" in header:
                yield name, number, header, "internal headers are the engine's own"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    if not (root / "engine").is_dir():
        print(f"include_layers: no engine folder under '{root}'", file=sys.stderr)
        return 2
    problems = list(engine_problems(root)) + list(game_problems(root))
    for name, number, header, why in problems:
        print(f'{name}:{number}: #include "{header}": {why}')
    if problems:
        print(f"{len(problems)} include(s) against the layers (docs/architecture.md)")
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
