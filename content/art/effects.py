"""Small pieces of the grooming scene (marks, stray hairs, cream, crumbs, glitter), the eraser stamp, the tool
panel, and the particle textures named by the particle definitions.

The marks, hairs and cream sit on the squeezed salon layer, so like the character they are drawn in
design units and stretched by 1.25 upwards."""

from character import STRETCH
from style import GOLD, INK, PINK, SKY, WHITE, pill, shade, sparkle
from svg import Svg, circle, ellipse, g, path, rect


def stretched(width, height, builder):
    def make():
        s = Svg(width, height)
        s.add(g(builder(s), transform=f"scale(1,{STRETCH})"))
        return s
    return make


def mark(length, tilt):
    """A little razor nick."""
    def build(s):
        w = length
        return [g([path(f"M4,10 Q{w / 2},2 {w - 4},8 Q{w / 2},14 4,10 Z", fill="#e8344a", stroke="#8c1526",
                        stroke_width=2),
                   path(f"M8,9 Q{w / 2},6 {w - 8},8", fill="none", stroke="#ff8c98", stroke_width=1.6)],
                  transform=f"rotate({tilt},{w / 2},8)")]
    return build


def hair(curl):
    def build(s):
        d = "M6,4 C22,8 2,16 14,22 C24,27 6,30 12,30" if curl else "M5,4 C20,6 8,14 22,16 C28,18 16,24 24,27"
        return [path(d, fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"),
                path(d, fill="none", stroke="#6b3a1c", stroke_width=2.6, stroke_linecap="round")]
    return build


def cream(s):
    return [path("M4,22 C0,12 10,6 16,8 C18,2 30,2 32,8 C40,6 44,16 40,22 Z", fill=s.radial([(0, WHITE), (1, "#dff3ff")]),
                 stroke="#7fa6c2", stroke_width=2.5, stroke_linejoin="round"),
            path("M14,12 q6,-4 12,0", fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round")]


def fire():
    """The eraser stamp and the probes' hit area: an opaque round core with a soft edge."""
    s = Svg(44, 44)
    s.add(circle(22, 22, 22, fill=s.radial([(0, WHITE), (0.45, WHITE), (1, (WHITE, 0))])))
    return s


def crumbs():
    s = Svg(20, 20)
    for x, y, r in ((6, 7, 4), (14, 6, 3), (11, 14, 4.5)):
        s.add(circle(x, y, r, fill="#6b3a1c", stroke=INK, stroke_width=1.5))
    return s


def glitter(colour, points):
    def make():
        s = Svg(24, 24)
        if points:
            s.add(sparkle(12, 12, 11, fill=colour), circle(12, 12, 3, fill=WHITE))
        else:
            s.add(circle(12, 12, 7, fill=colour, stroke=shade(colour, -0.4), stroke_width=2),
                  circle(10, 10, 2.5, fill=WHITE))
        return s
    return make


def fx_star():
    """White, so the particle definitions' colours tint it."""
    s = Svg(64, 64)
    s.add(circle(32, 32, 30, fill=s.radial([(0, (WHITE, 0.9)), (0.35, (WHITE, 0.35)), (1, (WHITE, 0))])))
    s.add(sparkle(32, 32, 28, fill=WHITE))
    return s


def fx_soft():
    s = Svg(32, 32)
    s.add(circle(16, 16, 16, fill=s.radial([(0, WHITE), (0.3, (WHITE, 0.8)), (1, (WHITE, 0))])))
    return s


def panel_strip():
    """The tool shelf at the bottom of the salon scenes."""
    s = Svg(768, 320)
    s.add(pill(s, -20, 20, 808, 330, "#ff9bbd", ow=8, radius=60))
    s.add(rect(-10, 70, 788, 18, fill=WHITE, opacity=0.35))
    for i in range(0, 768, 48):
        s.add(circle(i + 24, 46, 6, fill=WHITE, opacity=0.8))
    s.add(rect(-10, 110, 788, 230, fill=s.linear([(0, "#ffd0e0"), (1, "#ffb3cd")], 0, 0, 0, 1), stroke=INK,
               stroke_width=6))
    for i in range(0, 768, 64):
        s.add(rect(i, 116, 32, 210, fill=WHITE, opacity=0.18))
    return s


RECIPES = {
    "Img_Marsk_2.png": stretched(34, 22, mark(34, -8)),
    "Img_Marks_1.png": stretched(30, 20, mark(30, 10)),
    "Img_cut-hair.png": stretched(26, 40, hair(True)),
    "Img_cut-hair-2.png": stretched(30, 36, hair(False)),
    "tube-object.png": stretched(44, 32, cream),
    "fire.png": fire,
    "trimer_Paritcl.png": crumbs,
    "gliter.png": glitter(SKY, False),
    "gliter-2.png": glitter(GOLD, True),
    "fx_star.png": fx_star,
    "fx_soft.png": fx_soft,
    "pannel.png": panel_strip,
}

USES = ["character"]
