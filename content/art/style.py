"""The house style: one warm ink outline, soft top-lit gradients, round shapes, a glossy highlight."""

import math
import random

from svg import circle, ellipse, el, fmt, g, path, polar, polygon, rect, star_points, text

INK = "#3b2416"          # every outline
WHITE = "#ffffff"
CREAM = "#fff4dc"
SKIN = "#ffc99a"
SKIN_SHADE = "#eea777"

ORANGE = "#ff9a1f"
RED = "#f0433a"
PINK = "#ff6fae"
PURPLE = "#8a5cf6"
BLUE = "#3b8cff"
SKY = "#5fc8ff"
TEAL = "#22c7b5"
GREEN = "#5ccf3c"
GOLD = "#ffd23a"
BROWN = "#8b5a2b"

TITLE_FONT = "Leckerli One"
SCRIPT_FONT = "Kaushan Script"


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(c)))):02x}" for c in rgb)


def shade(colour, amount):
    """amount > 0 mixes towards white, < 0 towards black."""
    r, g_, b = hex_rgb(colour)
    if amount >= 0:
        return rgb_hex((c + (255 - c) * amount for c in (r, g_, b)))
    return rgb_hex((c * (1 + amount) for c in (r, g_, b)))


def outline_width(size):
    """Outline thickness for an object of the given size, so small and big pictures look alike."""
    return max(2.5, min(9.0, size * 0.045))


def body_gradient(svg, colour, light=0.45, dark=-0.22):
    return svg.radial([(0, shade(colour, light)), (0.55, colour), (1, shade(colour, dark))],
                      cx=0.38, cy=0.3, r=0.85)


def vertical_gradient(svg, top, bottom, mid=None):
    stops = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    return svg.linear(stops, 0, 0, 0, 1)


def drop_shadow(svg, shape, dy=6, opacity=0.28, soft=3):
    """The shape again, offset down, dark and blurred: a soft shadow under a raised part."""
    return g([shape], transform=f"translate(0,{dy})", opacity=opacity, filter=svg.blur(soft) if soft else None)


def circle_button(svg, cx, cy, r, colour, icon=None, ow=None):
    """A round glossy button; icon(cx, cy, size) returns elements drawn on it."""
    ow = ow or outline_width(2 * r)
    out = [drop_shadow(svg, circle(cx, cy, r, fill=INK), dy=r * 0.08),
           circle(cx, cy, r, fill=body_gradient(svg, colour), stroke=INK, stroke_width=ow),
           circle(cx, cy, r - ow * 1.3, fill="none", stroke=shade(colour, 0.35), stroke_width=ow * 0.6,
                  opacity=0.6)]
    if icon:
        out += icon(cx, cy, r * 1.1)
    out.append(gloss_ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.28))
    return out


def gloss_ellipse(cx, cy, rx, ry, opacity=0.42):
    return ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity)


def pill(svg, x, y, w, h, colour, ow=None, radius=None):
    """A rounded board or pill with the house gradient, outline and shine."""
    ow = ow or outline_width(min(w, h) * 1.6)
    r = radius if radius is not None else h / 2
    shape = rect(x, y, w, h, r, fill=INK)
    return [drop_shadow(svg, shape, dy=h * 0.06),
            rect(x, y, w, h, r, fill=svg.linear([(0, shade(colour, 0.4)), (0.5, colour), (1, shade(colour, -0.2))],
                                                0, 0, 0, 1),
                 stroke=INK, stroke_width=ow),
            rect(x + ow * 1.5, y + ow * 1.2, w - ow * 3, h * 0.38, max(r - ow * 1.5, 0), fill=WHITE, opacity=0.3)]


def label(x, y, s, size, fill=WHITE, stroke=INK, sw=None, family=TITLE_FONT, anchor="middle", **kw):
    sw = sw if sw is not None else size * 0.16
    return text(x, y, s, size, family=family, anchor=anchor, fill=fill, stroke=stroke, stroke_width=sw,
                stroke_linejoin="round", paint_order="stroke", **kw)


