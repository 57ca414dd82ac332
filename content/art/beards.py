"""Beards: the four grooming stages, the seven dress-up styles, their 49 colours and thumbnails.

All beards share one 420 x 440 frame, centred at (414, 449) in the grooming scene and at (417, 449) in the
dress-up scene. They are drawn in the character's design space (character.py), moved into the frame; the
dress-up ones 3 units further left so that they sit on the same face. A coloured beard is its plain beard
with other paint: the same shapes, so the same outline, pixel for pixel."""

import random

from character import FACE_X, STRETCH, head
from style import INK, WHITE, shade
from svg import Svg, circle, ellipse, g, path, scallop, smooth_closed, smooth_open

W, H = 420, 440
GROOMING_SHIFT = (-65, -177.6)
DRESSUP_SHIFT = (-68, -177.6)

PLAIN = "#5e3519"
COLOURS = ["#34323d", "#8b4a22", "#e8742a", "#f2c14e", "#d6dbe6", "#3f7fff", "#ff5fa8"]

# The cheek line: from the right sideburn, under the nose, to the left sideburn.
TOP = [(432, 190), (422, 226), (400, 258), (372, 294), (312, 306), (278, 302), (244, 306), (184, 294), (156, 258),
       (134, 226), (124, 190)]
MOUTH = (278, 354, 46, 24)


