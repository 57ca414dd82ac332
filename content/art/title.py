"""The title screen: the game's name and the bearded man who blinks at the player."""

import beards
import character
from style import GOLD, INK, ORANGE, PINK, WHITE, icon_moustache, label, sparkle
from svg import Svg, g, path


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


# The man stands at (287, 239) of the squeezed title layer, whose screen bottom is layer y -128: his body
# reaches BODY units below the 470 of head and shoulders, past that edge even while he pulses, and as much
# see-through room tops the picture so that, anchored at its centre, his head stays where it was.
BODY = 150


def man(blink):
    """The salon's man with his big beard, his body running off the bottom of the screen (drawn like the
    salon parts, squeezed on the title layer, so stretched by 1.25)."""
    def make():
        s = Svg(360, 470 + 2 * BODY)
        c = character
        # the cape's foot in the man's own units: the picture's bottom, before the 0.66 scale and the stretch
        foot = (470 + BODY) / c.STRETCH / 0.66
        parts = c.cape(s, foot) + c.sclera(s) + c.irises(s, (2, 0)) + c.head(s) + c.hair(s) + c.brows()
        parts += c.lids(s) if blink else c.lashes()
        parts += beards.beard_elements(s, "full", beards.PLAIN)
        s.add(g([g(parts, transform=f"translate(180,{BODY / c.STRETCH + 8}) scale(0.66) translate(-278,0)")],
                transform=f"scale(1,{c.STRETCH})"))
        return s
    return make


RECIPES = {
    "title.png": title,
    "main_ch 1.png": man(False),
    "main_ch-2.png": man(True),
}
USES = ["character", "beards"]