def sparkle(cx, cy, r, fill=WHITE, opacity=1.0):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.28
        pts.append(polar(cx, cy, rr, i * 45))
    return polygon(pts, fill=fill, opacity=opacity)


def star(cx, cy, r, fill=GOLD, ow=3, inner=0.48, rot=0.0):
    pts = star_points(cx, cy, r, r * inner, 5, rot)
    return polygon(pts, fill=fill, stroke=INK, stroke_width=ow, stroke_linejoin="round")


# ---- icons: white shapes with the ink outline, centred on (cx, cy), about s wide

def _w(ow):
    return dict(fill=WHITE, stroke=INK, stroke_width=ow, stroke_linejoin="round")


def icon_home(cx, cy, s):
    ow = outline_width(s) * 0.9
    h = s * 0.5
    roof = [(cx - h, cy - h * 0.05), (cx, cy - h * 0.9), (cx + h, cy - h * 0.05)]
    d = (f"M{fmt(cx - h * 0.68)},{fmt(cy - h * 0.15)} L{fmt(cx)},{fmt(cy - h * 0.75)} L{fmt(cx + h * 0.68)},{fmt(cy - h * 0.15)} "
         f"L{fmt(cx + h * 0.68)},{fmt(cy + h * 0.7)} L{fmt(cx + h * 0.2)},{fmt(cy + h * 0.7)} L{fmt(cx + h * 0.2)},{fmt(cy + h * 0.25)} "
         f"L{fmt(cx - h * 0.2)},{fmt(cy + h * 0.25)} L{fmt(cx - h * 0.2)},{fmt(cy + h * 0.7)} L{fmt(cx - h * 0.68)},{fmt(cy + h * 0.7)} Z")
    return [path(d, **_w(ow)),
            el("polyline", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in roof), fill="none", stroke=INK,
               stroke_width=ow * 2.6, stroke_linecap="round", stroke_linejoin="round"),
            el("polyline", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in roof), fill="none", stroke=WHITE,
               stroke_width=ow * 1.0, stroke_linecap="round", stroke_linejoin="round")]


def icon_play(cx, cy, s):
    ow = outline_width(s)
    h = s * 0.34
    pts = [(cx - h * 0.75, cy - h), (cx + h * 1.05, cy), (cx - h * 0.75, cy + h)]
    return [polygon(pts, **_w(ow))]


def icon_pause(cx, cy, s):
    ow = outline_width(s) * 0.9
    w, h = s * 0.16, s * 0.52
    return [rect(cx - w * 1.6, cy - h / 2, w, h, w * 0.35, **_w(ow)),
            rect(cx + w * 0.6, cy - h / 2, w, h, w * 0.35, **_w(ow))]


def _stroke_pair(d, ow, width):
    return [path(d, fill="none", stroke=INK, stroke_width=width + 2 * ow, stroke_linecap="round"),
            path(d, fill="none", stroke=WHITE, stroke_width=width, stroke_linecap="round")]


def icon_retry(cx, cy, s):
    ow = outline_width(s) * 0.8
    r = s * 0.3
    a0, a1 = 40, 320
    p0 = polar(cx, cy, r, a0)
    p1 = polar(cx, cy, r, a1)
    d = f"M{fmt(p0[0])},{fmt(p0[1])} A{fmt(r)},{fmt(r)} 0 1 1 {fmt(p1[0])},{fmt(p1[1])}"
    tip = polar(cx, cy, r, a1)
    head = [(tip[0] - s * 0.2, tip[1] - s * 0.02), (tip[0] + s * 0.08, tip[1] - s * 0.2), (tip[0] + s * 0.1, tip[1] + s * 0.1)]
    return _stroke_pair(d, ow, s * 0.1) + [polygon(head, **_w(ow))]


