"""Dress-up: seven caps and seven goggles (worn and as thumbnails), the category buttons, the sub-panel
and the paint brush.

Caps are 340 x 200, centred at (422, 780); goggles 360 x 120, centred at (417, 600). Both are drawn in the
character's design space (character.py) moved into their frames, so they sit on the head and the eyes."""

from character import EYES, STRETCH
from style import (BLUE, GOLD, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, body_gradient, circle_button,
                   drop_shadow, icon_moustache, pill, shade, sparkle, star)
from svg import Svg, circle, ellipse, g, path, polar, polygon, rect, star_points

CAP_W, CAP_H = 340, 200
CAP_SHIFT = (-113, -8.8)  # character design space -> cap frame
GOG_W, GOG_H = 360, 120
GOG_SHIFT = (-98, -184.8)
CX = 278 + CAP_SHIFT[0]  # the face's centre line in the cap frame
EYE_L = (EYES[0][0] + GOG_SHIFT[0], EYES[0][1] + GOG_SHIFT[1])
EYE_R = (EYES[1][0] + GOG_SHIFT[0], EYES[1][1] + GOG_SHIFT[1])


def _f(s, colour):
    return dict(fill=body_gradient(s, colour, 0.4, -0.25), stroke=INK, stroke_width=6, stroke_linejoin="round")


def cap_elements(s, k):
    """Cap k in the cap frame's design space (340 x 160)."""
    if k == 1:   # baseball cap
        return [path(f"M{CX - 20},118 Q{CX + 120},104 {CX + 168},132 Q{CX + 100},150 {CX - 10},140 Z", **_f(s, shade(RED, -0.15))),
                path(f"M{CX - 140},128 C{CX - 150},40 {CX - 70},10 {CX},10 C{CX + 70},10 {CX + 150},40 {CX + 140},128 "
                     f"Q{CX},112 {CX - 140},128 Z", **_f(s, RED)),
                circle(CX, 14, 10, **_f(s, RED)),
                path(f"M{CX},16 L{CX},118", stroke=shade(RED, -0.35), stroke_width=4),
                ellipse(CX - 50, 50, 40, 16, fill=WHITE, opacity=0.3)]
    if k == 2:   # beanie
        return [path(f"M{CX - 138},122 C{CX - 150},30 {CX - 60},14 {CX},14 C{CX + 60},14 {CX + 150},30 {CX + 138},122 Z",
                     **_f(s, BLUE)),
                rect(CX - 150, 96, 300, 44, 20, **_f(s, shade(BLUE, 0.2))),
                *[path(f"M{CX - 130 + i * 26},102 L{CX - 130 + i * 26},134", stroke=shade(BLUE, -0.2), stroke_width=4)
                  for i in range(11)],
                circle(CX, 14, 20, **_f(s, WHITE))]
    if k == 3:   # cowboy hat
        return [path(f"M{CX - 168},112 Q{CX - 160},150 {CX},140 Q{CX + 160},150 {CX + 168},112 Q{CX + 120},128 {CX},124 "
                     f"Q{CX - 120},128 {CX - 168},112 Z", **_f(s, "#a8682e")),
                path(f"M{CX - 96},124 C{CX - 110},40 {CX - 70},8 {CX - 30},22 Q{CX},36 {CX + 30},22 "
                     f"C{CX + 70},8 {CX + 110},40 {CX + 96},124 Z", **_f(s, "#b87536")),
                path(f"M{CX - 100},102 Q{CX},114 {CX + 100},102 L{CX + 98},118 Q{CX},130 {CX - 98},118 Z",
                     fill="#5a3216", stroke=INK, stroke_width=4),
                star(CX, 108, 10, fill=GOLD, ow=2.5)]
    if k == 4:   # top hat
        return [ellipse(CX, 128, 150, 20, **_f(s, "#3a3644")),
                path(f"M{CX - 92},126 L{CX - 84},4 Q{CX},-4 {CX + 84},4 L{CX + 92},126 Q{CX},140 {CX - 92},126 Z",
                     **_f(s, "#3a3644")),
                path(f"M{CX - 90},96 Q{CX},108 {CX + 90},96 L{CX + 91},116 Q{CX},128 {CX - 91},116 Z", fill=RED,
                     stroke=INK, stroke_width=4),
                rect(CX - 60, 12, 24, 70, 10, fill=WHITE, opacity=0.18)]
    if k == 5:   # crown
        pts = [(CX - 130, 130), (CX - 140, 30), (CX - 80, 80), (CX - 40, 8), (CX, 70), (CX + 40, 8), (CX + 80, 80),
               (CX + 140, 30), (CX + 130, 130)]
        return [polygon(pts, **_f(s, GOLD)),
                rect(CX - 134, 104, 268, 32, 10, **_f(s, shade(GOLD, -0.1))),
                *[circle(CX + dx, 120, 9, fill=c, stroke=INK, stroke_width=3)
                  for dx, c in ((-80, RED), (0, SKY), (80, TEAL))],
                *[circle(x, y - 6, 9, fill=WHITE, stroke=INK, stroke_width=3) for x, y in pts[1:-1:2]]]
    if k == 6:   # captain's cap
        return [path(f"M{CX - 40},120 Q{CX + 60},116 {CX + 120},134 Q{CX + 40},152 {CX - 30},140 Z",
                     **_f(s, "#2b2f4a")),
                path(f"M{CX - 150},70 Q{CX},0 {CX + 150},70 Q{CX + 130},90 {CX + 120},100 L{CX - 120},100 "
                     f"Q{CX - 130},90 {CX - 150},70 Z", **_f(s, WHITE)),
                rect(CX - 124, 96, 248, 32, 12, **_f(s, "#2b2f4a")),
                circle(CX, 84, 16, **_f(s, GOLD)), star(CX, 84, 9, fill=WHITE, ow=2)]
    if k == 7:   # party hat
        return [polygon([(CX, 0), (CX + 92, 128), (CX - 92, 128)], **_f(s, PINK)),
                *[circle(CX + dx, y, 9, fill=c, stroke=INK, stroke_width=2.5)
                  for dx, y, c in ((-30, 96, GOLD), (22, 70, SKY), (-8, 40, WHITE), (44, 108, TEAL))],
                path(f"M{CX - 96},128 Q{CX},146 {CX + 96},128", fill="none", stroke=GOLD, stroke_width=14,
                     stroke_linecap="round"),
                circle(CX, 4, 14, **_f(s, GOLD))]
    raise KeyError(k)


