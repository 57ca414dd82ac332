#!/usr/bin/env python3
"""Contact sheet: sheet.py MANIFEST ASSETS_DIR OUT.png -- every picture of the manifest, scaled into a cell
on a checkerboard (so transparency shows), with its name and size, grouped by the manifest's sections."""

import os
import struct
import subprocess
import sys
from urllib.parse import quote
from xml.sax.saxutils import escape

CELL_W, CELL_H, PIC_H, COLS = 210, 232, 190, 9


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def sections(manifest):
    out, title = [], "Pictures"
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("## "):
                title = line[3:]
            elif line.endswith(".png"):
                if not out or out[-1][0] != title:
                    out.append((title, []))
                out[-1][1].append(line)
    return out


def main(manifest, assets, out_png):
    parts, y = [], 10
    for title, names in sections(manifest):
        parts.append(f'<text x="12" y="{y + 26}" font-family="Leckerli One" font-size="26" fill="#3b2416">'
                     f'{escape(title)}</text>')
        y += 40
        for i, name in enumerate(names):
            x = 10 + (i % COLS) * CELL_W
            cy = y + (i // COLS) * CELL_H
            path = os.path.join(assets, name)
            parts.append(f'<rect x="{x}" y="{cy}" width="{CELL_W - 10}" height="{PIC_H}" fill="url(#checks)"/>')
            if os.path.exists(path):
                w, h = png_size(path)
                sc = min((CELL_W - 14) / w, (PIC_H - 4) / h, 1.0)
                dx = x + (CELL_W - 10 - w * sc) / 2
                dy = cy + (PIC_H - h * sc) / 2
                href = "assets/" + quote(name)
                parts.append(f'<image x="{dx:.1f}" y="{dy:.1f}" width="{w * sc:.1f}" height="{h * sc:.1f}" '
                             f'xlink:href="{href}"/>')
                caption = f"{name}  {w}x{h}"
            else:
                caption = f"{name}  MISSING"
            parts.append(f'<text x="{x + 2}" y="{cy + PIC_H + 16}" font-family="DejaVu Sans, sans-serif" '
                         f'font-size="11" fill="#222">{escape(caption)}</text>')
        y += ((len(names) + COLS - 1) // COLS) * CELL_H + 10
    width = COLS * CELL_W + 10
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
           f'height="{y}"><defs><pattern id="checks" width="16" height="16" patternUnits="userSpaceOnUse">'
           f'<rect width="16" height="16" fill="#e6e6e6"/><rect width="8" height="8" fill="#c8c8c8"/>'
           f'<rect x="8" y="8" width="8" height="8" fill="#c8c8c8"/></pattern></defs>'
           f'<rect width="100%" height="100%" fill="#fbf6ee"/>' + "".join(parts) + "</svg>")
    svg_path = os.path.join(os.path.dirname(os.path.abspath(assets)), "content_sheet.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "--format=png", "-o", out_png, svg_path], check=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
