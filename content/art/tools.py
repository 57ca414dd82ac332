"""The nine grooming tools, as they wait in the panel and as they are held.

The held pictures are centred on the finger; the game works with a small hot spot near the working end
(the spray's nozzle at the top centre, the scissors' blades at the left, the trimmers', razor's and
tweezers' heads at the top left, the tube's nozzle at the top right, the after-shave's spout at the top),
so each tool is drawn with its working end there."""

from style import BLUE, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, body_gradient, drop_shadow, shade
from svg import Svg, circle, ellipse, g, path, rect

OW = 5


def _f(s, colour, light=0.45, dark=-0.25):
    return dict(fill=body_gradient(s, colour, light, dark), stroke=INK, stroke_width=OW, stroke_linejoin="round")


def spray(width, height, colour=GREEN):
    """A pump bottle; the nozzle opens at the top centre."""
    def make():
        s = Svg(width, height)
        cx = width / 2
        body = rect(cx - 36, 62, 72, height - 70, 22, **_f(s, colour))
        s.add(drop_shadow(s, rect(cx - 36, 62, 72, height - 70, 22, fill=INK), dy=4))
        s.add(body)
        s.add(rect(cx - 26, 92, 52, 44, 10, fill=WHITE, stroke=INK, stroke_width=3.5))
        s.add(path(f"M{cx - 14},114 q14,-18 28,0 q-14,18 -28,0 Z", fill=colour, stroke=INK, stroke_width=2.5))
        s.add(rect(cx - 16, 36, 32, 30, 6, **_f(s, "#d0d6e4")))
        s.add(rect(cx - 22, 18, 44, 22, 8, **_f(s, "#f5f7fb")))
        s.add(rect(cx - 6, 4, 12, 18, 4, **_f(s, "#8b93a8")))
        s.add(rect(cx - 26, 70, 12, height - 92, 6, fill=WHITE, opacity=0.35))
        return s
    return make


def scissors(open_):
    """Blades to the left, finger rings to the right; open and closed share one frame."""
    def make():
        s = Svg(180, 130)
        px, py = 98, 62
        a = 17 if open_ else 4
        parts = []
        for k in (-1, 1):
            blade = (f"M{px},{py} L{px - 86},{py + k * 2} Q{px - 92},{py + k * 8} {px - 84},{py + k * 12} "
                     f"L{px + 6},{py + k * 14} Z")
            ring = f"M{px + 4},{py + k * 6} Q{px + 30},{py + k * 26} {px + 40},{py + k * 30}"
            parts.append(g([path(blade, fill=s.linear([(0, WHITE), (1, "#aab3c7")], 0, 0, 0, 1), stroke=INK,
                                 stroke_width=OW, stroke_linejoin="round"),
                            path(ring, fill="none", stroke=INK, stroke_width=14, stroke_linecap="round"),
                            path(ring, fill="none", stroke=RED, stroke_width=6, stroke_linecap="round"),
                            ellipse(px + 52, py + k * 36, 22, 16, fill="none", stroke=INK, stroke_width=15),
                            ellipse(px + 52, py + k * 36, 22, 16, fill="none", stroke=RED, stroke_width=7)],
                           transform=f"rotate({-k * a},{px},{py})"))
        s.add(parts)
        s.add(circle(px, py, 8, fill=GOLD, stroke=INK, stroke_width=3.5))
        return s
    return make


def _diagonal(s, width, height, parts, angle=-40):
    """Tool drawn upright about the centre, then leaned so its head points to the top left."""
    s.add(g(parts, transform=f"rotate({angle},{width / 2},{height / 2})"))


