"""Promotion overlays: the two posters of other games, the more-games button, its rays and its icon.

The posters are 680 x 940, about the screen's size on the squeezed title layer, with a clear corner for
the close button that the game puts at (607, 853) of the poster. Like the title art they are drawn in
design units and stretched by 1.25 upwards."""

from style import (BLUE, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE, body_gradient, drop_shadow,
                   label, pill, shade, sparkle, star, sunburst)
from svg import Svg, circle, ellipse, g, path, polygon, rect

STRETCH = 1.25
PW, PH = 680, 940


def _poster(name, top, bottom, art, tagline):
    def make():
        s = Svg(PW, PH)
        h = PH / STRETCH
        # the rays and the scene stay inside the board; the margin round it holds only its soft shadow
        inside = s.clip(rect(14, 14, PW - 28, h - 28, 40))
        body = [drop_shadow(s, rect(8, 8, PW - 16, h - 16, 44, fill=INK), dy=3, opacity=0.4, soft=2.5),
                rect(8, 8, PW - 16, h - 16, 44, fill=INK),
                rect(14, 14, PW - 28, h - 28, 40, fill=s.linear([(0, top), (1, bottom)], 0, 0, 0, 1)),
                g(sunburst(340, 330, 700, 22, WHITE, 0.1) + art(s), clip_path=inside),
                label(340, 150, name, 108, fill=s.linear([(0, "#fff6a8"), (1, GOLD)], 0, 0, 0, 1), sw=18),
                label(340, 202, tagline, 34, sw=6),
                *pill(s, 170, 610, 340, 96, GREEN, ow=8),
                label(340, 676, "PLAY NOW", 52, sw=9),
                g([circle(590, 300, 58, fill=RED, stroke=INK, stroke_width=6),
                   label(590, 312, "FREE", 34, sw=6)], transform="rotate(14,590,300)"),
                rect(14, 14, PW - 28, h - 28, 40, fill="none", stroke=WHITE, stroke_width=6, opacity=0.5)]
        s.add(g(body, transform=f"scale(1,{STRETCH})"))
        return s
    return make


def castle_art(s):
    out = [path("M40,600 Q200,520 340,560 Q480,520 640,600 L640,740 L40,740 Z", fill="#5cc63e", stroke=INK,
                stroke_width=6)]
    for x, w, hgt, c in ((170, 100, 220, "#c9a0ff"), (290, 120, 300, "#b083ff"), (420, 100, 240, "#c9a0ff")):
        out.append(rect(x, 560 - hgt, w, hgt, 8, fill=body_gradient(s, c), stroke=INK, stroke_width=6))
        out.append(polygon([(x - 12, 560 - hgt), (x + w / 2, 560 - hgt - 80), (x + w + 12, 560 - hgt)],
                           fill=RED, stroke=INK, stroke_width=6, stroke_linejoin="round"))
        out.append(rect(x + w / 2 - 16, 560 - hgt + 60, 32, 44, 16, fill="#3b2a8f", stroke=INK, stroke_width=4))
    out.append(rect(315, 470, 70, 90, 35, fill="#6b3a1c", stroke=INK, stroke_width=6))
    for x, y in ((110, 300), (590, 280), (560, 420)):
        out.append(star(x, y, 22, fill=GOLD, ow=4))
    return out


def sea_art(s):
    out = [path("M30,620 Q180,580 340,610 Q500,640 650,600 L650,740 L30,740 Z", fill="#f6d68b", stroke=INK,
                stroke_width=6)]
    for x, y, r in ((140, 420, 20), (170, 360, 12), (560, 330, 16), (520, 260, 10), (600, 460, 12)):
        out.append(circle(x, y, r, fill=WHITE, opacity=0.5, stroke=WHITE, stroke_width=3))
    fish = ("M230,420 Q300,320 420,400 L500,350 L492,470 L420,430 Q300,520 230,420 Z")
    out += [path(fish, fill=body_gradient(s, ORANGE), stroke=INK, stroke_width=7, stroke_linejoin="round"),
            circle(285, 405, 16, fill=WHITE, stroke=INK, stroke_width=4), circle(289, 405, 7, fill=INK),
            path("M330,380 Q350,420 330,456", fill="none", stroke=shade(ORANGE, -0.3), stroke_width=6)]
    for x in (90, 200, 480, 590):
        out.append(path(f"M{x},620 Q{x - 20},540 {x},500 Q{x + 20},460 {x},420", fill="none", stroke=GREEN,
                        stroke_width=12, stroke_linecap="round"))
    return out


def more_games_button():
    """A frame with a round see-through window at (66, 91) of the button (the icon lies behind it)."""
    s = Svg(132, 160)
    wx, wy, r = 66, 160 - 91, 40
    frame = (f"M22,12 L110,12 Q126,12 126,28 L126,112 Q126,128 110,128 L22,128 Q6,128 6,112 L6,28 Q6,12 22,12 Z "
             f"M{wx - r},{wy} a{r},{r} 0 1 0 {2 * r},0 a{r},{r} 0 1 0 {-2 * r},0 Z")
    s.add(path(frame, fill=body_gradient(s, PURPLE), stroke=INK, stroke_width=6, fill_rule="evenodd"))
    s.add(circle(wx, wy, r, fill="none", stroke=GOLD, stroke_width=6))
    s.add(pill(s, 4, 112, 124, 44, RED, ow=5))
    s.add(label(66, 143, "MORE", 26, sw=5))
    return s


def rays():
    s = Svg(230, 230)
    s.add(circle(115, 115, 112, fill=s.radial([(0, ("#fff3a0", 0.9)), (1, ("#fff3a0", 0))])))
    s.add(sunburst(115, 115, 112, 14, GOLD, 0.7))
    return s


def icon5():
    """The icon of the promoted game: a little fish on blue."""
    s = Svg(84, 84)
    s.add(rect(4, 4, 76, 76, 20, fill=s.linear([(0, SKY), (1, BLUE)], 0, 0, 0, 1), stroke=INK, stroke_width=4))
    s.add(path("M18,44 Q34,24 54,40 L68,30 L66,58 L54,48 Q34,64 18,44 Z", fill=ORANGE, stroke=INK, stroke_width=3.5,
               stroke_linejoin="round"))
    s.add(circle(30, 41, 4, fill=INK), circle(60, 18, 5, fill=WHITE, opacity=0.7))
    return s


RECIPES = {
    "Tarnwick.png": _poster("Tarnwick", "#6b4cff", "#ff7ac0", castle_art, "Build the tallest castle!"),
    "Olvessa.png": _poster("Olvessa", "#1fb6ff", "#0d5fa8", sea_art, "Swim with the happy fish!"),
    "moreGame_btn.png": more_games_button,
    "moreGame_btnRays.png": rays,
    "icon5.png": icon5,
}
