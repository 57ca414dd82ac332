"""Full-screen backgrounds (768 x 1024, or 1.25 times as tall for squeezed layers, centred at (384, 512)) and
the two dimming sheets."""

from style import (BLUE, CREAM, GOLD, PINK, PURPLE, SKY, TEAL, WHITE, confetti_field, hills, shade, sparkle,
                   sunburst)
from svg import Svg, circle, ellipse, g, path, rect

W, H = 768, 1024


def _cloud(cx, cy, s, opacity=0.9):
    parts = [ellipse(cx, cy, 70 * s, 34 * s), circle(cx - 40 * s, cy - 10 * s, 36 * s),
             circle(cx + 10 * s, cy - 28 * s, 46 * s), circle(cx + 52 * s, cy - 6 * s, 32 * s)]
    return g(parts, fill=WHITE, opacity=opacity)


def loading_bg():
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear([(0, "#ffd36e"), (0.55, "#ff9fb2"), (1, "#b77cff")], 0, 0, 0, 1)))
    s.add(sunburst(384, 360, 1100, 24, WHITE, 0.10))
    s.add(circle(384, 360, 250, fill=s.radial([(0, (WHITE, 0.55)), (1, (WHITE, 0))])))
    s.add(confetti_field(s, W, H, [WHITE, GOLD, PINK], 46, 3, opacity=0.45))
    s.add(hills(W, 900, shade(PURPLE, 0.25), 3, 60, 1.0), hills(W, 960, shade(PURPLE, -0.05), 4, 40, 2.0))
    return s


def main_bg():
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear([(0, "#49b6ff"), (0.6, "#9ee3ff"), (1, "#d9f6ff")], 0, 0, 0, 1)))
    s.add(sunburst(384, 130, 1300, 28, WHITE, 0.12))
    s.add(_cloud(120, 300, 1.1), _cloud(640, 230, 0.9), _cloud(560, 520, 0.7, 0.7), _cloud(90, 640, 0.6, 0.6))
    s.add(hills(W, 800, "#8ee05a", 3, 70, 0.3), hills(W, 880, "#5cc63e", 4, 50, 1.4))
    s.add(confetti_field(s, W, 760, [WHITE, GOLD], 30, 5, opacity=0.55))
    return s


def lv_bg():
    """The salon hub: striped wallpaper, a frieze, a wooden floor."""
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill="#ffe7c7"))
    for i in range(0, W, 64):
        s.add(rect(i, 0, 32, 820, fill="#ffd7a8", opacity=0.8))
    s.add(rect(0, 0, W, 820, fill=s.linear([(0, (WHITE, 0.35)), (1, (WHITE, 0))], 0, 0, 0, 1)))
    s.add(rect(0, 150, W, 26, fill="#ff8fb1"), rect(0, 176, W, 8, fill="#e8678f"))
    for i in range(12):
        s.add(circle(32 + i * 64, 163, 7, fill=WHITE, opacity=0.8))
    floor = s.linear([(0, "#d28a4c"), (1, "#9b5a2b")], 0, 0, 0, 1)
    s.add(rect(0, 820, W, 204, fill=floor), rect(0, 812, W, 16, fill="#7a4420"))
    for i in range(7):
        s.add(path(f"M{i * 128 + 40},828 L{i * 128 - 30},1024", stroke="#8a4e25", stroke_width=4, opacity=0.5))
    s.add(confetti_field(s, W, 780, [WHITE, "#ffb36b"], 24, 8, opacity=0.5, top=200))
    return s


def mainscreen_bg():
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear([(0, "#3b2a8f"), (0.55, "#7a47d8"), (1, "#ff8ac6")], 0, 0, 0, 1)))
    s.add(sunburst(384, 540, 1200, 20, WHITE, 0.07))
    s.add(circle(384, 540, 330, fill=s.radial([(0, (WHITE, 0.3)), (1, (WHITE, 0))])))
    s.add(confetti_field(s, W, H, [WHITE, GOLD, SKY], 70, 11, opacity=0.55))
    s.add(hills(W, 930, shade(PURPLE, -0.35), 4, 50, 0.8))
    return s