def _lens(s, cx, cy, shape, rim, tint, ow=7, r=34):
    if shape == "round":
        return [ellipse(cx, cy, r, r * 0.92, fill=tint, stroke=rim, stroke_width=ow),
                ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.28, r * 0.16, fill=WHITE, opacity=0.6)]
    if shape == "square":
        return [rect(cx - r, cy - r * 0.8, 2 * r, 1.6 * r, 14, fill=tint, stroke=rim, stroke_width=ow),
                rect(cx - r * 0.75, cy - r * 0.6, r * 0.5, r * 0.25, 5, fill=WHITE, opacity=0.6)]
    if shape == "aviator":
        d = (f"M{cx - r},{cy - r * 0.6} Q{cx},{cy - r * 0.9} {cx + r},{cy - r * 0.6} Q{cx + r * 1.05},{cy + r * 0.5} "
             f"{cx + r * 0.2},{cy + r * 0.85} Q{cx - r * 0.7},{cy + r * 1.0} {cx - r},{cy - r * 0.6} Z")
        return [path(d, fill=tint, stroke=rim, stroke_width=ow * 0.8),
                ellipse(cx - r * 0.4, cy - r * 0.3, r * 0.3, r * 0.14, fill=WHITE, opacity=0.55)]
    if shape == "heart":
        d = (f"M{cx},{cy + r * 0.9} C{cx - r * 1.5},{cy} {cx - r * 0.9},{cy - r * 1.1} {cx},{cy - r * 0.45} "
             f"C{cx + r * 0.9},{cy - r * 1.1} {cx + r * 1.5},{cy} {cx},{cy + r * 0.9} Z")
        return [path(d, fill=tint, stroke=rim, stroke_width=ow, stroke_linejoin="round"),
                ellipse(cx - r * 0.45, cy - r * 0.35, r * 0.22, r * 0.13, fill=WHITE, opacity=0.6)]
    if shape == "star":
        return [polygon(star_points(cx, cy + 2, r * 1.15, r * 0.6, 5), fill=tint, stroke=rim, stroke_width=ow,
                        stroke_linejoin="round"),
                circle(cx - r * 0.25, cy - r * 0.2, r * 0.14, fill=WHITE, opacity=0.6)]
    raise KeyError(shape)


