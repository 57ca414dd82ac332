"""The browser page's app icons: the title screen's bearded man, head and beard, on the page's own
purple. Not game content (the page's build makes them, outside the manifest's list)."""

import title
from style import GOLD
from svg import Svg, rect


def icon(size):
    def make():
        s = Svg(size, size)
        s.add(rect(0, 0, size, size, fill=s.radial([(0, "#5a3a78"), (1, "#2b1a3a")], 0.5, 0.42, 0.7)))
        s.add(rect(size * 0.04, size * 0.04, size * 0.92, size * 0.92, size * 0.2, fill="none",
                   stroke=GOLD, stroke_width=size * 0.02, opacity=0.7))
        man = title.man(False)()
        # The head and the beard: the top of the picture below its see-through room.
        crop = 330.0
        scale = size * 0.86 / crop
        left = (man.width - crop) / 2
        top = title.BODY + 10
        s.add(s.embed(man, f"translate({size * 0.07},{size * 0.1}) scale({scale}) translate({-left},{-top})"))
        return s
    return make


RECIPES = {
    "icon-192.png": icon(192),
    "icon-512.png": icon(512),
}
USES = ["title", "character", "beards"]
