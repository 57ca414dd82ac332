#!/usr/bin/env python3
"""Writes the size of every picture: picture_sizes.py MANIFEST ASSETS OUTPUT.

The engine reads it to stand in for a picture it cannot load with a placeholder of the same size, so the
layout (and every control the player needs) stays where it belongs. One line per picture, "WIDTH HEIGHT
NAME", after the header line."""

import os
import struct
import sys

HEADER = "quillmere-picture-sizes 1"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"picture_sizes: {path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def main(manifest, assets, output):
    lines = [HEADER]
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            name = line.rstrip("\n")
            if name and not name.startswith("#") and name.endswith(".png"):
                width, height = png_size(os.path.join(assets, name))
                lines.append(f"{width} {height} {name}")
    tmp = output + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