def _outline(bottom, bulge):
    """Closed beard outline: bumpy outer edge from the left sideburn round the chin, then the smooth cheek line."""
    outer = [TOP[-1]] + bottom + [TOP[0]]
    d = [f"M{outer[0][0]},{outer[0][1]}"]
    for (x0, y0), (x1, y1) in zip(outer, outer[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = x1 - x0, y1 - y0
        d.append(f"Q{mx + dy * bulge:.1f},{my - dx * bulge:.1f} {x1},{y1}")
    top = smooth_open(TOP)
    return " ".join(d) + " " + top.replace("M", "L", 1) + " Z"


def _hole(x, y, rx, ry):
    return f"M{x - rx},{y} a{rx},{ry} 0 1 0 {2 * rx},0 a{rx},{ry} 0 1 0 {-2 * rx},0 Z"


MOUSTACHE = ("M212,334 C226,312 250,304 278,314 C306,304 330,312 344,334 C334,348 314,348 300,340 "
             "C292,336 284,334 278,336 C272,334 264,336 256,340 C242,348 222,348 212,334 Z")


def shapes(style):
    """Path data (nonzero fill; pieces never overlap) of a beard, in the character's design space."""
    if style == "full":
        bottom = [(110, 262), (106, 334), (124, 404), (160, 462), (212, 506), (278, 526), (344, 506),
                  (396, 462), (432, 404), (450, 334), (446, 262)]
        return [_outline(bottom, 0.22) + " " + _hole(*MOUTH)]
    if style == "half":
        bottom = [(112, 262), (110, 334), (130, 394), (176, 436), (278, 456), (380, 436), (426, 394),
                  (446, 334), (444, 262)]
        return [_outline(bottom, 0.2) + " " + _hole(*MOUTH)]
    if style == "trim":
        bottom = [(120, 262), (122, 334), (142, 390), (196, 424), (278, 440), (360, 424), (414, 390),
                  (434, 334), (436, 262)]
        return [_outline(bottom, 0.08) + " " + _hole(*MOUTH)]
    if style == "goatee":
        goatee = smooth_closed([(246, 380), (278, 374), (310, 380), (318, 420), (278, 466), (238, 420)])
        return [MOUSTACHE, goatee]
    if style == "strap":
        outer = [(120, 196), (120, 256), (128, 322), (162, 388), (278, 430), (394, 388), (428, 322), (436, 256),
                 (436, 196)]
        inner = [(410, 200), (406, 256), (398, 314), (368, 364), (278, 396), (188, 364), (158, 314), (150, 256),
                 (146, 200)]
        return [smooth_open(outer) + " " + smooth_open(inner).replace("M", "L", 1) + " Z"]
    if style == "handlebar":
        bar = ("M278,312 C300,300 330,300 352,312 C372,322 390,310 398,290 C410,300 406,326 386,336 "
               "C362,348 330,344 302,338 C292,336 284,334 278,336 C272,334 264,336 254,338 C226,344 194,348 170,336 "
               "C150,326 146,300 158,290 C166,310 184,322 204,312 C226,300 256,300 278,312 Z")
        patch = "M264,380 C272,376 284,376 292,380 L278,408 Z"
        return [bar, patch]
    if style == "wizard":
        bottom = [(110, 262), (108, 334), (128, 400), (168, 448), (222, 486), (278, 528), (334, 486),
                  (388, 448), (428, 400), (448, 334), (446, 262)]
        return [_outline(bottom, 0.12) + " " + _hole(*MOUTH)]
    if style == "boxed":
        bottom = [(112, 262), (112, 330), (116, 400), (140, 462), (210, 476), (278, 478), (346, 476), (416, 462),
                  (440, 400), (444, 330), (444, 262)]
        return [_outline(bottom, 0.1) + " " + _hole(*MOUTH)]
    if style == "chops":
        left = ("M124,190 C118,250 116,310 132,356 C150,372 180,366 206,346 C200,330 196,316 188,300 "
                "C160,284 146,250 146,196 Z")
        right = ("M432,190 C438,250 440,310 424,356 C406,372 376,366 350,346 C356,330 360,316 368,300 "
                 "C396,284 410,250 410,196 Z")
        return [left, right, MOUSTACHE]
    raise KeyError(style)


DRESSUP_STYLES = ["full", "goatee", "strap", "handlebar", "wizard", "boxed", "chops"]


def _strands(style, colour, clip):
    rng = random.Random(sum(map(ord, style)))
    out = []
    for _ in range(46):
        x, y = rng.uniform(110, 450), rng.uniform(196, 530)
        k = rng.choice((-1, 1))
        out.append(path(f"M{x:.1f},{y:.1f} q{k * 8},{10} {k * 2},{22}", fill="none",
                        stroke=shade(colour, -0.35), stroke_width=4, stroke_linecap="round"))
        x, y = rng.uniform(110, 450), rng.uniform(196, 530)
        out.append(path(f"M{x:.1f},{y:.1f} q{-k * 6},{8} {-k * 1},{16}", fill="none",
                        stroke=shade(colour, 0.4), stroke_width=3, stroke_linecap="round", opacity=0.7))
    return g(out, clip_path=clip)


def beard_elements(s, style, colour):
    fill = s.linear([(0, shade(colour, 0.28)), (0.5, colour), (1, shade(colour, -0.22))], 0, 0, 0, 1)
    out = []
    pieces = shapes(style)
    clip = s.clip(*[path(d) for d in pieces])
    for d in pieces:
        out.append(path(d, fill=fill, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    out.append(_strands(style, colour, clip))
    return out


def stubble(s):
    """The light beard: a shadow of short hairs over the jaw."""
    face = [(124, 190), (128, 246), (138, 318), (170, 378), (278, 414), (386, 378), (418, 318), (428, 246),
            (432, 190)]
    d = smooth_open(face) + " L" + " L".join(f"{x},{y}" for x, y in TOP) + " Z " + _hole(*MOUTH)
    clip = s.clip(path(d, fill_rule="evenodd", clip_rule="evenodd"))
    rng = random.Random(7)
    dots = [circle(rng.uniform(120, 440), rng.uniform(186, 420), rng.uniform(1.4, 2.6), fill="#3a2414")
            for _ in range(900)]
    return [path(d, fill="#5e3519", opacity=0.22, fill_rule="evenodd"), g(dots, clip_path=clip, opacity=0.75)]


def beard_picture(builder, shift):
    def make():
        s = Svg(W, H)
        s.add(g([g(builder(s), transform=f"translate({shift[0]},{shift[1]})")], transform=f"scale(1,{STRETCH})"))
        return s
    return make


def thumbnail(style, colour=PLAIN):
    """A round frame with the man's face and the beard, for the dress-up sub-panel."""
    def make():
        s = Svg(160, 160)
        inner = []
        # the face, scaled into the frame (design space of the frame: 160 x 128)
        face = g(head(s, holes=False), transform=f"translate(80,64) scale(0.3) translate({-FACE_X},-300)")
        beard = g(beard_elements(s, style, colour), transform=f"translate(80,64) scale(0.3) translate({-FACE_X},-300)")
        clip = s.clip(ellipse(80, 64, 66, 52))
        inner.append(ellipse(80, 64, 72, 58, fill=s.radial([(0, "#fffbe8"), (1, "#ffd5a1")]), stroke=INK,
                             stroke_width=5))
        inner.append(g([face, beard], clip_path=clip))
        inner.append(ellipse(80, 64, 68, 54, fill="none", stroke=WHITE, stroke_width=3, opacity=0.7))
        s.add(g(inner, transform=f"scale(1,{STRETCH})"))
        return s
    return make


RECIPES = {
    "full-beard.png": beard_picture(lambda s: beard_elements(s, "full", PLAIN), GROOMING_SHIFT),
    "Img_half-beard.png": beard_picture(lambda s: beard_elements(s, "half", PLAIN), GROOMING_SHIFT),
    "Img_trim.png": beard_picture(lambda s: beard_elements(s, "trim", shade(PLAIN, 0.12)), GROOMING_SHIFT),
    "Img_light-beard.png": beard_picture(stubble, GROOMING_SHIFT),
}
for _k, _style in enumerate(DRESSUP_STYLES, start=1):
    RECIPES[f"Img_beard_used_{_k}.png"] = beard_picture(lambda s, st=_style: beard_elements(s, st, PLAIN),
                                                        DRESSUP_SHIFT)
    RECIPES[f"Img_Beard_thumb_{_k}.png"] = thumbnail(_style)
    for _c, _colour in enumerate(COLOURS, start=1):
        RECIPES[f"Img_color_beard_{_k}_{_c}.png"] = beard_picture(
            lambda s, st=_style, col=_colour: beard_elements(s, st, col), DRESSUP_SHIFT)

USES = ["character"]