def goggles_elements(s, k):
    (lx, ly), (rx, ry) = EYE_L, EYE_R
    mid = (lx + rx) / 2
    bridge = lambda colour, y=ly - 4: path(f"M{lx + 30},{y} Q{mid},{y - 16} {rx - 30},{y}", fill="none",
                                          stroke=colour, stroke_width=7, stroke_linecap="round")
    arms = lambda colour: [path(f"M{lx - 36},{ly - 8} L{lx - 64},{ly - 14}", stroke=colour, stroke_width=7,
                                stroke_linecap="round"),
                           path(f"M{rx + 36},{ry - 8} L{rx + 64},{ry - 14}", stroke=colour, stroke_width=7,
                                stroke_linecap="round")]
    if k == 1:
        return arms(INK) + [bridge(INK)] + _lens(s, lx, ly, "round", INK, ("#c9ecff", 0.45)) + \
            _lens(s, rx, ry, "round", INK, ("#c9ecff", 0.45))
    if k == 2:
        tint = s.linear([(0, ("#2b2f4a", 0.92)), (1, ("#7a4cc2", 0.85))], 0, 0, 0, 1)
        return arms(GOLD) + [bridge(GOLD, ly - 10)] + _lens(s, lx, ly, "aviator", shade(GOLD, -0.3), tint) + \
            _lens(s, rx, ry, "aviator", shade(GOLD, -0.3), tint)
    if k == 3:
        band = path(f"M{lx - 80},{ly - 6} L{rx + 80},{ry - 6}", stroke="#3a3644", stroke_width=20,
                    stroke_linecap="round")
        d = (f"M{lx - 46},{ly - 22} Q{mid},{ly - 44} {rx + 46},{ry - 22} Q{rx + 60},{ry + 26} {rx + 10},{ry + 34} "
             f"Q{mid},{ry + 8} {lx - 10},{ly + 34} Q{lx - 60},{ly + 26} {lx - 46},{ly - 22} Z")
        lens = s.linear([(0, ("#ffd23a", 0.9)), (0.5, ("#ff7a3d", 0.88)), (1, ("#b04cff", 0.88))], 0, 0, 1, 1)
        return [band, path(d, fill=lens, stroke=INK, stroke_width=7, stroke_linejoin="round"),
                path(f"M{lx - 24},{ly - 14} Q{mid - 40},{ly - 30} {mid},{ly - 28}", fill="none", stroke=WHITE,
                     stroke_width=6, stroke_linecap="round", opacity=0.7)]
    if k == 4:
        return arms(PINK) + [bridge(PINK)] + _lens(s, lx, ly, "heart", shade(PINK, -0.4), (PINK, 0.75)) + \
            _lens(s, rx, ry, "heart", shade(PINK, -0.4), (PINK, 0.75))
    if k == 5:
        return arms(GOLD) + [bridge(GOLD)] + _lens(s, lx, ly, "star", shade(GOLD, -0.45), (GOLD, 0.8)) + \
            _lens(s, rx, ry, "star", shade(GOLD, -0.45), (GOLD, 0.8))
    if k == 6:
        return arms(WHITE) + [rect(lx - 44, ly - 30, rx - lx + 88, 62, 12, fill=WHITE, stroke=INK, stroke_width=6)] + \
            _lens(s, lx, ly, "square", INK, ("#ff3b4a", 0.8), ow=4, r=30) + \
            _lens(s, rx, ry, "square", INK, ("#22d3ff", 0.8), ow=4, r=30)
    if k == 7:
        return arms(INK) + [bridge(INK)] + _lens(s, lx, ly, "square", INK, ("#e8f6ff", 0.4), ow=11) + \
            _lens(s, rx, ry, "square", INK, ("#e8f6ff", 0.4), ow=11) + \
            [rect(mid - 14, ly - 14, 28, 20, 4, fill=WHITE, stroke=INK, stroke_width=3)]
    raise KeyError(k)


def worn(width, height, builder, k):
    def make():
        s = Svg(width, height)
        s.add(g(builder(s, k), transform=f"scale(1,{STRETCH})"))
        return s
    return make


def thumb(builder, k, fit, colour):
    """A round frame with the item in it."""
    def make():
        s = Svg(160, 160)
        cx, cy = 80, 64
        items = g(builder(s, k), transform=fit)
        body = [drop_shadow(s, ellipse(cx, cy, 72, 58, fill=INK), dy=5),
                ellipse(cx, cy, 72, 58, fill=s.radial([(0, shade(colour, 0.75)), (1, shade(colour, 0.25))]),
                        stroke=INK, stroke_width=5),
                items,
                ellipse(cx, cy - 34, 40, 10, fill=WHITE, opacity=0.35)]
        s.add(g(body, transform=f"scale(1,{STRETCH})"))
        return s
    return make


