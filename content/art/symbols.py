"""The colour symbols of the arcade games: one shape per colour, so that colour is never the only cue.

A white sticker with the ink outline reads on every segment colour, light or dark. The same shapes are
drawn into the wheels and rings (turned to face outwards) and are shipped alone as small pictures that
the games lay on the tinted ball, dot and needle. Shape numbers 1..6: ring, triangle, square, diamond,
star, cross."""

from style import INK, WHITE
from svg import Svg, fmt, g, path, polygon, star_points

# Half the width of a symbol in design units, wherever it is drawn.
HALF = 13
OUTLINE = 3


def _ring(h):
    r0, r1 = h * 0.98, h * 0.6
    return path(f"M0,{fmt(-r0)} A{fmt(r0)},{fmt(r0)} 0 1 1 0,{fmt(r0)} A{fmt(r0)},{fmt(r0)} 0 1 1 0,{fmt(-r0)} Z "
                f"M0,{fmt(-r1)} A{fmt(r1)},{fmt(r1)} 0 1 0 0,{fmt(r1)} A{fmt(r1)},{fmt(r1)} 0 1 0 0,{fmt(-r1)} Z",
                fill=WHITE, fill_rule="evenodd", stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")


def _polygon(points):
    return polygon(points, fill=WHITE, stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round")


def _shape(kind, h):
    if kind == 1:
        return _ring(h)
    if kind == 2:
        return _polygon([(0, -h), (h * 0.96, h * 0.72), (-h * 0.96, h * 0.72)])
    if kind == 3:
        s = h * 0.78
        return _polygon([(-s, -s), (s, -s), (s, s), (-s, s)])
    if kind == 4:
        return _polygon([(0, -h), (h * 0.72, 0), (0, h), (-h * 0.72, 0)])
    if kind == 5:
        return _polygon(star_points(0, 0, h, h * 0.45))
    a = h * 0.32
    return _polygon([(-a, -h), (a, -h), (a, -a), (h, -a), (h, a), (a, a), (a, h), (-a, h), (-a, a), (-h, a),
                     (-h, -a), (-a, -a)])


def symbol(kind, cx, cy, turn=0.0, half=HALF):
    """Shape `kind` (1..6) centred at (cx, cy), turned clockwise by `turn` degrees."""
    return g([_shape(kind, half)], transform=f"translate({fmt(cx)},{fmt(cy)}) rotate({fmt(turn)})")


def symbol_picture(kind):
    def make():
        size = 2 * (HALF + OUTLINE)
        s = Svg(size, size)
        s.add(symbol(kind, size / 2, size / 2))
        return s
    return make


RECIPES = {f"ColourSymbol_{k}.png": symbol_picture(k) for k in range(1, 7)}
