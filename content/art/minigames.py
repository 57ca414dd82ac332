"""The three arcade games' wheels, rings, needle, balls and burst pieces.

Angles are compass angles of the picture: 0 is straight up, positive clockwise. The games turn these
pictures and read the colour that faces the ball, the dot or the needle's tip, so each segment's place
follows the game's rules (see the comments per picture); the flat segment colours are the games' own
colour tables, so what the player sees is what the game scores."""

import math

from style import (GOLD, INK, WHITE, body_gradient, drop_shadow, gloss_ellipse, hex_rgb, label, rgb_hex, shade,
                   sparkle)
from svg import Svg, circle, ellipse, g, path, polar, ring_sector
from symbols import symbol

# Didiv Urez: colour numbers 1..6.
# Pairs that were also close in lightness are set apart within their hue (darker green, deeper magenta;
# deeper cyan, lighter green), so they stay apart for players who do not see red, green or blue. The
# game's tint tables hold the same values.
WHEEL_COLOURS = [(255, 252, 0), (0, 78, 255), (0, 153, 54), (230, 0, 216), (0, 255, 252), (255, 0, 42)]
# Dodoro Rudado: colour numbers 1..6.
RING_COLOURS = [(42, 181, 194), (255, 0, 128), (140, 19, 251), (246, 223, 14), (86, 249, 114), (238, 124, 23)]
# Doruz Eriri: the boundary markers (layer coordinates around the ring centre (384, 512)) and, per colour,
# the two markers that bound its segment, clockwise from the first; colours by variant.
NEEDLE_CENTRE = (384, 512)
MARKERS = {
    1: [(172, 632), (383, 268), (595, 636)],
    2: [(241, 707), (153, 439), (388, 266), (610, 431), (530, 703)],
    3: [(211, 684), (212, 343), (557, 339), (561, 680)],
}
SEGMENTS = {  # colour -> (from marker, to marker), 1-based, clockwise
    1: {1: (2, 1), 2: (1, 3), 3: (3, 2)},
    2: {1: (2, 1), 2: (3, 2), 3: (4, 3), 4: (5, 4), 5: (1, 5)},
    3: {1: (2, 1), 2: (3, 2), 3: (4, 3), 4: (1, 4)},
}
# The orange-red is darkened to a rust and the pink-red lightened a little, apart in lightness.
NEEDLE_RING_COLOURS = {
    1: [(255, 45, 94), (201, 16, 145), (0, 220, 32)],
    2: [(157, 57, 38), (255, 45, 94), (0, 220, 32), (201, 16, 145), (42, 0, 151)],
    3: [(255, 45, 94), (0, 220, 32), (201, 16, 145), (42, 0, 151)],
}
# Doruz Eriri's symbols follow the colour, not its number, which differs between the rings.
NEEDLE_SYMBOLS = {(255, 45, 94): 1, (201, 16, 145): 2, (0, 220, 32): 3, (42, 0, 151): 4, (157, 57, 38): 5}


def marker_angle(variant, k):
    x, y = MARKERS[variant][k - 1]
    dx, dy = x - NEEDLE_CENTRE[0], y - NEEDLE_CENTRE[1]
    return math.degrees(math.atan2(dx, dy)) % 360


def _segmented_disc(s, cx, cy, r_in, r_out, pieces, ow, symbols=None):
    """pieces: (colour, a0, a1) clockwise; flat fills, white seams, ink rims. symbols: (radius, half width,
    kind per piece): each piece's symbol in its middle at that radius, facing outwards."""
    if r_in > 0:
        band = circle(cx, cy, (r_in + r_out) / 2, fill="none", stroke=INK, stroke_width=r_out - r_in + ow)
    else:
        band = circle(cx, cy, r_out + ow / 2, fill=INK)
    out = [drop_shadow(s, band, dy=8, opacity=0.3)]
    for colour, a0, a1 in pieces:
        out.append(path(ring_sector(cx, cy, r_in, r_out, a0, a1), fill=rgb_hex(colour)))
    for _, a0, _ in pieces:
        p0, p1 = polar(cx, cy, max(r_in, 0), a0), polar(cx, cy, r_out, a0)
        out.append(path(f"M{p0[0]:.2f},{p0[1]:.2f} L{p1[0]:.2f},{p1[1]:.2f}", stroke=WHITE, stroke_width=4,
                        stroke_linecap="round"))
    out.append(circle(cx, cy, r_out, fill="none", stroke=INK, stroke_width=ow))
    if r_in > 0:
        out.append(circle(cx, cy, r_in, fill="none", stroke=INK, stroke_width=ow * 0.8))
    if symbols:
        radius, half, kinds = symbols
        for (_, a0, a1), kind in zip(pieces, kinds):
            mid = a0 + ((a1 - a0) % 360) / 2
            x, y = polar(cx, cy, radius, mid)
            out.append(symbol(kind, x, y, mid, half))
    return out