def trimmer(colour, base=False, buzz=False):
    def make():
        w = h = 160
        s = Svg(w, h)
        cx, cy = w / 2, h / 2
        parts = [drop_shadow(s, rect(cx - 26, cy - 58, 52, 130, 24, fill=INK), dy=4),
                 rect(cx - 26, cy - 52, 52, 124, 24, **_f(s, colour)),
                 rect(cx - 32, cy - 78, 64, 30, 8, **_f(s, "#d9dee9")),
                 *[rect(cx - 28 + i * 8, cy - 90, 5, 14, 2, fill="#8b93a8", stroke=INK, stroke_width=1.5)
                   for i in range(8)],
                 circle(cx, cy + 4, 11, fill=WHITE, stroke=INK, stroke_width=3.5),
                 rect(cx - 18, cy - 42, 10, 90, 5, fill=WHITE, opacity=0.3)]
        if base:
            parts.append(rect(cx - 20, cy + 60, 40, 10, 5, fill=INK, opacity=0.8))
        _diagonal(s, w, h, parts)
        if buzz:
            for i, (x, y) in enumerate(((24, 52), (16, 74), (40, 22))):
                s.add(path(f"M{x},{y} l-10,-4", stroke=INK, stroke_width=4, stroke_linecap="round"))
        return s
    return make


def razor():
    def make():
        w = h = 160
        s = Svg(w, h)
        cx, cy = w / 2, h / 2
        parts = [drop_shadow(s, rect(cx - 12, cy - 30, 24, 110, 12, fill=INK), dy=4),
                 rect(cx - 12, cy - 34, 24, 110, 12, **_f(s, PURPLE)),
                 *[rect(cx - 12, cy + i * 14, 24, 5, 2, fill=shade(PURPLE, -0.3)) for i in range(1, 5)],
                 rect(cx - 48, cy - 70, 96, 40, 14, **_f(s, SKY)),
                 rect(cx - 44, cy - 74, 88, 10, 4, fill=WHITE, stroke=INK, stroke_width=3),
                 rect(cx - 30, cy - 58, 60, 14, 6, fill=WHITE, opacity=0.4)]
        _diagonal(s, w, h, parts)
        return s
    return make


def tweezers(open_):
    def make():
        w, h = 140, 160
        s = Svg(w, h)
        cx, cy = w / 2, h / 2
        spread = 14 if open_ else 3
        parts = []
        for k in (-1, 1):
            arm = (f"M{cx + k * 4},{cy + 66} L{cx + k * (spread + 10)},{cy - 20} L{cx + k * spread},{cy - 70} "
                   f"L{cx + k * (spread - 4)},{cy - 68} L{cx + k * (spread + 2)},{cy - 20} L{cx - k * 2},{cy + 66} Z")
            parts.append(path(arm, fill=s.linear([(0, "#ffffff"), (1, "#b9c2d6")], 0, 0, 1, 0), stroke=INK,
                              stroke_width=4, stroke_linejoin="round"))
        parts.append(rect(cx - 9, cy + 44, 18, 26, 6, **_f(s, PINK)))
        _diagonal(s, w, h, parts, -35)
        return s
    return make


def bandaid(width=80, height=30):
    def make():
        s = Svg(width, height)
        s.add(rect(3, 3, width - 6, height - 6, (height - 6) / 2, fill=s.linear([(0, "#ffd7b0"), (1, "#f0a877")],
                                                                                  0, 0, 0, 1),
                   stroke=INK, stroke_width=3.5))
        pad_w = width * 0.34
        s.add(rect(width / 2 - pad_w / 2, 6, pad_w, height - 12, 5, fill="#fff2e4", stroke=shade("#f0a877", -0.2),
                   stroke_width=2))
        for i in range(3):
            for j in range(2):
                s.add(circle(width / 2 - pad_w / 4 + i * pad_w / 4, height / 2 - 4 + j * 8, 1.6, fill="#e59a6a"))
        return s
    return make


def bandaid_box():
    s = Svg(120, 120)
    for angle in (35, -35):
        s.add(g([rect(14, 46, 92, 30, 15, fill=s.linear([(0, "#ffd7b0"), (1, "#f0a877")], 0, 0, 0, 1),
                      stroke=INK, stroke_width=4),
                 rect(44, 50, 32, 22, 5, fill="#fff2e4", stroke="#d98b5c", stroke_width=2)],
                transform=f"rotate({angle},60,61)"))
    s.add(circle(60, 61, 10, fill=RED, stroke=INK, stroke_width=3))
    s.add(path("M60,55 L60,67 M54,61 L66,61", stroke=WHITE, stroke_width=3.5, stroke_linecap="round"))
    return s