def icon_arrow(cx, cy, s, direction=1):
    """A fat arrow pointing right (direction 1) or left (-1)."""
    ow = outline_width(s)
    w, h = s * 0.5, s * 0.42
    k = direction
    pts = [(cx - k * w * 0.75, cy - h * 0.32), (cx + k * w * 0.05, cy - h * 0.32), (cx + k * w * 0.05, cy - h * 0.8),
           (cx + k * w * 0.85, cy), (cx + k * w * 0.05, cy + h * 0.8), (cx + k * w * 0.05, cy + h * 0.32),
           (cx - k * w * 0.75, cy + h * 0.32)]
    return [polygon(pts, **_w(ow))]


def icon_speaker(cx, cy, s, on=True):
    ow = outline_width(s) * 0.9
    u = s / 10
    body = [(cx - 4 * u, cy - 1.4 * u), (cx - 2 * u, cy - 1.4 * u), (cx + 0.6 * u, cy - 3.8 * u), (cx + 0.6 * u, cy + 3.8 * u),
            (cx - 2 * u, cy + 1.4 * u), (cx - 4 * u, cy + 1.4 * u)]
    out = [polygon(body, **_w(ow))]
    if on:
        for i, r in enumerate((2.4 * u, 4.0 * u)):
            p0 = polar(cx + 0.8 * u, cy, r, 50)
            p1 = polar(cx + 0.8 * u, cy, r, 130)
            out += _stroke_pair(f"M{fmt(p0[0])},{fmt(p0[1])} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(p1[0])},{fmt(p1[1])}",
                                ow * 0.7, u * 0.9)
    else:
        x0, y0 = cx + 1.9 * u, cy - 1.8 * u
        out += _stroke_pair(f"M{fmt(x0)},{fmt(y0)} L{fmt(x0 + 3.2 * u)},{fmt(y0 + 3.6 * u)}", ow * 0.7, u * 0.9)
        out += _stroke_pair(f"M{fmt(x0 + 3.2 * u)},{fmt(y0)} L{fmt(x0)},{fmt(y0 + 3.6 * u)}", ow * 0.7, u * 0.9)
    return out


def icon_cross(cx, cy, s):
    ow = outline_width(s) * 0.9
    h = s * 0.24
    d1 = f"M{fmt(cx - h)},{fmt(cy - h)} L{fmt(cx + h)},{fmt(cy + h)}"
    d2 = f"M{fmt(cx + h)},{fmt(cy - h)} L{fmt(cx - h)},{fmt(cy + h)}"
    return _stroke_pair(d1, ow, s * 0.13) + _stroke_pair(d2, ow, s * 0.13)


def icon_menu(cx, cy, s):
    ow = outline_width(s) * 0.8
    w = s * 0.26
    out = []
    for dy in (-0.2, 0, 0.2):
        y = cy + dy * s
        out += _stroke_pair(f"M{fmt(cx - w)},{fmt(y)} L{fmt(cx + w)},{fmt(y)}", ow, s * 0.09)
    return out


def icon_gamepad(cx, cy, s):
    ow = outline_width(s) * 0.9
    w, h = s * 0.58, s * 0.34
    d = (f"M{fmt(cx - w * 0.55)},{fmt(cy - h * 0.5)} L{fmt(cx + w * 0.55)},{fmt(cy - h * 0.5)} "
         f"Q{fmt(cx + w)},{fmt(cy - h * 0.5)} {fmt(cx + w)},{fmt(cy + h * 0.3)} "
         f"Q{fmt(cx + w)},{fmt(cy + h * 1.1)} {fmt(cx + w * 0.55)},{fmt(cy + h * 0.55)} "
         f"L{fmt(cx - w * 0.55)},{fmt(cy + h * 0.55)} Q{fmt(cx - w)},{fmt(cy + h * 1.1)} {fmt(cx - w)},{fmt(cy + h * 0.3)} "
         f"Q{fmt(cx - w)},{fmt(cy - h * 0.5)} {fmt(cx - w * 0.55)},{fmt(cy - h * 0.5)} Z")
    u = s * 0.05
    px, py = cx - w * 0.5, cy
    cross = path(f"M{fmt(px - 3 * u)},{fmt(py - u)} h{fmt(2 * u)} v{fmt(-2 * u)} h{fmt(2 * u)} v{fmt(2 * u)} h{fmt(2 * u)} "
                 f"v{fmt(2 * u)} h{fmt(-2 * u)} v{fmt(2 * u)} h{fmt(-2 * u)} v{fmt(-2 * u)} h{fmt(-2 * u)} Z", fill=INK)
    return [path(d, **_w(ow)), cross,
            circle(cx + w * 0.42, cy - h * 0.1, u * 1.3, fill=RED),
            circle(cx + w * 0.62, cy + h * 0.2, u * 1.3, fill=SKY)]


