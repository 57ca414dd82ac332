"""The salon's cartoon man, in six layers that share one frame.

Every part is 560 x 880 and is placed centred at (419, 451) of the salon layers, which the game squeezes to
0.8 of their height. So the parts are drawn in a 560 x 704 "screen" space and stretched by 1.25 upwards:
on screen the man looks as drawn. A layer point (X, Y) is the design point (X - 139, (891 - Y) / 1.25).
The beards, caps, goggles, marks and hairs use the same design space (see beards.py and wear.py)."""

from style import INK, SKIN, SKIN_SHADE, WHITE, shade
from svg import Svg, circle, ellipse, g, path, smooth_closed

W, H = 560, 880
STRETCH = 1.25
FACE_X = 278
EYES = [(216, 233), (340, 233)]
EYE_RX, EYE_RY = 38, 33
HAIR = "#6b3a1c"


def to_design(x, y):
    """Layer point of the salon scenes -> character design point."""
    return x - 139, (891 - y) / STRETCH


HEAD = [(278, 56), (372, 80), (420, 158), (430, 240), (420, 318), (388, 378), (278, 414), (168, 378),
        (136, 318), (126, 240), (136, 158), (184, 80)]


def stretched(width, height):
    """A picture of width x height layer units whose content is drawn in design units."""
    s = Svg(width, height)
    return s


def frame(*elements):
    return g(list(elements), transform=f"scale(1,{STRETCH})")


def eye_holes():
    out = []
    for cx, cy in EYES:
        out.append(f"M{cx - EYE_RX},{cy} a{EYE_RX},{EYE_RY} 0 1 0 {2 * EYE_RX},0 a{EYE_RX},{EYE_RY} 0 1 0 "
                   f"{-2 * EYE_RX},0 Z")
    return " ".join(out)


def cape(s, bottom=704):
    """The caped shoulders down to the frame's foot; a larger bottom carries the body on straight down."""
    stripes = []
    k = (bottom - 470) / 234
    for i in range(-6, 7):
        x = FACE_X + i * 44
        foot = x + i * 26 * k
        stripes.append(path(f"M{x},470 L{foot - 14},{bottom} L{foot + 14},{bottom} L{x + 8},470 Z",
                            fill=WHITE, opacity=0.55))
    body = "M40,704 C44,560 150,478 278,470 C406,478 512,560 516,704 Z"
    if bottom > 704:
        # below the frame's foot the sides flare out a little, as the shoulders do
        flare = (bottom - 704) * 0.05
        body = f"M{40 - flare},{bottom} L40,704" + body[7:-1] + f"L{516 + flare},{bottom} Z"
    clip = s.clip(path(body))
    return [path(body, fill=s.linear([(0, "#59b7ff"), (1, "#2b74d9")], 0, 0, 0, 1), stroke=INK, stroke_width=7),
            g(stripes, clip_path=clip),
            path("M210,452 Q278,500 346,452 L352,480 Q278,528 204,480 Z", fill=WHITE, stroke=INK, stroke_width=6,
                 stroke_linejoin="round")]


def head(s, holes=True):
    skin = s.radial([(0, shade(SKIN, 0.35)), (0.65, SKIN), (1, SKIN_SHADE)], cx=0.45, cy=0.4, r=0.65)
    d = smooth_closed(HEAD)
    if holes:
        d += " " + eye_holes()
    out = [path("M236,380 L236,470 Q278,488 320,470 L320,380 Z", fill=SKIN_SHADE, stroke=INK, stroke_width=6)]
    for x in (124, 432):
        out.append(ellipse(x, 262, 24, 36, fill=SKIN, stroke=INK, stroke_width=6))
        out.append(ellipse(x, 262, 10, 18, fill=SKIN_SHADE))
    out.append(path(d, fill=skin, stroke=INK, stroke_width=7, fill_rule="evenodd"))
    out += [ellipse(186, 312, 26, 14, fill="#ff8f8f", opacity=0.35),
            ellipse(370, 312, 26, 14, fill="#ff8f8f", opacity=0.35),
            ellipse(278, 284, 24, 19, fill=s.radial([(0, shade(SKIN, 0.3)), (1, SKIN_SHADE)], cx=0.4, cy=0.35),
                    stroke=INK, stroke_width=5),
            ellipse(270, 278, 7, 5, fill=WHITE, opacity=0.6)]
    # a broad smile with teeth
    out += [path("M236,344 Q278,394 320,344 Q278,360 236,344 Z", fill="#b8323a", stroke=INK, stroke_width=5,
                 stroke_linejoin="round"),
            path("M244,348 Q278,358 312,348 L310,356 Q278,364 246,356 Z", fill=WHITE),
            ellipse(278, 361, 13, 5, fill="#ff7a85")]
    return out


