"""The nine hint cards of the grooming tools. Each hangs from its top edge (the game anchors it there and
grows it downwards), so the string and pin are at the top centre."""

import tools
from style import GOLD, INK, ORANGE, PINK, SKY, TEAL, WHITE, label, shade
from svg import Svg, circle, path, rect

W, H = 200, 240
CARDS = [  # word, tool picture maker, card colour
    ("Spray!", tools.spray(110, 170), SKY),
    ("Snip!", tools.scissors(True), ORANGE),
    ("Trim!", tools.trimmer(tools.ORANGE), TEAL),
    ("Trim!", tools.trimmer(tools.BLUE, buzz=True), PINK),
    ("Shave!", tools.razor(), SKY),
    ("Pluck!", tools.tweezers(True), GOLD),
    ("Patch!", tools.bandaid_box, ORANGE),
    ("Cream!", tools.tube(), TEAL),
    ("Splash!", tools.after_shave, PINK),
]


def card(k):
    word, maker, colour = CARDS[k]

    def make():
        s = Svg(W, H)
        s.add(path("M100,2 L40,44 M100,2 L160,44", stroke=INK, stroke_width=4, stroke_linecap="round"))
        s.add(rect(12, 36, 176, 198, 26, fill=s.linear([(0, shade(colour, 0.55)), (1, colour)], 0, 0, 0, 1),
                   stroke=INK, stroke_width=6))
        s.add(rect(24, 46, 152, 130, 18, fill=WHITE, opacity=0.85))
        tool = maker()
        sc = min(120 / tool.width, 110 / tool.height)
        tx, ty = 100 - tool.width * sc / 2, 112 - tool.height * sc / 2
        s.add(s.embed(tool, f"translate({tx:.1f},{ty:.1f}) scale({sc:.3f})"))
        s.add(path("M44,160 Q100,186 156,160", fill="none", stroke=INK, stroke_width=9, stroke_linecap="round"))
        s.add(path("M44,160 Q100,186 156,160", fill="none", stroke=GOLD, stroke_width=4, stroke_linecap="round",
                   stroke_dasharray="10 8"))
        s.add(path("M150,150 L160,160 L146,166", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round",
                   stroke_linejoin="round"))
        s.add(label(100, 218, word, 34, sw=6))
        s.add(circle(100, 6, 7, fill=PINK, stroke=INK, stroke_width=3))
        return s
    return make


RECIPES = {f"Img_Hint_{k + 1}.png": card(k) for k in range(9)}
USES = ["tools"]