def level_bg():
    """The calm backdrop of the puzzle, the mini-games and their menus."""
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear([(0, "#1c8fd6"), (0.5, "#37b8e8"), (1, "#5fd7d0")], 0, 0, 0, 1)))
    s.add(circle(384, 512, 520, fill=s.radial([(0, (WHITE, 0.22)), (1, (WHITE, 0))])))
    for i in range(9):
        for j in range(12):
            if (i + j) % 2 == 0:
                s.add(circle(42 + i * 86, 42 + j * 86, 5, fill=WHITE, opacity=0.16))
    s.add(circle(90, 140, 120, fill=WHITE, opacity=0.06), circle(700, 880, 160, fill=WHITE, opacity=0.06),
          circle(660, 200, 70, fill=WHITE, opacity=0.07), circle(110, 900, 80, fill=WHITE, opacity=0.07))
    return s


def comman_bg():
    """The salon where the man sits: mint wall, a round mirror behind his head, lamps and shelves.

    1.25 times the design height, the design area in its middle: the salon scenes show it unscaled in
    layers squeezed to 0.8, where it still covers the screen and lines up with the man as he is drawn.
    """
    h = H * 5 // 4
    top = (h - H) // 2
    floor = top + 780
    s = Svg(W, h)
    s.add(rect(0, 0, W, floor, fill=s.linear([(0, "#bff3e4"), (1, "#8fe0cc")], 0, 0, 0, 1)))
    for i in range(0, W, 96):
        s.add(rect(i + 48, 0, 48, floor, fill=WHITE, opacity=0.18))
    # mirror: gold frame behind the head (the head's centre is near (416, 440) of the design area)
    s.add(ellipse(416, top + 440, 268, 300, fill="#e0a93a", stroke="#8a5a16", stroke_width=8))
    s.add(ellipse(416, top + 440, 242, 274, fill=s.linear([(0, "#e8fbff"), (1, "#b5e3f2")], 0, 0, 1, 1),
                  stroke="#8a5a16", stroke_width=5))
    s.add(path(f"M250,{top + 290} L330,{top + 210} M270,{top + 340} L380,{top + 230}", stroke=WHITE,
               stroke_width=14, stroke_linecap="round", opacity=0.7))
    for x in (60, 708):
        s.add(rect(x - 50, top + 560, 100, 14, 5, fill="#b0703a", stroke="#6a3e18", stroke_width=4))
        s.add(rect(x - 38, top + 500, 24, 60, 6, fill=PINK, stroke="#6a3e18", stroke_width=4),
              rect(x - 6, top + 486, 20, 74, 6, fill=SKY, stroke="#6a3e18", stroke_width=4),
              rect(x + 20, top + 516, 22, 44, 6, fill=GOLD, stroke="#6a3e18", stroke_width=4))
        s.add(path(f"M{x},0 L{x},{top + 120}", stroke="#6a3e18", stroke_width=4))
        s.add(path(f"M{x - 46},{top + 170} Q{x},{top + 90} {x + 46},{top + 170} Z", fill=GOLD, stroke="#6a3e18",
                   stroke_width=5))
        s.add(ellipse(x, top + 176, 20, 10, fill="#fff7c2"))
    s.add(rect(0, floor, W, h - floor, fill=s.linear([(0, "#f5b7c9"), (1, "#e48aa8")], 0, 0, 0, 1)))
    for i in range(0, W, 64):
        s.add(rect(i, floor, 32, h - floor, fill=WHITE, opacity=0.15))
    return s


def transparent_bg():
    """A see-through dark sheet: dims what lies below and, alone, is the alternate play backdrop."""
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear([(0, ("#1a1446", 0.78)), (1, ("#3b1f5e", 0.78))], 0, 0, 0, 1)))
    s.add(confetti_field(s, W, H, [WHITE, "#b9a8ff"], 40, 13, opacity=0.25))
    return s


def black_bg():
    # 1.25 times the design height: it dims the whole screen from inside the layers squeezed to 0.8.
    h = H * 5 // 4
    s = Svg(W, h)
    s.add(rect(0, 0, W, h, fill="#000000", opacity=0.62))
    return s


RECIPES = {
    "quarn_loading_bg.png": loading_bg,
    "Main_bg.png": main_bg,
    "Lv_bg.png": lv_bg,
    "MainscreenBg.png": mainscreen_bg,
    "LevelBg.png": level_bg,
    "Comman_bg.png": comman_bg,
    "TransparentBg.png": transparent_bg,
    "Black_bg.png": black_bg,
}