def hair(s):
    d = ("M128,196 C110,110 170,40 250,34 C300,20 360,34 392,62 C430,92 440,150 428,196 "
         "C410,150 392,128 360,122 C330,150 290,138 262,118 C236,140 200,146 172,128 C150,146 138,170 128,196 Z")
    return [path(d, fill=s.linear([(0, shade(HAIR, 0.25)), (1, shade(HAIR, -0.2))], 0, 0, 0, 1), stroke=INK,
                 stroke_width=7, stroke_linejoin="round"),
            path("M210,70 C250,52 300,52 340,66", fill="none", stroke=shade(HAIR, 0.45), stroke_width=8,
                 stroke_linecap="round", opacity=0.8)]


def sclera(s):
    return [ellipse(cx, cy, EYE_RX + 2, EYE_RY + 2, fill=s.radial([(0, WHITE), (1, "#dfe6f0")], cx=0.5, cy=0.4))
            for cx, cy in EYES]


def irises(s, look=(4, 2)):
    out = []
    for cx, cy in EYES:
        x, y = cx + look[0], cy + look[1]
        out += [circle(x, y, 20, fill=s.radial([(0, "#7ad0ff"), (1, "#2b74d9")], cx=0.4, cy=0.4), stroke=INK,
                       stroke_width=3),
                circle(x, y, 10, fill="#1b1020"),
                circle(x - 7, y - 8, 6, fill=WHITE), circle(x + 7, y + 6, 3, fill=WHITE)]
    return out


def brows():
    out = []
    for cx, cy in EYES:
        k = -1 if cx < FACE_X else 1
        d = (f"M{cx - 42},{cy - 48 + (8 if k < 0 else -2)} Q{cx},{cy - 78} {cx + 42},{cy - 48 + (8 if k > 0 else -2)} "
             f"Q{cx},{cy - 62} {cx - 42},{cy - 48 + (8 if k < 0 else -2)} Z")
        out.append(path(d, fill=HAIR, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    return out


def lashes():
    out = []
    for cx, cy in EYES:
        k = -1 if cx < FACE_X else 1
        out.append(path(f"M{cx - EYE_RX - 2},{cy} A{EYE_RX + 2},{EYE_RY + 2} 0 0 1 {cx + EYE_RX + 2},{cy}",
                        fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))
        ex, ey = cx + k * (EYE_RX - 2), cy - 18
        out.append(path(f"M{ex},{ey} l{k * 14},{-10}", stroke=INK, stroke_width=6, stroke_linecap="round"))
    return out


def lids(s):
    """Closed eyes: skin lids over the openings with a sleepy lash line."""
    out = []
    for cx, cy in EYES:
        out.append(ellipse(cx, cy, EYE_RX + 4, EYE_RY + 4, fill=s.linear([(0, shade(SKIN, 0.2)), (1, SKIN_SHADE)],
                                                                          0, 0, 0, 1)))
        out.append(path(f"M{cx - EYE_RX},{cy + 2} Q{cx},{cy + 26} {cx + EYE_RX},{cy + 2}", fill="none", stroke=INK,
                        stroke_width=7, stroke_linecap="round"))
    return out


def part(builder):
    def make():
        s = Svg(W, H)
        s.add(frame(*builder(s)))
        return s
    return make


RECIPES = {
    "Ch_white-part.png": part(sclera),
    "Ch_eyeball.png": part(irises),
    "Ch_body.png": part(lambda s: cape(s) + head(s) + hair(s)),
    "Ch_eyebrow.png": part(lambda s: brows()),
    "Ch_eyelash.png": part(lambda s: lashes()),
    "Ch_eyeblink.png": part(lids),
}
