"""The loading screen's hopping logo pieces (salon things in bubbles) and its timer frames."""

from style import (BLUE, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, circle_button,
                   icon_moustache, shade, sparkle, star)
from svg import Svg, circle, ellipse, g, path, polar, rect, ring_sector


def comb(cx, cy, s):
    out = [rect(cx - 26, cy - 18, 52, 14, 5, fill=WHITE, stroke=INK, stroke_width=3.5)]
    out += [rect(cx - 24 + i * 7, cy - 6, 4, 22, 2, fill=WHITE, stroke=INK, stroke_width=2) for i in range(7)]
    return out


def scissors(cx, cy, s):
    return [path(f"M{cx - 22},{cy - 16} L{cx + 10},{cy + 6} M{cx - 22},{cy + 16} L{cx + 10},{cy - 6}", stroke=INK,
                 stroke_width=9, stroke_linecap="round"),
            path(f"M{cx - 22},{cy - 16} L{cx + 10},{cy + 6} M{cx - 22},{cy + 16} L{cx + 10},{cy - 6}", stroke=WHITE,
                 stroke_width=4, stroke_linecap="round"),
            circle(cx + 16, cy - 10, 8, fill="none", stroke=INK, stroke_width=7),
            circle(cx + 16, cy + 10, 8, fill="none", stroke=INK, stroke_width=7),
            circle(cx + 16, cy - 10, 8, fill="none", stroke=RED, stroke_width=3),
            circle(cx + 16, cy + 10, 8, fill="none", stroke=RED, stroke_width=3)]


def razor(cx, cy, s):
    return [rect(cx - 24, cy - 20, 48, 16, 6, fill=WHITE, stroke=INK, stroke_width=3.5),
            rect(cx - 5, cy - 6, 10, 30, 5, fill=WHITE, stroke=INK, stroke_width=3.5)]


def spray(cx, cy, s):
    return [rect(cx - 12, cy - 8, 24, 32, 8, fill=WHITE, stroke=INK, stroke_width=3.5),
            rect(cx - 6, cy - 20, 12, 12, 3, fill=WHITE, stroke=INK, stroke_width=3),
            *[circle(cx - 14 - i * 5, cy - 20 - i * 3, 2.5, fill=WHITE) for i in range(3)]]


def heart(cx, cy, s):
    d = (f"M{cx},{cy + 18} C{cx - 30},{cy} {cx - 18},{cy - 24} {cx},{cy - 10} "
         f"C{cx + 18},{cy - 24} {cx + 30},{cy} {cx},{cy + 18} Z")
    return [path(d, fill=WHITE, stroke=INK, stroke_width=3.5, stroke_linejoin="round")]


def a_star(cx, cy, s):
    return [star(cx, cy, 24, fill=WHITE, ow=3.5)]


def bottle(cx, cy, s):
    return [path(f"M{cx - 14},{cy - 4} Q{cx - 14},{cy - 14} {cx - 6},{cy - 14} L{cx + 6},{cy - 14} "
                 f"Q{cx + 14},{cy - 14} {cx + 14},{cy - 4} L{cx + 14},{cy + 20} L{cx - 14},{cy + 20} Z",
                 fill=WHITE, stroke=INK, stroke_width=3.5),
            rect(cx - 5, cy - 24, 10, 11, 3, fill=WHITE, stroke=INK, stroke_width=3)]


PIECES = [(comb, PINK), (scissors, ORANGE), (razor, SKY), (lambda cx, cy, s: icon_moustache(cx, cy, 60), GOLD),
          (spray, GREEN), (a_star, PURPLE), (heart, RED), (bottle, TEAL)]


def piece(k):
    icon, colour = PIECES[k]

    def make():
        s = Svg(88, 88)
        s.add(circle_button(s, 44, 42, 38, colour, lambda cx, cy, sz: icon(cx, cy + 2, sz)))
        return s
    return make


def timer(frame):
    """A stopwatch filling up in eight steps."""
    def make():
        s = Svg(140, 140)
        cx, cy = 70, 76
        s.add(rect(cx - 10, 6, 20, 16, 5, fill=RED, stroke=INK, stroke_width=4))
        s.add(circle(cx, cy, 56, fill=s.radial([(0, WHITE), (1, "#e3ecff")]), stroke=INK, stroke_width=7))
        if frame == 8:
            s.add(circle(cx, cy, 46, fill=shade(SKY, 0.1), opacity=0.85))
        elif frame:
            s.add(path(ring_sector(cx, cy, 0, 46, 0, frame * 45), fill=shade(SKY, 0.1), opacity=0.85))
        for i in range(8):
            x, y = polar(cx, cy, 46, i * 45)
            s.add(circle(x, y, 4, fill=ORANGE if i < frame else "#c7cde0"))
        hx, hy = polar(cx, cy, 38, frame * 45)
        s.add(path(f"M{cx},{cy} L{hx:.1f},{hy:.1f}", stroke=INK, stroke_width=6, stroke_linecap="round"))
        s.add(circle(cx, cy, 8, fill=GOLD, stroke=INK, stroke_width=3))
        s.add(ellipse(cx - 18, cy - 32, 16, 7, fill=WHITE, opacity=0.7))
        return s
    return make


RECIPES = {f"quarn_loading_bg{k + 1}.png": piece(k) for k in range(8)}
RECIPES.update({f"quarn_loading_timer{k}.png": timer(k) for k in range(1, 9)})
