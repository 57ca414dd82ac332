#!/usr/bin/env python3
"""Lists every asset with the recipe module that makes it and the source files it depends on.

catalogue.py --cmake OUT.cmake   writes one quillmere_asset(MODULE NAME DEPENDS...) line per asset
catalogue.py --check             only compares the recipes with manifest.txt

Fails when the recipes and manifest.txt disagree, so no name the game loads can be forgotten."""

import os
import sys

import paths

MODULES = [
    "backgrounds", "buttons", "loading", "title", "posters", "hub", "puzzle", "symbols", "minigames",
    "character", "beards", "wear", "photo", "tools", "hints", "effects", "particles", "sfx", "voices", "music",
    "fonts",
]

# Shared code each kind of asset is built with, besides its own module.
KIND_DEPENDS = {
    ".png": ["tools/svg.py", "art/style.py"],
    ".mp3": ["tools/synth.py"],
    ".plist": ["tools/plist.py"],
}
COMMON = ["tools/build_asset.py", "tools/paths.py"]
# Made from the other assets once they are built (content/CMakeLists.txt), not by a recipe.
DERIVED = {"picture_sizes.txt"}


def read_manifest():
    names = []
    with open(os.path.join(paths.CONTENT, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                names.append(line)
    return names


def recipes():
    """(module, name, [dependency files]) for every asset."""
    out = []
    for m in MODULES:
        module = __import__(m)
        uses = [os.path.relpath(paths.module_file(u), paths.CONTENT) for u in getattr(module, "USES", [])]
        extra = list(getattr(module, "SOURCES", []))
        own = os.path.relpath(paths.module_file(m), paths.CONTENT)
        for name in module.RECIPES:
            ext = os.path.splitext(name)[1]
            deps = COMMON + KIND_DEPENDS.get(ext, []) + [own] + uses + extra
            out.append((m, name, sorted(set(deps))))
    return out


def check(all_recipes):
    made = [n for _, n, _ in all_recipes]
    dupes = sorted({n for n in made if made.count(n) > 1})
    wanted = [n for n in read_manifest() if n not in DERIVED]
    missing = sorted(set(wanted) - set(made))
    extra = sorted(set(made) - set(wanted))
    problems = []
    if dupes:
        problems.append("made by two recipes: " + ", ".join(dupes))
    if missing:
        problems.append("in manifest.txt but no recipe makes it: " + ", ".join(missing))
    if extra:
        problems.append("made but not in manifest.txt: " + ", ".join(extra))
    return problems


def cmake_quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(argv):
    all_recipes = recipes()
    problems = check(all_recipes)
    if problems:
        sys.exit("content catalogue: " + "; ".join(problems))
    if len(argv) == 3 and argv[1] == "--cmake":
        lines = []
        for m, name, deps in all_recipes:
            full = " ".join(cmake_quote(os.path.join(paths.CONTENT, d)) for d in deps)
            lines.append(f"quillmere_asset({m} {cmake_quote(name)} {full})")
        text = "\n".join(lines) + "\n"
        old = open(argv[2], encoding="utf-8").read() if os.path.exists(argv[2]) else None
        if old != text:
            with open(argv[2], "w", encoding="utf-8") as f:
                f.write(text)
    elif not (len(argv) == 2 and argv[1] == "--check"):
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