def wheel(n):
    """Didiv Urez: colour 1 faces up at rotation 0; a clockwise turn of 360/n brings colour 2 up, so colour k
    is centred at -(k-1)*360/n. The symbols lie between where the ball is read (55 and 88 units out)."""
    def make():
        s = Svg(250, 250)
        cx = cy = 125
        step = 360.0 / n
        pieces = [(WHEEL_COLOURS[k], -k * step - step / 2, -k * step + step / 2) for k in range(n)]
        s.add(_segmented_disc(s, cx, cy, 0, 114, pieces, 8, (71.5, 11, range(1, n + 1))))
        s.add(circle(cx, cy, 26, fill=body_gradient(s, GOLD), stroke=INK, stroke_width=6),
              gloss_ellipse(cx, cy - 10, 14, 7, 0.6))
        return s
    return make


def colour_ring(n):
    """Dodoro Rudado: the dot rests straight below the centre; turned clockwise by r degrees, the picture's
    angle 180 - r lies under it, and the game scores colour k for r in ((k-1)*360/n, k*360/n]. The
    symbols run in the band's outer part, beyond where the dot lands (180 to 195 units out)."""
    def make():
        s = Svg(510, 510)
        cx = cy = 255
        step = 360.0 / n
        pieces = [(RING_COLOURS[k], 180 - (k + 1) * step, 180 - k * step) for k in range(n)]
        s.add(_segmented_disc(s, cx, cy, 168, 240, pieces, 8, (217, 15, range(1, n + 1))))
        # The shine runs along the band's inner edge, clear of the symbols and of where the dot lands.
        (x0, y0), (x1, y1) = polar(cx, cy, 175, -45), polar(cx, cy, 175, 15)
        s.add(path(f"M{x0:.2f},{y0:.2f} A175,175 0 0 1 {x1:.2f},{y1:.2f}", fill="none", stroke=WHITE,
                   stroke_width=6, stroke_linecap="round", opacity=0.45))
        return s
    return make


def needle_ring(variant):
    """Doruz Eriri: segments between the boundary markers, seen from the centre; the needle's tip runs at
    about 243 units from the centre, in the band's outer part, and the symbols ride inside its path."""
    def make():
        s = Svg(560, 560)
        cx = cy = 280
        colours = NEEDLE_RING_COLOURS[variant]
        pieces = []
        for colour, (m0, m1) in SEGMENTS[variant].items():
            pieces.append((colours[colour - 1], marker_angle(variant, m0), marker_angle(variant, m1)))
        kinds = [NEEDLE_SYMBOLS[c] for c, _, _ in pieces]
        s.add(_segmented_disc(s, cx, cy, 168, 274, pieces, 8, (195, 19, kinds)))
        s.add(circle(cx, cy, 160, fill=s.radial([(0, ("#ffffff", 0.0)), (0.8, ("#ffffff", 0.0)),
                                                  (1, ("#ffffff", 0.25))])))
        s.add(circle(cx, cy, 30, fill=body_gradient(s, "#d9d9e6"), stroke=INK, stroke_width=6))
        return s
    return make


def needle():
    """Line_Big.png: 92 x 464, turned about its centre; its tip is at (46, 475) in its own coordinates (origin
    bottom-left), 243 units above the centre, just past the top edge. White and greys: the game tints it."""
    s = Svg(92, 464)
    cx, cy = 46, 232
    shaft = (f"M{cx},3 L{cx + 22},52 L{cx + 14},{cy} L{cx + 11},{cy + 66} Q{cx},{cy + 86} {cx - 11},{cy + 66} "
             f"L{cx - 14},{cy} L{cx - 22},52 Z")
    s.add(drop_shadow(s, path(shaft, fill="#000"), dy=4, opacity=0.25))
    s.add(path(shaft, fill=s.linear([(0, WHITE), (0.65, WHITE), (1, "#cfcfcf")], 0, 0, 1, 0), stroke="#404040",
               stroke_width=4, stroke_linejoin="round"))
    s.add(path(f"M{cx - 6},40 L{cx - 5},{cy - 26}", stroke=WHITE, stroke_width=5, stroke_linecap="round"))
    s.add(circle(cx, cy, 26, fill=s.radial([(0, WHITE), (1, "#c8c8c8")], cx=0.4, cy=0.35, r=0.7),
                 stroke="#404040", stroke_width=5))
    s.add(circle(cx, cy, 9, fill="#8a8a8a"))
    return s