def icon_moustache(cx, cy, s, fill=WHITE):
    ow = outline_width(s) * 0.8
    w, h = s * 0.46, s * 0.2
    d = (f"M{fmt(cx)},{fmt(cy - h * 0.3)} "
         f"C{fmt(cx - w * 0.3)},{fmt(cy - h * 1.3)} {fmt(cx - w * 0.7)},{fmt(cy - h * 0.2)} {fmt(cx - w)},{fmt(cy - h * 0.9)} "
         f"C{fmt(cx - w * 0.95)},{fmt(cy + h * 0.9)} {fmt(cx - w * 0.3)},{fmt(cy + h * 1.1)} {fmt(cx)},{fmt(cy + h * 0.3)} "
         f"C{fmt(cx + w * 0.3)},{fmt(cy + h * 1.1)} {fmt(cx + w * 0.95)},{fmt(cy + h * 0.9)} {fmt(cx + w)},{fmt(cy - h * 0.9)} "
         f"C{fmt(cx + w * 0.7)},{fmt(cy - h * 0.2)} {fmt(cx + w * 0.3)},{fmt(cy - h * 1.3)} {fmt(cx)},{fmt(cy - h * 0.3)} Z")
    return [path(d, fill=fill, stroke=INK, stroke_width=ow, stroke_linejoin="round")]


# ---- backgrounds

def confetti_field(svg, w, h, colours, count, seed, size=(6, 14), opacity=0.35, top=0, bottom=None):
    """Scattered soft dots and twinkles; a seeded generator keeps every build identical."""
    rng = random.Random(seed)
    bottom = h if bottom is None else bottom
    out = []
    for i in range(count):
        px, py = rng.uniform(0, w), rng.uniform(top, bottom)
        r = rng.uniform(*size)
        c = colours[i % len(colours)]
        if i % 3 == 0:
            out.append(sparkle(px, py, r * 1.4, fill=c, opacity=opacity))
        else:
            out.append(circle(px, py, r * 0.6, fill=c, opacity=opacity))
    return out


def sunburst(cx, cy, r, rays, colour, opacity=0.12, rot=0.0):
    out = []
    for i in range(rays):
        a0 = rot + i * 360.0 / rays
        a1 = a0 + 180.0 / rays
        p0, p1 = polar(cx, cy, r, a0), polar(cx, cy, r, a1)
        out.append(polygon([(cx, cy), p0, p1], fill=colour, opacity=opacity))
    return out


def hills(w, base_y, colour, bumps, amp, seed=0):
    """A rolling hill band from base_y to the bottom of the picture."""
    pts = []
    n = bumps * 2
    for i in range(n + 1):
        x = w * i / n
        y = base_y - amp * (0.6 + 0.4 * math.sin(i * 1.7 + seed)) * (1 if i % 2 else 0.35)
        pts.append((x, y))
    d = f"M0,{fmt(base_y + 2000)} L0,{fmt(pts[0][1])} "
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        d += f"Q{fmt((x0 + x1) / 2)},{fmt(min(y0, y1) - amp * 0.6)} {fmt(x1)},{fmt(y1)} "
    d += f"L{fmt(w)},{fmt(base_y + 2000)} Z"
    return path(d, fill=colour)