def category_button(colour, icon):
    def make():
        s = Svg(140, 140)
        s.add(circle_button(s, 70, 68, 62, colour, icon))
        return s
    return make


def cap_icon(cx, cy, sz):
    return [g(cap_elements(_FLAT, 1), transform=f"translate({cx - 58},{cy - 40}) scale(0.34)")]


class _Flat:
    """Stands in for a picture where small icons need flat fills instead of gradients."""

    def radial(self, stops, **kw):
        return stops[len(stops) // 2][1] if not isinstance(stops[1][1], tuple) else stops[1][1][0]

    def linear(self, stops, *a, **kw):
        c = stops[len(stops) // 2][1]
        return c[0] if isinstance(c, tuple) else c


_FLAT = _Flat()


def goggles_icon(cx, cy, sz):
    return [g(goggles_elements(_FLAT, 2), transform=f"translate({cx - 62},{cy - 17}) scale(0.34)")]


def palette_icon(cx, cy, sz):
    d = (f"M{cx},{cy - 34} C{cx + 40},{cy - 34} {cx + 42},{cy + 14} {cx + 22},{cy + 20} C{cx + 6},{cy + 24} "
         f"{cx + 14},{cy + 36} {cx},{cy + 36} C{cx - 40},{cy + 36} {cx - 44},{cy - 34} {cx},{cy - 34} Z")
    out = [path(d, fill="#ffe3b0", stroke=INK, stroke_width=5, stroke_linejoin="round")]
    for (dx, dy), c in zip(((-18, -14), (4, -20), (22, -6), (-20, 10)), (RED, GOLD, SKY, PURPLE)):
        out.append(circle(cx + dx, cy + dy, 8, fill=c, stroke=INK, stroke_width=3))
    return out


def sub_panel():
    s = Svg(600, 800)
    s.add(pill(s, 10, 10, 580, 772, PURPLE, ow=9, radius=60))
    s.add(rect(36, 40, 528, 712, 42, fill=s.linear([(0, "#fff8e8"), (1, "#ffe2b8")], 0, 0, 0, 1), stroke=INK,
               stroke_width=6))
    for x, y in ((60, 62), (540, 62), (60, 730), (540, 730)):
        s.add(sparkle(x, y, 18, fill=GOLD))
    return s


def brush():
    """The paint brush; its bristle tip is 20 units left of and 80 above its centre, where the paint goes."""
    s = Svg(120, 200)
    handle = "M62,86 L96,186 Q100,196 90,196 Q82,196 80,188 L50,92 Z"
    s.add(drop_shadow(s, path(handle, fill=INK), dy=4))
    s.add(path(handle, fill=s.linear([(0, "#ff8a4c"), (1, "#d9482a")], 0, 0, 1, 0), stroke=INK, stroke_width=5,
               stroke_linejoin="round"))
    s.add(path("M44,72 L66,66 L72,92 L50,98 Z", fill="#cfd6e6", stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(path("M40,20 C30,36 36,60 44,72 L66,66 C64,50 56,30 40,20 Z", fill=s.linear([(0, PINK), (1, "#7a4a2a")],
                                                                                          0, 0, 0, 1),
               stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(circle(40, 20, 5, fill=PINK))
    return s


RECIPES = {
    "Sub_pannel.png": sub_panel,
    "brush.png": brush,
    "Img_thmub_Penael_1.png": category_button(ORANGE, lambda cx, cy, sz: icon_moustache(cx, cy, sz * 0.9, "#6b3a1c")),
    "Img_thmub_Penael_2.png": category_button(SKY, cap_icon),
    "Img_thmub_Penael_3.png": category_button(PINK, palette_icon),
    "Img_thmub_Penael_4.png": category_button(TEAL, goggles_icon),
}
_THUMB_COLOURS = [PINK, SKY, GOLD, TEAL, ORANGE, PURPLE, BLUE]
for _k in range(1, 8):
    RECIPES[f"Img_cap_used_{_k}.png"] = worn(CAP_W, CAP_H, cap_elements, _k)
    RECIPES[f"Img_goggles_used_{_k}.png"] = worn(GOG_W, GOG_H, goggles_elements, _k)
    RECIPES[f"Img_Cap_thumb_{_k}.png"] = thumb(cap_elements, _k, "translate(18,22) scale(0.37)",
                                               _THUMB_COLOURS[_k - 1])
    RECIPES[f"Img_Goggles_thumb_{_k}.png"] = thumb(goggles_elements, _k, "translate(-19,38) scale(0.55)",
                                                   _THUMB_COLOURS[_k - 1])

USES = ["character"]