def close_normal():
    """The tip's hit box and the boundary markers: 26 x 26, larger than one frame's step of the tip at the
    top speed (4.5 degrees at 243 units, about 19 units), small enough to fire only as the tip passes."""
    s = Svg(26, 26)
    s.add(circle(13, 13, 11, fill="#f0433a", stroke=INK, stroke_width=2.5))
    s.add(path("M9,9 L17,17 M17,9 L9,17", stroke=WHITE, stroke_width=3, stroke_linecap="round"))
    return s


def ball(size, r):
    """A white ball with grey shading: tinted by the game's colour table it shows the table colours."""
    def make():
        s = Svg(size, size)
        c = size / 2
        s.add(circle(c, c + 1.5, r, fill=s.radial([(0, WHITE), (0.55, WHITE), (1, "#bdbdbd")], cx=0.42, cy=0.4,
                                                  r=0.62), stroke="#3c3c3c", stroke_width=max(2.5, r * 0.14)))
        s.add(ellipse(c - r * 0.3, c - r * 0.35, r * 0.32, r * 0.2, fill=WHITE))
        return s
    return make


def splash(colour):
    """A juicy drop for the burst when a ball or dot breaks."""
    def make():
        s = Svg(40, 40)
        col = rgb_hex(colour)
        d = ("M20,3 C27,12 34,18 34,25 C34,33 27,37 20,37 C13,37 6,33 6,25 C6,18 13,12 20,3 Z")
        s.add(path(d, fill=s.radial([(0, shade(col, 0.5)), (0.6, col), (1, shade(col, -0.25))], cx=0.4, cy=0.55,
                                    r=0.6), stroke=shade(col, -0.5), stroke_width=2.5))
        s.add(ellipse(15, 24, 4, 6, fill=WHITE, opacity=0.7))
        return s
    return make


def spinner_ring():
    """playarea_circle_3.png: a bright dashed halo that spins around the mini-games button."""
    s = Svg(420, 420)
    cx = cy = 210
    colours = [rgb_hex(c) for c in WHEEL_COLOURS]
    n = 12
    for i in range(n):
        a0 = i * 360.0 / n + 4
        a1 = (i + 1) * 360.0 / n - 4
        s.add(path(ring_sector(cx, cy, 168, 204, a0, a1), fill=colours[i % 6], stroke=INK, stroke_width=6,
                   stroke_linejoin="round"))
    for i in range(4):
        x, y = polar(cx, cy, 186, 45 + i * 90)
        s.add(sparkle(x, y, 20, fill=WHITE))
    return s


def new_best():
    """The game-over board's "New best!" badge: a gold rosette with a ribbon, popped in beside the best."""
    s = Svg(260, 120)
    s.add(drop_shadow(s, path("M20,30 L240,30 L226,60 L240,90 L20,90 L34,60 Z", fill=INK), dy=5))
    s.add(path("M20,30 L240,30 L226,60 L240,90 L20,90 L34,60 Z", fill=body_gradient(s, "#ff5a8a"), stroke=INK,
               stroke_width=6, stroke_linejoin="round"))
    s.add(label(130, 76, "New best!", 38, fill=WHITE))
    for x, y in ((18, 18), (244, 20), (236, 102)):
        s.add(sparkle(x, y, 14, fill=GOLD))
    return s


USES = ["symbols"]

RECIPES = {"NewBest.png": new_best}
for _n, _w in ((1, 2), (2, 4), (3, 6)):
    RECIPES[f"MainObj_{_n}.png"] = wheel(_w)
for _n, _w in ((1, 3), (2, 4), (3, 6)):
    RECIPES[f"ColorCircle_{_n}.png"] = colour_ring(_w)
for _v in (1, 2, 3):
    RECIPES[f"circle_{_v}.png"] = needle_ring(_v)
for _k in range(6):
    RECIPES[f"Particle_Obj_{_k + 1}.png"] = splash(WHEEL_COLOURS[_k])
    RECIPES[f"PlayareaParti_{_k + 1}.png"] = splash(RING_COLOURS[_k])
RECIPES.update({
    "Line_Big.png": needle,
    "CloseNormal.png": close_normal,
    "PlayareaDots.png": ball(50, 21),
    "PlayareaDots1.png": ball(44, 18),
    "playarea_circle_3.png": spinner_ring,
})