def tube(dab=False):
    """A cream tube; the nozzle is at the top right."""
    def make():
        w, h = 150, 120
        s = Svg(w, h)
        cx, cy = w / 2, h / 2
        parts = [drop_shadow(s, path(f"M{cx - 26},{cy + 50} L{cx + 26},{cy + 50} L{cx + 18},{cy - 36} L{cx - 18},{cy - 36} Z",
                                     fill=INK), dy=4),
                 path(f"M{cx - 30},{cy + 52} L{cx + 30},{cy + 52} L{cx + 20},{cy - 36} L{cx - 20},{cy - 36} Z",
                      **_f(s, TEAL)),
                 rect(cx - 32, cy + 46, 64, 10, 3, fill=shade(TEAL, -0.3), stroke=INK, stroke_width=3),
                 rect(cx - 12, cy - 52, 24, 18, 5, **_f(s, WHITE)),
                 rect(cx - 6, cy - 64, 12, 14, 4, **_f(s, "#d9dee9")),
                 rect(cx - 14, cy - 18, 28, 34, 6, fill=WHITE, opacity=0.8),
                 circle(cx, cy, 7, fill=PINK)]
        if dab:
            parts.append(path(f"M{cx - 8},{cy - 64} q8,-16 16,0 q-8,6 -16,0 Z", fill=WHITE, stroke=INK,
                              stroke_width=2.5))
        s.add(g(parts, transform=f"rotate(45,{cx},{cy}) translate(0,6)"))
        return s
    return make


def after_shave():
    """A round bottle; its spout is at the top, a little right of the centre."""
    s = Svg(120, 170)
    s.add(drop_shadow(s, path("M20,88 Q20,58 50,54 L70,54 Q100,58 100,88 L100,150 Q100,166 84,166 L36,166 "
                              "Q20,166 20,150 Z", fill=INK), dy=4))
    s.add(path("M18,88 Q18,56 50,52 L70,52 Q102,56 102,88 L102,150 Q102,166 86,166 L34,166 Q18,166 18,150 Z",
               fill=s.linear([(0, ("#7fe0ff", 0.95)), (1, ("#2b8fd9", 0.95))], 0, 0, 0, 1), stroke=INK,
               stroke_width=OW))
    s.add(rect(34, 92, 52, 44, 10, fill=WHITE, stroke=INK, stroke_width=3))
    s.add(path("M60,104 l4,9 l10,1 l-7,7 l2,10 l-9,-5 l-9,5 l2,-10 l-7,-7 l10,-1 Z", fill=GOLD, stroke=INK,
               stroke_width=2))
    s.add(rect(48, 26, 24, 28, 6, **_f(s, GOLD)))
    s.add(path("M60,26 L70,6 L78,8 L72,28 Z", fill="#d9dee9", stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    s.add(rect(26, 64, 10, 84, 5, fill=WHITE, opacity=0.35))
    return s


RECIPES = {
    "Img_Panle_spray.png": spray(120, 170),
    "Img_Spray_1.png": spray(110, 170),
    "IMG_SICIER_close.png": scissors(False),
    "IMG_SCICIER_OPEN.png": scissors(True),
    "Img_trimmer-2.png": trimmer(ORANGE),
    "Img_Panel_trimmer.png": trimmer(BLUE, base=True),
    "Img_used_trimmer.png": trimmer(BLUE, buzz=True),
    "Img_Penale_razor.png": razor(),
    "Img_razor.png": razor(),
    "Img_Penal_twezzer.png": tweezers(True),
    "Twezzer_fram_1.png": tweezers(True),
    "Twezzer_fram_2.png": tweezers(False),
    "Img_banda-id.png": bandaid_box,
    "Img_used_band-aid.png": bandaid(),
    "Img_penal_tube.png": tube(),
    "Img_used_tube.png": tube(dab=True),
    "Img_panel_after-shave.png": after_shave,
}
