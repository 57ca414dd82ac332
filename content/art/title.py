"""The title screen: the game's name and the bearded man who blinks at the player."""

import beards
import character
from style import GOLD, INK, ORANGE, PINK, WHITE, icon_moustache, label, sparkle
from svg import Svg, g, path, rect


def title():
    s = Svg(540, 210)
    s.add(path("M40,150 Q270,196 500,150 L486,190 Q270,232 54,190 Z", fill=PINK, stroke=INK, stroke_width=6,
               stroke_linejoin="round"))
    s.add(label(270, 128, "Quillmere", 116, fill=s.linear([(0, "#fff6a8"), (1, ORANGE)], 0, 0, 0, 1), sw=18))
    s.add(label(270, 128, "Quillmere", 116, fill="none", stroke=WHITE, sw=3, opacity=0.5))
    s.add(icon_moustache(270, 176, 110, fill="#6b3a1c"))
    for x, y, r in ((28, 40, 18), (512, 56, 22), (470, 14, 12), (64, 180, 12)):
        s.add(sparkle(x, y, r, fill=GOLD))
    return s


def man(blink):
    """Head and shoulders of the salon's man, with his big beard (drawn like the salon parts, squeezed on
    the title layer, so stretched by 1.25)."""
    def make():
        s = Svg(360, 470)
        c = character
        parts = c.cape(s) + c.sclera(s) + c.irises(s, (2, 0)) + c.head(s) + c.hair(s) + c.brows()
        parts += c.lids(s) if blink else c.lashes()
        parts += beards.beard_elements(s, "full", beards.PLAIN)
        clip = s.clip(rect(0, 0, 360, 376, 0))
        s.add(g([g(parts, transform="translate(180,8) scale(0.66) translate(-278,0)")], clip_path=clip,
                transform=f"scale(1,{c.STRETCH})"))
        return s
    return make


RECIPES = {
    "title.png": title,
    "main_ch 1.png": man(False),
    "main_ch-2.png": man(True),
}
USES = ["character", "beards"]
